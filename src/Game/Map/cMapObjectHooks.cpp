/*
 * Forwards each map-object service to a function pointer in one shared cMapObjectHooks table, so
 * map code can ask for shadows, explosions, debris, smoke, item drops, guns and spawners without
 * naming their makers. Every forwarder checks its pointer at call time. Makers with no pointer set
 * log one line per kind and run, then return null or do nothing. Queries without a pointer answer
 * false, and the two shadow setters do nothing, without logging.
 */
#include "Game/Map/cMapObjectHooks.h"

#include "core/zLog.h"

namespace {

// One line per missing maker and run.
void reportMissing(bool& reported, const char16_t* what) {
    // Each forwarder owns its own static flag, so every kind of maker reports once, separately
    // from the others.
    if (reported)
        return;
    reported = true;
    logPrintf(u"Map objects: no %s yet, nothing is made", what);
}

} // namespace

cMapObjectHooks& getMapObjectHooks() {
    // A function-local static, made on first use and shared by every caller.
    static cMapObjectHooks s_hooks;
    return s_hooks;
}

namespace mapobject {

zRenderable2* createShadow(const cGlaSceneState* state, float length, int32_t sortLayer) {
    static bool s_reported = false;
    if (getMapObjectHooks().createShadow)
        return getMapObjectHooks().createShadow(state, length, sortLayer);
    reportMissing(s_reported, u"shadows");
    return nullptr;
}

void enableShadowUpdates(zRenderable2& shadow) {
    if (getMapObjectHooks().enableShadowUpdates)
        getMapObjectHooks().enableShadowUpdates(shadow);
}

void setShadowCasters(zRenderable2& shadow, const cGlaSceneState* state) {
    if (getMapObjectHooks().setShadowCasters)
        getMapObjectHooks().setShadowCasters(shadow, state);
}

void createExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical) {
    static bool s_reported = false;
    if (getMapObjectHooks().createExplosion)
        getMapObjectHooks().createExplosion(size, source, kind, critical);
    else
        reportMissing(s_reported, u"explosions");
}

void createFragments(cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction) {
    static bool s_reported = false;
    if (getMapObjectHooks().createFragments)
        getMapObjectHooks().createFragments(object, state, direction);
    else
        reportMissing(s_reported, u"debris");
}

void addDamageSmoke(cVorlashObject& object, const zVec2f& dustSize, const zVec2f& firePoint) {
    static bool s_reported = false;
    if (getMapObjectHooks().addDamageSmoke)
        getMapObjectHooks().addDamageSmoke(object, dustSize, firePoint);
    else
        reportMissing(s_reported, u"damage smoke");
}

bool getRamPower(const zWorld2Obj& object, float& ramPower) {
    // With no hook set this returns false and leaves ramPower unchanged.
    return getMapObjectHooks().getRamPower && getMapObjectHooks().getRamPower(object, ramPower);
}

void dropPickupsFor(cVorlashObject& source, const cPickupDrop& drop) {
    static bool s_reported = false;
    if (getMapObjectHooks().dropPickupsFor)
        getMapObjectHooks().dropPickupsFor(source, drop);
    else
        reportMissing(s_reported, u"item drops");
}

bool isTurretGun(const zWorld2Obj& object) {
    // With no hook set nothing counts as a turret gun, so cBuildingBit never treats a building as
    // carrying a gun.
    return getMapObjectHooks().isTurretGun && getMapObjectHooks().isTurretGun(object);
}

cVorlashObject* createBuildingGun(cGlaElement& marker, float buildingAngle) {
    static bool s_reported = false;
    if (getMapObjectHooks().createBuildingGun)
        return getMapObjectHooks().createBuildingGun(marker, buildingAngle);
    reportMissing(s_reported, u"building guns");
    return nullptr;
}

zComponent2* createBaddySpawner(cGlaElement& marker, cGlaSceneState& state) {
    static bool s_reported = false;
    if (getMapObjectHooks().createBaddySpawner)
        return getMapObjectHooks().createBaddySpawner(marker, state);
    reportMissing(s_reported, u"cBaddySpawner");
    return nullptr;
}

bool isBaddySpawner(const zComponent& component) {
    return getMapObjectHooks().isBaddySpawner && getMapObjectHooks().isBaddySpawner(component);
}

bool isTargetGlow(const zComponent& component) {
    return getMapObjectHooks().isTargetGlow && getMapObjectHooks().isTargetGlow(component);
}

} // namespace mapobject
