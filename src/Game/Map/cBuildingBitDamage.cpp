// What happens to a building when it is hit, rammed, shaken, loses parts
// and is destroyed.

#include "Game/Map/cBuildingBit.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cHitSounds.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Map/cRamContact.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaSet.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kWhooshPriority = 4;
constexpr float kWhooshVolume = 0.1f;
constexpr int32_t kHitPriority = 3;
const zString kDestroyedState = u"Destroyed";

// True only while the picture shows a state named "Destroyed", with letter case ignored.
bool showsDestroyedState(const cVorlashGlaRenderable* renderable) {
    const cGlaSceneState* state = renderable ? renderable->getState() : nullptr;
    return state && compareNoCase(state->getName(), kDestroyedState) == 0;
}

// The components of the object that pass the test.
std::vector<zComponent*> componentsWhere(zWorld2Obj& object, bool (*test)(const zComponent&)) {
    std::vector<zComponent*> found;
    for (zComponent* component : object.getComponents())
        if (test(*component))
            found.push_back(component);
    return found;
}

} // namespace

void cBuildingBit::onTakeDamage(cEventTakeDamage* event) {
    // A bomb-only building ignores everything but bombs, before any sound plays. The direct-hit
    // check comes after the whoosh, so an indirect bullet still whooshes but does no harm. Damage
    // whose flags are exactly FLAG_FALL_OFF, and fire damage, pass the direct-hit check.
    if (bombOnly && !(event->flags & cEventTakeDamage::FLAG_BOMB))
        return;
    playWhoosh(*event);
    if (m_directHitOnly && !(event->flags & cEventTakeDamage::FLAG_DIRECT_HIT) &&
        event->flags != cEventTakeDamage::FLAG_FALL_OFF && event->damageKind != cEventTakeDamage::KIND_FIRE)
        return;
    // A destruction outside a layer deletes the building at once.
    zWeakRefT<cBuildingBit> self(this);
    const float applied = takeDamage(*event);
    if (!self)
        return;
    playUnitHitSound(*event, applied);
    showDamage();
}

void cBuildingBit::playWhoosh(const cEventTakeDamage& event) {
    const cLevelResources* resources = gLevelResources;
    // The whoosh plays only for bullets, and only while the building has hit points left and is
    // not showing its ruin. Buildings with the EXPLOSION_WALL_2 explosion type use the plane-gun
    // ground sounds instead.
    if (!resources || event.damageKind != cEventTakeDamage::KIND_BULLET || showsDestroyedState(renderable) ||
        !(hitPoints > 0.0f))
        return;
    const cSoundList& list =
        m_explosionType == EXPLOSION_WALL_2 ? resources->planeGunGroundSounds : resources->bulletWhooshSounds;
    zSound* sound = randomElement(list);
    const float pitch = randomHitPitch();
    if (sound)
        spawnSoundObject(sound, kWhooshPriority, kWhooshVolume, pitch, true);
}

void cBuildingBit::playUnitHitSound(const cEventTakeDamage& event, float applied) {
    // Only a unit gets a graded hit sound, chosen by the damage actually applied, and never for
    // bullets or fire.
    if (event.damageKind == cEventTakeDamage::KIND_BULLET || event.damageKind == cEventTakeDamage::KIND_FIRE ||
        !isUnit)
        return;
    const cGradedHitSound hit = chooseGradedHitSound(applied);
    const float pitch = randomHitPitch();
    if (hit.sound)
        spawnSoundObject(hit.sound, kHitPriority, hit.volume, pitch, true);
}

void cBuildingBit::showDamage() {
    const int32_t damageCount = (int32_t)damageStates.size();
    // Without hit points to lose the share is not a number, which truncates to 0.
    const int32_t k = truncateToInt((double)(damageCount + 1) * (1.0 - (double)hitPoints / (double)maxHitPoints));
    // Example: with 3 damage states, 100 max hit points and 40 left, k is truncate(4 × 0.6) = 2,
    // which shows the second damage state. The index only moves forward. At 0 hit points k is 4,
    // past the last state, so nothing changes here.
    if (k <= damageIndex || k > damageCount)
        return;
    damageIndex = k;
    showState(damageStates[(size_t)k - 1], false);
    setTeam(TEAM_ENEMY);
    const zAABB2f picture = renderable ? renderable->getLocalRect() : zAABB2f(0.0f, 0.0f, 0.0f, 0.0f);
    const zRigidBody2* body = getBody();
    // The smoke rises at a random point of the body, or at the building's origin when it has no
    // body.
    const zVec2f firePoint = localToWorld(body ? body->getRandomPoint() : zVec2f());
    mapobject::addDamageSmoke(*this, picture.getSize(), firePoint);
}

void cBuildingBit::onDestroy(cEventDestroy* event) {
    if (destroyed)
        return;
    destroyed = true;
    // The gun and the parts made as children are deleted, walking a copy of the list. Spawners are
    // then removed, so the ruin spawns nothing more.
    for (zWorld2Obj* child : std::vector<zWorld2Obj*>(getChildren()))
        child->deleteObject();
    removeEach(componentsWhere(*this, mapobject::isBaddySpawner));
    mapobject::createExplosion(explosionSize, *this, m_explosionType, event->critical);
    if (fragmentsState)
        mapobject::createFragments(*this, fragmentsState, event->direction);
    // Deleting outside a layer frees the building at once: the drops and the report come first then.
    zWeakRefT<cBuildingBit> self(this);
    // With a ruin state the building stays, and showState redraws its shapes and the path grid.
    // Without one, it leaves the path grid and is deleted.
    if (destroyedState) {
        showState(destroyedState, false);
        mapobject::dropPickupsFor(*this, pickupDrop);
        reportDestruction();
        return;
    }
    clearFromPathGrid(gMapControl);
    mapobject::dropPickupsFor(*this, pickupDrop);
    reportDestruction();
    if (self)
        deleteObject();
}

void cBuildingBit::reportDestruction() {
    // A part only tells its parent that it is gone. Only a building without a parent zeroes its
    // hit points, loses its target glow and announces its destruction.
    if (zWorld2Obj* parent = getParent()) {
        cEventBuildingBitDestroyed partGone;
        parent->sendEvent(&partGone);
        return;
    }
    hitPoints = 0.0f;
    removeEach(componentsWhere(*this, mapobject::isTargetGlow));
    cEventObjectDestroyed gone;
    sendEvent(&gone);
}

void cBuildingBit::onPartDestroyed(cEventBuildingBitDestroyed*) {
    ++partsDestroyed;
    // Acts only when the count matches exactly. With 2 parts, the second loss destroys the
    // building if destroyWhenPartsDestroyed is set. With no parts, this never leads to a destroy.
    if (partsDestroyed != partCount || !destroyWhenPartsDestroyed)
        return;
    cEventDestroy destroy(zVec2f(), getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
    sendEvent(&destroy);
}

void cBuildingBit::onContact(zEventContact2* event) {
    // Beginning and continuing contacts can both ram; only an ending contact is ignored.
    if (event->state == zEventContact2::STATE_END)
        return;
    const cRamContact ram = readRamContact(*event, m_smashable);
    if (!ram.rams())
        return;
    // A ram sets the shake to full and is flagged as a direct hit, so it passes the
    // direct-hit-only check. A bomb-only building still ignores it.
    shake = 1.0f;
    cEventTakeDamage crush(ram.crush, ram.direction, event->point, cEventTakeDamage::KIND_RAMMING,
                           cEventTakeDamage::FLAG_DIRECT_HIT);
    onTakeDamage(&crush);
}

bool cBuildingBit::shouldCollide(const zEventContact2& contact) {
    return readRamContact(contact, m_smashable).collides(hitPoints);
}

void cBuildingBit::onUpdate(zEventUpdate* event) {
    if (!(shake > 0.0f))
        return;
    // The shake falls by 4 per second, so a full shake lasts a quarter second and jitters the
    // building up to 0.02 around homePosition. At 0 the jitter is 0, which puts the building back
    // exactly at homePosition.
    shake = std::max(0.0f, shake - SHAKE_DECAY * event->timeStep);
    const float reach = shake * SHAKE_REACH;
    const float x = randomRange(-reach, reach);
    const float y = randomRange(-reach, reach);
    setPosition(homePosition + zVec2f(x, y));
}
