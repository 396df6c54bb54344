#pragma once
// The weapon a soldier or a plane carries: a renderable component of its
// owner placed at a muzzle marker (offset) and turned by its rotation, with
// a cool-down and a fire operation that launches the projectile into the
// owner's layer on the owner's attack side, the owner as its source. It also
// carries the timing and range values by which the soldier AI paces its
// bursts. The owner must be a game object; a weapon without one fires
// nothing.

#include "world2D/zRenderable2.h"

#include <cstdint>

class cVorlashObject;
class zEventUpdate;

class cWeapon : public zRenderable2 {
    Z_DECLARE_CLASS(cWeapon)
public:
    // Levels index the four-entry tuning tables.
    static constexpr int32_t MAX_LEVEL = 3;
    static constexpr float DEFAULT_AIM_TURN_FACTOR = 0.25f;
    static constexpr float DEFAULT_SIGHT_TIME = 1.0f;

    cWeapon();

    void render(zGfx2D* gfx) override { (void)gfx; }
    // Stores the level (clamped into 0-3); each kind then sets its spread and look.
    virtual void setLevel(int32_t newLevel);
    // A shot at the target; the projectile made (already in the layer), or
    // none while cooling down or when the weapon decides not to shoot.
    virtual cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) = 0;

    // The owner as a game object, or none.
    cVorlashObject* getOwner() const;
    // The muzzle (the offset) in the world.
    zVec2f getMuzzleWorldPosition() const;

    int32_t level = 0;
    float cooldown = 0.0f;
    float reloadTime = 0.0f;
    float spread = 0.0f;
    zVec2f barrelOffset;
    int32_t burstSize = 1;
    float burstPause = 0.0f;
    float attackRange = 0.0f;
    float holdTime = 0.0f;
    bool canFireWhileMoving = false;
    float windupTime = 0.0f;
    bool sightFlag = true;
    float aimTurnFactor = DEFAULT_AIM_TURN_FACTOR;
    float sightTime = DEFAULT_SIGHT_TIME;

protected:
    // Where and which way one shot leaves.
    struct Shot {
        cVorlashObject* owner = nullptr;
        float heading = 0.0f;
        zVec2f muzzle;
        zVec2f start;
    };
    // The steps every shot shares: nothing while cooling down (false);
    // otherwise the cool-down restarts and the heading (the owner's angle
    // plus the weapon's rotation), the muzzle and the start point (the
    // muzzle plus the barrel offset turned by the heading) are worked out.
    bool beginShot(Shot& shot);
    // The projectile on the owner's attack side with the owner as its
    // source, at the point, in the owner's layer (deleted without one).
    // Answers the projectile.
    cVorlashObject* launch(cVorlashObject* projectile, const Shot& shot, const zVec2f& at) const;
    // Counts the cool-down down by the step while it is above 0.
    void countDown(const zEventUpdate& event);
    // A random fraction in [0, 1] from the engine's generator.
    static float randomFraction();
};

// Down by the step while above 0.
void countDownTimer(float& timer, float step);
