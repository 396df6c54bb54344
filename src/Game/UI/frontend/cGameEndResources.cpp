/*
 * Builds and publishes the single game-end resource record. create frees any earlier record, loads
 * a new one and stores it in gGameEndResources, and clear deletes it. load picks the scene set by
 * display type and fills the sprite and sound lists in fixed orders that the Spark indices depend
 * on.
 */
#include "Game/UI/frontend/cGameEndResources.h"

#include "Game/Base/settings/cDisplaySettings.h"

cGameEndResources* gGameEndResources = nullptr;

const char16_t* const cGameEndResources::GAME_END_SET_DESKTOP = u"res/game-end/game-endCOMPUTER.cgla";
const char16_t* const cGameEndResources::GAME_END_SET_OTHER = u"res/game-end/game-end.cgla";

namespace {

const zString kParticles = u"res/game-end/particles/";
const zString kImpactSounds = u"res/audio/weapons/weapon_bullet_impact_tank_";
constexpr int32_t kImpactSoundCount = 5;
constexpr int32_t kImpactDigits = 2;

} // namespace

cGameEndResources* cGameEndResources::create() {
    // Freeing first means a second create replaces the old record instead of leaving it allocated;
    // the global is set only after load has finished.
    clear();
    auto* made = new cGameEndResources();
    made->load();
    gGameEndResources = made;
    return made;
}

void cGameEndResources::clear() {
    delete gGameEndResources;
    gGameEndResources = nullptr;
}

void cGameEndResources::load() {
    cResourceLoader load;
    // With no display settings, the non-desktop set is used.
    const bool desktop = gDisplaySettings && gDisplaySettings->isDesktop;
    glaSet = load.glaSet(desktop ? GAME_END_SET_DESKTOP : GAME_END_SET_OTHER);
    confettiSprites = load.sprites(inFolder(kParticles, numberedNames(u"Con_", 1, 3, u".png")));
    sparkSprites = load.sprites(inFolder(kParticles, {u"Spark_1.png", u"BigSpark_1.png", u"BigSpark_2.png",
                                                      u"BigSpark_3.png"}));
    // kImpactDigits pads the numbers, giving the names _01 to _05.
    impactSounds = load.sounds(numberedNames(kImpactSounds, 1, kImpactSoundCount, u".ogg", kImpactDigits));
}
