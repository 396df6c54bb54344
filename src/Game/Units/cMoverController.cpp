/*
 * Runs an update component that first handles the owner's gun firing and then advances an eased
 * motion from a start transform to a target one. setMotion or setMotionDuration stores both
 * transforms, resets progress to 0 and sets moving to 1. onUpdate calls updateFiring and then
 * updateMotion, and sends cEventMovementDone to the owner only in the update where progress
 * reaches 1. Firing runs whether or not a motion is under way. fireGuns walks the owner's whole
 * tree depth first.
 */
#include "Game/Units/cMoverController.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Units/guns/cFixedGun.h"
#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zRenderable2.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>
#include <vector>

Z_DEFINE_CLASS(cMoverController, zComponent2)
Z_REGISTER_CLASS(cMoverController, nullptr);

cMoverController::cMoverController() {
    setPriority(PRIORITY);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cMoverController, zEventUpdate>(this, &cMoverController::onUpdate)));
}

void cMoverController::setMotion(const zVec2f& fromPosition, float fromAngle, const zVec2f& toPosition,
                                 float toAngle, float motionRate) {
    startPosition = fromPosition;
    startAngle = fromAngle;
    targetPosition = toPosition;
    targetAngle = toAngle;
    rate = motionRate;
    progress = 0.0f;
    moving = 1;
}

void cMoverController::setMotionDuration(const zVec2f& fromPosition, float fromAngle, const zVec2f& toPosition,
                                         float toAngle, float duration) {
    // Example: a duration of 2 gives a rate of 0.5, so progress reaches 1 after two seconds' worth
    // of time steps.
    setMotion(fromPosition, fromAngle, toPosition, toAngle, 1.0f / duration);
}

void cMoverController::setFiring(float delay, float time) {
    fireDelay = delay;
    fireTime = time;
    // Only a fire time of exactly 0 selects FIRE_UNTIL_REMOVED. Any other value selects
    // FIRE_TIMED, and a negative one then ends firing on the first update after the delay.
    fireMode = time == 0.0f ? FIRE_UNTIL_REMOVED : FIRE_TIMED;
}

void cMoverController::onAddedToWorld(zWorld2Obj* owner) {
    zComponent2::onAddedToWorld(owner);
    // A train car leaves its rails when the mover is added to it (cTrain::addComponent).
    if (!owner)
        return;
    for (zRenderable2* renderable : owner->getRenderables()) {
        cShadowProjector* shadow = zDynamicCast<cShadowProjector>(renderable);
        if (shadow && !shadow->areUpdatesEnabled())
            shadow->enableUpdates();
    }
}

void cMoverController::onUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    updateFiring(dt);
    zWorld2Obj* owner = getWorldObj();
    // Without an owner the motion is not advanced and no event is sent.
    if (!owner || !updateMotion(dt))
        return;
    cEventMovementDone done;
    owner->sendEvent(&done);
}

void cMoverController::updateFiring(float dt) {
    if (fireMode == FIRE_NONE)
        return;
    // The update that takes the delay to 0 or below still fires nothing, so the first shot comes
    // on the next update.
    if (fireDelay > 0.0f) {
        fireDelay -= dt;
        return;
    }
    if (fireMode == FIRE_TIMED) {
        // Timed firing stops on the first update that finds the fire time used up. The update that
        // took it below 0 still fired.
        if (!(fireTime > 0.0f)) {
            fireMode = FIRE_NONE;
            return;
        }
        fireTime -= dt;
    }
    if (zWorld2Obj* owner = getWorldObj())
        fireGuns(*owner);
}

void cMoverController::fireGuns(zWorld2Obj& object) {
    if (cFixedGun* gun = zDynamicCast<cFixedGun>(&object))
        gun->fire();
    // A shot may add objects; the children walked are those of this moment.
    const std::vector<zWorld2Obj*> children = object.getChildren();
    for (zWorld2Obj* child : children)
        fireGuns(*child);
}

bool cMoverController::updateMotion(float dt) {
    if (moving != 1)
        return false;
    zWorld2Obj* owner = getWorldObj();
    progress += dt * rate;
    // Progress is clamped to 1, so the last step lands exactly on the target transform and moving
    // drops to 0, ending the motion for later updates.
    if (progress >= 1.0f) {
        progress = 1.0f;
        moving = 0;
    }
    // Slow at the start and at the end.
    const float eased = 0.5f - 0.5f * std::cos(progress * Z_PI);
    // Example: a start of 3.0 and a target of -3.0 differ by -6.0, which wraps to about 0.28, so
    // the owner turns a little forward instead of nearly a full turn back.
    const float turn = wrapAngle(targetAngle - startAngle);
    owner->setTransform(startPosition + (targetPosition - startPosition) * eased, startAngle + turn * eased);
    return moving == 0;
}
