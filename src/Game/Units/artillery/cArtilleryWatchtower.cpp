/*
 * The building's own constructor runs first. The watchtower then adds its handlers, reads its
 * timing keys and adds a sphere sensor. Contacts feed the shared target, and onUpdate counts
 * toward the next shot only while the target is in range. fire leads the target by its velocity,
 * or picks a random point in a ring around the tower when the target is gone.
 */
#include "Game/Units/artillery/cArtilleryWatchtower.h"

#include "Game/Units/artillery/cDistanceArtilleryShot.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaElement.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cArtilleryWatchtower, cBuildingBit)
Z_REGISTER_CLASS(cArtilleryWatchtower, nullptr);

cArtilleryWatchtower::cArtilleryWatchtower(cGlaElementGameObj& element) : cBuildingBit(element) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cArtilleryWatchtower, zEventUpdate>(this, &cArtilleryWatchtower::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cArtilleryWatchtower, zEventWorldInitialise>(
        this, &cArtilleryWatchtower::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cArtilleryWatchtower, zEventContact2>(this, &cArtilleryWatchtower::onContact)));
    targetRadius = element.getFloatProp(u"TargetRadius");
    maxSecsBetweenShots = element.getFloatProp(u"MaxSecsBetweenShots");
    minSecsBetweenShots = element.getFloatProp(u"MinSecsBetweenShots");
    m_secsUntilShotHits = element.getFloatProp(u"SecsUntilShotHits");
    // The first interval is drawn as soon as the keys are read, because minSecsBetweenShots and
    // maxSecsBetweenShots must already be set.
    nextInterval = randomBetween(minSecsBetweenShots, maxSecsBetweenShots);
    addSensor();
}

void cArtilleryWatchtower::addSensor() {
    // The building's existing body is reused when it has one, so the sensor shares that body's
    // position.
    zRigidBody2* body = getBody();
    if (!body) {
        body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        addComponent(body);
    }
    auto* sensor = new zCollisionSphere2(targetRadius);
    sensor->setSensor(true);
    applyCollisionFilter(sensor);
    body->addShape(sensor);
}

void cArtilleryWatchtower::onWorldInitialise(zEventWorldInitialise*) {}

void cArtilleryWatchtower::onContact(zEventContact2* event) { target.onContact(*this, *event); }

void cArtilleryWatchtower::onUpdate(zEventUpdate* event) {
    if (target.inRange) {
        // The timer holds its value while no target is in range, so the count resumes where it
        // stopped.
        shotTimer += event->timeStep;
        if (shotTimer >= nextInterval) {
            fire();
            shotTimer = 0.0f;
            nextInterval = randomBetween(minSecsBetweenShots, maxSecsBetweenShots);
        }
    }
    // The contacts of the next step say again whether the target is in range.
    target.inRange = false;
}

void cArtilleryWatchtower::fire() {
    zVec2f point;
    // This reads the weak reference, which stays set after a begin or persist contact and is
    // cleared when an end contact arrives.
    if (cVehicleTD* vehicle = target.vehicle.get()) {
        const zRigidBody2* body = vehicle->getBody();
        const zVec2f velocity = body ? body->getLinearVelocity() : zVec2f();
        point = vehicle->getPosition() + velocity * m_secsUntilShotHits;
    } else {
        const float angle = randomUnit() * Z_TWO_PI;
        // With a targetRadius of 30, the point lies 9.9 to 30 units away, in a random direction.
        const float distance = randomRange(NEAREST_RANDOM_SHARE * targetRadius, targetRadius);
        zVec2f offset(0.0f, distance);
        offset.rotate(angle);
        point = getPosition() + offset;
    }
    placeArtilleryShot(*this, point, m_secsUntilShotHits);
}
