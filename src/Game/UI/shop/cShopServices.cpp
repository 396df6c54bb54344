/*
 * Helpers between the shop screens and global state. Each stats query falls back to null or 0 when
 * gPlayerStats is absent. Each sound helper picks a random sound from the common resources and
 * plays it on a fixed channel. openOver hands a menu to the opener's world object and puts the
 * opener in its forward state. numberAfter, decimal and contains parse, print and hit-test for the
 * pages.
 */
#include "Game/UI/shop/cShopServices.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/menu/cSubMenu.h"
#include "audio/zAudioSystem.h"
#include "core/math/zRandom.h"
#include "core/zLog.h"
#include "platform/zPlatform.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace shop {

namespace {

constexpr uint32_t kPressChannel = 0;
constexpr uint32_t kReleaseChannel = 1;

// A missing list plays nothing, and so does a null pick.
void playOneOf(const cSoundList* sounds, uint32_t channel) {
    if (!sounds)
        return;
    if (zSound* sound = randomElement(*sounds))
        playUiSound(channel, sound, 1.0f, 1.0f, false);
}

} // namespace

bool onDesktop() {
    zPlatform* platform = zPlatform::getInstance();
    return platform && platform->getDeviceFamily() == zPlatform::FAMILY_DESKTOP;
}

bool platformHasStore() {
    zPlatform* platform = zPlatform::getInstance();
    return platform && platform->isStoreAvailable();
}

cPlayerTankRecord* currentTank() { return gPlayerStats ? gPlayerStats->currentTank : nullptr; }

int32_t playerPoints() { return gPlayerStats ? gPlayerStats->victoryPoints : 0; }

int32_t playerGold() { return gPlayerStats ? gPlayerStats->gold : 0; }

void playPressSound() { playOneOf(gCommonResources ? &gCommonResources->buttonPressSounds : nullptr, kPressChannel); }

void playReleaseSound() {
    playOneOf(gCommonResources ? &gCommonResources->buttonReleaseSounds : nullptr, kReleaseChannel);
}

// An opener on sort layer 50 with a gap of 2 puts the menu on layer 48. On failure the menu is
// deleted, so a caller must not touch its pointer after false.
bool openOver(cBaseMenu& opener, cSubMenu* menu, int32_t layersInFront) {
    zWorld2Obj* owner = opener.getWorldObj();
    if (!owner) {
        logPrintfNarrow("Shop: %s is on no object; its sub menu is not opened",
                        toNarrow(opener.getClass()->getName()).c_str());
        delete menu;
        return false;
    }
    opener.subMenu = menu;
    if (layersInFront != 0)
        menu->setSortLayer(opener.getSortLayer() - layersInFront);
    owner->addComponent(menu);
    opener.stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    opener.stateMachine.setState(&cBaseMenu::stateForward);
    return true;
}

// Digits are read up to the first non-digit and clamped at 2147483647; no sign is read.
// "UpgradeBtn3" with skip 10 gives 3, and "Buy99999999999" with skip 3 gives 2147483647.
int32_t numberAfter(const zString& action, size_t skip) {
    constexpr int64_t kLargest = 2147483647;
    int64_t value = 0;
    for (size_t i = skip; i < action.size() && action[i] >= u'0' && action[i] <= u'9'; ++i)
        value = std::min(kLargest, value * 10 + (action[i] - u'0'));
    return (int32_t)value;
}

zString decimal(int32_t value) { return toWide(std::to_string(value)); }

// Edges count as inside: centre (10, 10) and size (4, 6) take x from 8 to 12 and y from 7 to 13.
bool contains(const zVec2f& centre, const zVec2f& size, const zVec2f& point) {
    return std::fabs(point.x - centre.x) <= size.x * 0.5f && std::fabs(point.y - centre.y) <= size.y * 0.5f;
}

} // namespace shop
