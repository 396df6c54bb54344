/*
 * Builds the player tank from the level's definition scene. Any gun the definition made is
 * replaced by four player guns sharing one mount point, and the cannon is mounted as the tank's
 * child. Upgrade levels from the first tank record in the player stats index the weapon stats
 * tables. These set hit points, size class, speed, turning, regeneration and ramming, plus the
 * mounted gun's reload, level and turn speed. Switching weapons moves the old gun out of the
 * children and the layer and the new one in, then reapplies the gun upgrades.
 */
#include "Game/Units/player/cPlayerTank.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cPlayerGuns.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cPlayerTank, cVehicleTD)
Z_REGISTER_CLASS(cPlayerTank, nullptr);

const char16_t* const cPlayerTank::DEFINITION_NAME = u"Sherman";
const zRGBA cPlayerTank::FLASH_RED(255, 0, 0, 255);
const zRGBA cPlayerTank::INVINCIBLE_BLUE(100, 149, 237, 255);
const zRGBA cPlayerTank::BOOST_GREY(128, 128, 128, 255);

namespace {
// Speed table values are halved on use; turn table values are degrees, converted to radians and
// multiplied by 20.
constexpr float kSpeedTableScale = 5.0f / 10.0f;
constexpr float kTurnTableScale = 20.0f;
constexpr int32_t kActiveWhenEnabled = 0;
constexpr int32_t kEnginePriority = 11;
// The size class of each armour level: the same classes as "Mass" 0-3.
constexpr int32_t kSizeClassByArmour[] = {1, 2, 3, 0};
const char16_t* const kFixedGunTemplate = u"Fixed Gun";

const cWeaponStats& stats() { return gWeaponStats; }

zSound* soundAt(const std::vector<zSound*>& list, size_t index) {
    // An index past the end of the list gives no sound instead of reading outside it.
    return index < list.size() ? list[index] : nullptr;
}

} // namespace

// The item numbers follow their own order: flamer index 1 maps to 3, rockets index 3 maps to 4.
int32_t ammunitionKindOfGun(int32_t gunIndex) {
    constexpr int32_t kMinigunItem = 2;
    constexpr int32_t kFlamerItem = 3;
    constexpr int32_t kRocketItem = 4;
    switch (gunIndex) {
    case cPlayerTank::GUN_MINIGUN:
        return kMinigunItem;
    case cPlayerTank::GUN_FLAMER:
        return kFlamerItem;
    case cPlayerTank::GUN_ROCKETS:
        return kRocketItem;
    default:
        return -1;
    }
}

// The level is (sin + 1) / 2, which lies in 0 to 1. Example: duration 20 and elapsed 0.5 is before
// 15, so 0.5 Hz is used: sin(0.5 x 0.5 x 2 pi) = sin(pi/2) = 1, giving level 1.
float pulsingFlashLevel(float elapsed, float duration) {
    constexpr float kSlowHz = 0.5f;
    constexpr float kFastHz = 4.0f;
    constexpr float kSlowShare = 0.75f;
    const float hz = elapsed < kSlowShare * duration ? kSlowHz : kFastHz;
    const float wave = std::sin(elapsed * hz * Z_TWO_PI);
    return std::min((wave + 1.0f) * 0.5f, 1.0f);
}

cPlayerTank::cPlayerTank(const zVec2f& position, float angle) {
    setActivationMode(kActiveWhenEnabled);
    cGlaScene* definition =
        gLevelResources && gLevelResources->objectsSet ? gLevelResources->objectsSet->findScene(DEFINITION_NAME) : nullptr;
    // A missing definition is only logged; readSceneKeys still runs, with a null scene.
    if (!definition)
        logPrintf(u"ERROR: the player tank's definition [%s] is missing", DEFINITION_NAME);
    readSceneKeys(definition, position, angle);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlayerTank, cEventDestroy>(this, &cPlayerTank::onDestroyTank)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPlayerTank, zEventWorldInitialise>(this, &cPlayerTank::onWorldInitialiseTank)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlayerTank, zEventUpdate>(this, &cPlayerTank::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlayerTank, cEventSwitchWeapon>(this, &cPlayerTank::onSwitchWeapon)));
    addTrackDecal(TRACK_QUADS);
    setTeam(TEAM_PLAYER);
    armourFactor = 1.0f;
    speedFactor = 1.0f;

    // A gun the definition's own element made is replaced by the player's guns.
    if (gun) {
        removeChild(gun);
        gun->deleteObject();
        gun = nullptr;
    }
    // The mount comes from the renderable's current state. With no renderable, no state or no
    // fixed-gun element, every gun sits at a default-constructed zVec2f.
    createGuns();
    gunIndex = GUN_CANNON;
    mountGun(guns[GUN_CANNON]);
    applyUpgrades();
    applyGunUpgrades();
}

cPlayerTank::~cPlayerTank() {
    // The unmounted guns are the tank's own. The mounted one is a child: a
    // layer deletes it with the tank (it has then left the children);
    // outside a layer the tank deletes it.
    for (size_t index = 0; index < guns.size(); ++index) {
        cFixedGun* each = guns[index];
        guns[index] = nullptr;
        if (!each)
            continue;
        const std::vector<zWorld2Obj*>& children = getChildren();
        const bool child = std::find(children.begin(), children.end(), each) != children.end();
        // An unmounted gun is always deleted; the mounted one is deleted only when it is still a
        // child and has no layer.
        if ((int32_t)index != gunIndex || (child && !each->getLayer()))
            each->deleteObject();
    }
}

void cPlayerTank::createGuns() {
    zVec2f mount;
    const cGlaSceneState* state = renderable ? renderable->getState() : nullptr;
    if (cGlaElementGameObj* element = state ? state->findGameObjByTemplate(kFixedGunTemplate) : nullptr)
        mount = element->position.valueAt(0);
    guns[GUN_MINIGUN] = new cGunPlayerMiniGun();
    guns[GUN_FLAMER] = new cGunPlayerFlameThrower();
    guns[GUN_ROCKETS] = new cGunPlayerRocketLauncher();
    guns[GUN_CANNON] = new cGunPlayerCannon();
    // All four guns share the one mount point; every gun except the cannon is flagged as a player
    // gun.
    for (int32_t index = 0; index < GUN_COUNT; ++index) {
        guns[(size_t)index]->setLocalPosition(mount);
        guns[(size_t)index]->isPlayerGun = index != GUN_CANNON;
    }
}

void cPlayerTank::mountGun(cFixedGun* mounted) {
    gun = mounted;
    addChild(mounted, false);
}

cFixedGun* cPlayerTank::getGun(int32_t index) const {
    // An index outside 0 to 3 gives null instead of reading the array.
    return index >= 0 && index < GUN_COUNT ? guns[(size_t)index] : nullptr;
}

uint32_t cPlayerTank::upgradeLevel(int32_t kind) {
    const cPlayerTankRecord* record =
        gPlayerStats && !gPlayerStats->tanks.empty() ? gPlayerStats->tanks.front().get() : nullptr;
    // Missing stats, no tank record, or a kind outside the record's levels all give level 0.
    if (!record || kind < 0 || (size_t)kind >= record->upgradeLevels.size())
        return 0;
    // The tables hold levels 0-3 only.
    const uint8_t level = record->upgradeLevels[(size_t)kind];
    return level > cPlayerTankRecord::MAX_UPGRADE_LEVEL ? cPlayerTankRecord::MAX_UPGRADE_LEVEL : level;
}

void cPlayerTank::applyUpgrades() {
    const uint32_t armour = upgradeLevel(UPGRADE_ARMOUR);
    // Hit points are refilled to the new maximum, so calling this during play also heals the tank.
    hitPoints = maxHitPoints = stats().player_armour[armour];
    // Armour levels 0, 1, 2 and 3 give size classes 1, 2, 3 and 0.
    sizeClass = kSizeClassByArmour[armour];
    applyGunUpgrades();
    const uint32_t speedLevel = upgradeLevel(UPGRADE_SPEED);
    // Example: a speed table value of 10 gives maxSpeed 5.
    maxSpeed = stats().player_speed[speedLevel] * kSpeedTableScale;
    // The engine sound is reset to the speed level's sound, and its priority is set to 11 when a
    // source exists.
    restoreEngineByLevel();
    if (engineSource)
        engineSource->setPriority(kEnginePriority);
    // Example: a table value of 3 gives 3 x 20 = 60 degrees, about 1.047 radians.
    maxTurnSpeed = stats().player_turn_speed[upgradeLevel(UPGRADE_MANOEUVRABILITY)] * Z_DEGREES_TO_RADIANS * kTurnTableScale;
    regenRate = stats().player_health_regen[upgradeLevel(UPGRADE_REGENERATION)];
    ramPower = stats().player_smashing_damage[upgradeLevel(UPGRADE_RAMMING)];
}

void cPlayerTank::applyGunUpgrades() {
    // Nothing is set while no gun is mounted.
    if (!gun)
        return;
    const uint32_t rate = upgradeLevel(UPGRADE_FIRE_RATE);
    // The reload table follows the mounted gun's index; the cannon and any other index use the
    // cannon table.
    switch (gunIndex) {
    case GUN_MINIGUN:
        gun->reloadTime = stats().player_minigun_fire_rate[rate];
        break;
    case GUN_FLAMER:
        gun->reloadTime = stats().player_flamer_fire_rate[rate];
        break;
    case GUN_ROCKETS:
        gun->reloadTime = stats().player_rocket_fire_rate[rate];
        break;
    default:
        gun->reloadTime = stats().player_cannon_fire_rate[rate];
        break;
    }
    gun->setWeaponLevel((int32_t)upgradeLevel(UPGRADE_GUN_DAMAGE));
    // Every mounted gun turns at the cannon turn-speed table's rate for the manoeuvrability level.
    gun->turnSpeed = stats().player_cannon_turn_speed[upgradeLevel(UPGRADE_MANOEUVRABILITY)] * Z_DEGREES_TO_RADIANS;
}

void cPlayerTank::restoreEngineByLevel() {
    if (gLevelResources)
        setEngineSound(soundAt(gLevelResources->playerEngineSounds, upgradeLevel(UPGRADE_SPEED)));
}

void cPlayerTank::switchWeapon(int32_t index) {
    // Choosing the current gun, an index outside 0 to 3, or an empty slot does nothing.
    if (index == gunIndex || index < 0 || index >= GUN_COUNT || !guns[(size_t)index])
        return;
    cFixedGun* old = guns[(size_t)gunIndex];
    cFixedGun* mounted = guns[(size_t)index];
    zWorld2Layer* layer = getLayer();
    // The old gun leaves the children and the layer before the new one is mounted, and the aim
    // state is copied with the old gun passed first.
    if (old) {
        removeChild(old);
        if (layer)
            layer->removeObject(old);
        cFixedGun::copyAimState(*old, *mounted);
    }
    gunIndex = index;
    // Only the cannon gets unlimited ammunition; the flag is set again on every mount.
    mounted->unlimitedAmmo = index == GUN_CANNON;
    mountGun(mounted);
    if (layer)
        layer->addObject(mounted);
    // Needed after every switch because the reload table depends on gunIndex.
    applyGunUpgrades();
}

void cPlayerTank::onSwitchWeapon(cEventSwitchWeapon* event) { switchWeapon(event->gun); }

// Unknown kinds give 0; each remaining-time field starts at 1.
float cPlayerTank::getBoostRemaining(int32_t kind) const {
    switch (kind) {
    case BOOST_SPEED:
        return speedBoostLeft;
    case BOOST_ARMOUR:
        return armourBoostLeft;
    case BOOST_POWER:
        return m_powerBoostLeft;
    case BOOST_MULTI:
        return m_multiBoostLeft;
    default:
        return 0.0f;
    }
}

// Without a mounted gun or a muzzle, this gives the tank's position. Otherwise the first muzzle's
// offset is turned by the gun angle and added to the tank position; the gun's local mount is not
// added.
zVec2f cPlayerTank::getMuzzlePosition() const {
    if (!gun || gun->muzzles.empty())
        return getPosition();
    const cGunMuzzle& first = gun->muzzles.front();
    return getPosition() + turnedBy(zVec2f(first.x, first.y), gun->getAngle());
}
