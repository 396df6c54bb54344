/*
 * The shared base of the player tank's guns. Construction looks up one turret scene state per
 * weapon level in the level's object set. setWeaponLevel then shows the chosen level's turret and
 * asks the subclass for its sound list. launch puts a shot into the world on the tank's side.
 * useAmmunition and cFixedGun::hasPlayerAmmunition together drain the current tank record's count
 * for the gun in use, and send the tank back to its cannon when that count runs out.
 */
#include "Game/Units/guns/cPlayerGuns.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/zDynamicCast.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_ABSTRACT_CLASS(cPlayerGun, cFixedGun)
Z_REGISTER_CLASS(cPlayerGun, nullptr);

namespace {

zString turretSceneName(const char16_t* prefix, int32_t level) {
    // The level is 0-based but the scene suffix is 1-based: prefix "Sherman-Gun_Mgun_0" with level
    // 2 gives "Sherman-Gun_Mgun_03".
    return formatString(u"%s%d", prefix, level + 1);
}

cGlaScene* objectScene(const zString& name) {
    return gLevelResources && gLevelResources->objectsSet ? gLevelResources->objectsSet->findScene(name) : nullptr;
}

} // namespace

// The base is made with the level-0 scene name before the loop fills turretStates.
cPlayerGun::cPlayerGun(const char16_t* scenePrefix) : cFixedGun(0.0f, 0.0f, 0.0f, turretSceneName(scenePrefix, 0)) {
    for (int32_t level = 0; level < LEVEL_COUNT; ++level) {
        const zString name = turretSceneName(scenePrefix, level);
        cGlaScene* scene = objectScene(name);
        if (!scene || scene->getStates().empty())
            logPrintf(u"WARNING: Missing turret scene [%s]", name.c_str());
        // A null entry is still pushed so the vector index always equals the level; setWeaponLevel
        // skips null states.
        turretStates.push_back(scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr);
    }
}

void cPlayerGun::setWeaponLevel(int32_t level) {
    // The tables hold four levels.
    weaponLevel = level < 0 ? 0 : (level >= LEVEL_COUNT ? LEVEL_COUNT - 1 : level);
    // With no state for the level, the previous turret stays shown, but weaponLevel and the sounds
    // still change.
    if (cGlaSceneState* state = turretStates[(size_t)weaponLevel]) {
        firingState = state;
        if (renderable)
            renderable->setState(state);
    }
    fireSounds = soundsForLevel(weaponLevel);
}

const std::vector<zSound*>* cPlayerGun::soundsForLevel(int32_t) const { return nullptr; }

cPlayerTank* cPlayerGun::playerTank() {
    cVorlashObject* tank = findPlayerTank();
    // None when no tank is found or when it is some other kind.
    return zDynamicCast<cPlayerTank>(tank);
}

void cPlayerGun::launch(cVorlashObject* shot, const zVec2f& position, bool ignoreTankBody) {
    if (!shot)
        return;
    cPlayerTank* tank = playerTank();
    // Without a player tank, shots still go out on TEAM_PLAYER, with no owner.
    shot->setTeam(tank ? tank->attackTeam : TEAM_PLAYER);
    // The collision filter is applied to every fixture once the team is set.
    if (zRigidBody2* body = shot->getBody())
        for (zCollisionFixture2* fixture : body->getShapes())
            shot->applyCollisionFilter(fixture);
    shot->owner = tank;
    // The tank body is excepted only when asked: the flame thrower's and minigun's calls pass
    // false, while rockets pass true.
    if (ignoreTankBody && tank && tank->getBody() && shot->getBody())
        shot->getBody()->addCollisionException(tank->getBody());
    shot->setPosition(position);
    if (zWorld2Layer* layer = getLayer())
        layer->addObject(shot);
    else
        shot->deleteObject();
}

void cPlayerGun::useAmmunition() {
    if (unlimitedAmmo)
        return;
    cPlayerTank* tank = playerTank();
    cPlayerTankRecord* record = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    // A negative kind, or one beyond the record's counts, spends nothing.
    const int32_t kind = tank ? ammunitionKindOfGun(tank->gunIndex) : -1;
    if (!record || kind < 0 || (size_t)kind >= record->itemCounts.size())
        return;
    // A count already at 0 stays at 0.
    if (record->itemCounts[(size_t)kind] != 0)
        --record->itemCounts[(size_t)kind];
}

// The check of cFixedGun::pullTrigger for the player's power weapons: with
// the current gun's count at 0 the HUD stops flashing that power and the
// tank goes back to its cannon.
bool cFixedGun::hasPlayerAmmunition() {
    cPlayerTank* tank = cPlayerGun::playerTank();
    cPlayerTankRecord* record = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    if (!tank || !record)
        return false;
    const int32_t kind = ammunitionKindOfGun(tank->gunIndex);
    // A gun with no counted kind is treated as always loaded.
    if (kind < 0 || (size_t)kind >= record->itemCounts.size() || record->itemCounts[(size_t)kind] != 0)
        return true;
    cEventDeactivateFlashingPower stop(kind);
    sendEventToHudLayer(tank, &stop);
    // The HUD stops flashing the power, then the tank switches to its cannon, and false tells
    // pullTrigger not to fire.
    tank->switchWeapon(cPlayerTank::GUN_CANNON);
    return false;
}
