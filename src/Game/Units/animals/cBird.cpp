/*
 * Adds a height above the ground to an animal's walk. Each update of an active bird runs the
 * animal's update, integrates height from this update's lift and gravity, rescales the renderable
 * and moves the shadow. It then clears the lift and deletes the bird once the deletion flag is
 * set.
 */
#include "Game/Units/animals/cBird.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/cUnitMath.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cBird, cAnimal)
Z_REGISTER_CLASS(cBird, nullptr);

cBird::cBird(cGlaScene* definition) : cAnimal(definition) {
    if (isInert())
        return;
    registerEventHandler(addEventHandler(new zEventHandlerT<cBird, zEventUpdate>(this, &cBird::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cBird, cEventTakeDamage>(this, &cBird::onTakeDamage)));
}

void cBird::onUpdate(zEventUpdate* event) {
    if (!active)
        return;
    cAnimal::onUpdate(event);
    if (!cruising)
        fly(event->timeStep);
    // Whatever it asked for is spent, and a bird flown out of sight goes, cruising or not.
    lift = 0.0f;
    if (deleteFlag)
        deleteObject();
}

void cBird::fly(float dt) {
    const zRigidBody2* body = getBody();
    const float mass = body && body->getMass() > 0.0f ? body->getMass() : 1.0f;
    const float before = height;
    // Mass falls back to 1 without a body; with mass 1, lift 30 and a 0.02 s step the speed rises
    // by (30 − 9.81) × 0.02 ≈ 0.40.
    verticalSpeed += (lift / mass + m_gravity) * dt;
    height += verticalSpeed * dt;
    if (height < 0.0f) {
        height = 0.0f;
        verticalSpeed = 0.0f;
        getRenderable()->setScale(1.0f);
        setFleeing(false);
    } else {
        // Tested on the height before the step, so cruising starts one update after the bird
        // passes 2.5.
        if (before > CRUISING_HEIGHT)
            cruising = true;
        if (before == 0.0f)
            setFleeing(true);
        getRenderable()->setScale(1.0f + height * SCALE_PER_HEIGHT);
    }
    placeShadow(turnedBy(zVec2f(SHADOW_DRIFT, SHADOW_DRIFT), -getAngle()) * height);
}

void cBird::onTakeDamage(cEventTakeDamage* event) {
    if (isOnGround())
        cAnimal::onTakeDamage(event);
}
