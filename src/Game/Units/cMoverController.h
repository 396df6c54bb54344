#pragma once
// Moves and turns its owner (a prop, a gate, a train car taken off its
// rails) from a start transform to a target one over time, easing in and
// out and turning the shorter way, and fires the turret guns the owner
// carries in a timed window. Level scripts attach it and set its target;
// when a motion ends, the owner hears cEventMovementDone in that update.
// The owner's shadows follow it from the moment the mover is added.

#include "core/math/zVec2f.h"
#include "core/zComponent2.h"

#include <cstdint>

class zEventUpdate;
class zWorld2Obj;

class cMoverController : public zComponent2 {
    Z_DECLARE_CLASS(cMoverController)
public:
    static constexpr int32_t PRIORITY = 200;
    enum FireMode : int32_t {
        FIRE_NONE = 0,
        // After the delay, for the fire time.
        FIRE_TIMED = 1,
        // After the delay, until the component goes.
        FIRE_UNTIL_REMOVED = 2,
    };

    cMoverController();

    // A motion at a rate (progress per second) from the start transform to the target one.
    void setMotion(const zVec2f& fromPosition, float fromAngle, const zVec2f& toPosition, float toAngle, float rate);
    // The same motion over a duration in seconds.
    void setMotionDuration(const zVec2f& fromPosition, float fromAngle, const zVec2f& toPosition, float toAngle,
                           float duration);
    // Guns fire after the delay for the fire time; a fire time of 0 fires until the component goes.
    void setFiring(float delay, float time);

    void onAddedToWorld(zWorld2Obj* owner) override;
    void onUpdate(zEventUpdate* event);

    zVec2f startPosition;
    float startAngle = 0.0f;
    zVec2f targetPosition;
    float targetAngle = 0.0f;
    float progress = 0.0f;
    float rate = 1.0f;
    float fireDelay = 0.0f;
    float fireTime = 0.0f;
    int32_t moving = 0;
    int32_t fireMode = FIRE_NONE;

private:
    void updateFiring(float dt);
    // The owner and, depth first, each of its descendants that is a turret
    // gun (its reload decides whether a shot leaves).
    void fireGuns(zWorld2Obj& object);
    // Answers whether the motion ended in this step.
    bool updateMotion(float dt);
};
