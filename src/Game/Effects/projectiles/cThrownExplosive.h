#pragma once
// What enemy soldiers throw: a grenade (cGrenade) or a stick of dynamite
// (cDynamite). Thrown up at 5 units per second, it crosses the ground in a
// straight line so that it lands on the aimed point (held to 2..10 units
// away), spinning a quarter turn per second, and explodes where it lands
// with the tuning of the thrower's weapon level: a grenade in its landing
// update, dynamite in the next. The thrower gives it its team and owner and
// adds it to its layer.

#include "Game/Base/objects/cDepthObject.h"
#include "Game/Base/settings/cWorldScale.h"
#include "core/math/zMathUtil.h"

class zEventUpdate;
class zEventWorldInitialise;

class cThrownExplosive : public cDepthObject {
public:
    static constexpr float MIN_THROW = 2.0f;
    static constexpr float MAX_THROW = 10.0f;
    static constexpr float THROW_SPEED = 5.0f;
    static constexpr float SPIN_RATE = Z_HALF_PI;
    static constexpr float SHADOW_FACTOR_X = 1.0f;
    static constexpr float SHADOW_FACTOR_Y = 2.23f;
    static constexpr int32_t LOOK_SORT_LAYER = 21;
    static constexpr int32_t SHADOW_SORT_LAYER = 22;

    // The ground velocity that lands a throw from start on target: the aim
    // held to 2..10 units over the flight time 2 x THROW_SPEED / -gravity.
    // An aim at the start itself lands where it was thrown.
    static zVec2f throwVelocityFor(const zVec2f& start, const zVec2f& target, float gravity);

    void onUpdateThrown(zEventUpdate* event);
    void onWorldInitialiseThrown(zEventWorldInitialise* event);

    const zVec2f& getThrowVelocity() const { return throwVelocity; }
    // 1 or -1 for the way the look spins in flight; 0 once it stops.
    int32_t getSpinDirection() const { return spinDirection; }

    int32_t weaponLevel;

protected:
    zVec2f throwVelocity;
    int32_t spinDirection;

    cThrownExplosive(const zVec2f& start, const zVec2f& target, int32_t level, float minScale, float scalePerHeight);
    // The explosion with the damage and radius, on the thrown object's team; then the object goes.
    void explode(float damage, float radius);
    // Dynamite waits an update after landing.
    virtual bool explodesAfterLanding() const { return false; }
    virtual void explodeNow() = 0;
};

class cGrenade : public cThrownExplosive {
    Z_DECLARE_CLASS(cGrenade)
public:
    static constexpr float LOOK_SCALE = WORLD_UNITS_PER_PIXEL;

    cGrenade(const zVec2f& start, const zVec2f& target, int32_t level);

    void onLanded() override { explodeNow(); }

protected:
    void explodeNow() override;
};

class cDynamite : public cThrownExplosive {
    Z_DECLARE_CLASS(cDynamite)
public:
    static const char16_t* const SCENE;

    cDynamite(const zVec2f& start, const zVec2f& target, int32_t level);

    void onLanded() override;

    bool landed = false;

protected:
    bool explodesAfterLanding() const override { return landed; }
    void explodeNow() override;
};
