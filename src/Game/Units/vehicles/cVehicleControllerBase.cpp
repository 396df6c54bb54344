/*
 * Runs the shared AI of enemy vehicles. A member-function state machine picks between chasing and
 * engaging a target, while a nearby sensor, a driver and a gunner do the sensing, steering and
 * shooting. bind links those helpers to the owning vehicle and the global map control, and
 * onUpdate then ticks them in a fixed order: states first, then the sensor on stagger frames, then
 * the driver and the gunner. Chase and engage share the weak target reference. When the target
 * disappears or stays unseen too long, they clear the gunner's target and hand over to the derived
 * class's fallBack state.
 */
#include "Game/Units/vehicles/cVehicleControllers.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/settings/cGameMode.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zDynamicCast.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

namespace {

// Opaque colour of the radius circle that debugDraw draws around the vehicle.
const zRGBA kDebugColour(255, 128, 0, 255);

} // namespace

// The machine is given this object, whose member functions serve as its states.
cVehicleControllerBase::cVehicleControllerBase() : stateMachine(this) {}

cVehicleTD* cVehicleControllerBase::getVehicle() const {
    zWorld2Obj* owner = getWorldObj();
    return zDynamicCast<cVehicleTD>(owner);
}

// Without a vehicle, the sensor radius, destination and heading keep their earlier values.
void cVehicleControllerBase::bind() {
    cVehicleTD* vehicle = getVehicle();
    m_mapControl = gMapControl;
    sensor.owner = vehicle;
    gunner.vehicle = vehicle;
    gunner.gun = vehicle ? vehicle->getGun() : nullptr;
    driver.vehicle = vehicle;
    driver.mapControl = gMapControl;
    driver.sensor = &sensor;
    if (vehicle) {
        // The sensor reaches twice the body radius, so a radius of 1.5 senses to 3.0.
        sensor.radius = 2.0f * vehicle->radius;
        // Starting the destination at the current position means the driver has nowhere to go
        // until a state sets one.
        driver.destination = vehicle->getPosition();
        driver.smoothedHeading = vehicle->getAngle();
    }
}

// m_dt is stored first so the states and accumulateUnseen use this frame's step. The states also
// run before the driver, so a destination set this frame is driven this frame.
void cVehicleControllerBase::onUpdate(zEventUpdate* event) {
    m_dt = event->timeStep;
    stateMachine.update();
    // Between stagger frames the driver reads the sensor's last results.
    if (isStaggerFrame())
        sensor.refresh();
    driver.update();
    cVehicleTD* vehicle = getVehicle();
    // Only vehicles with a gun update the gunner.
    if (vehicle && vehicle->getGun())
        gunner.update(m_dt);
}

// The push is accumulated into the driver's pushVector and limited to MAX_PUSH (1.0).
void cVehicleControllerBase::onContact(zEventContact2* event) {
    if (cVehicleTD* vehicle = getVehicle())
        pushOffWalls(*event, vehicle->getPosition(), driver.pushVector, MAX_PUSH);
}

// A live spawner is told that its spawned object is gone; a dead spawner reference sends nothing.
void cVehicleControllerBase::onObjectDeleted(zEventObjectDeleted*) {
    if (zWorld2Obj* from = spawner.get()) {
        cEventSpawnedObjectDestroyed gone(getWorldObj());
        from->sendEvent(&gone);
    }
}

void cVehicleControllerBase::onSetInitialTarget(cEventSetInitialTarget* event) { initialTarget = event->target; }

// Resetting unseenTime gives a new target the full unseen allowance.
void cVehicleControllerBase::takeTarget(zWorld2Obj* object) {
    unseenTime = 0.0f;
    target = object;
    gunner.setTarget(object);
}

// Returns false while the weak reference still resolves, so callers go on ticking.
bool cVehicleControllerBase::checkTargetLost() {
    if (target.get())
        return false;
    gunner.setTarget(nullptr);
    fallBack();
    return true;
}

// Seeing the target resets the time to zero; otherwise it grows by the step, so three unseen 0.5 s
// frames give 1.5.
void cVehicleControllerBase::accumulateUnseen() { unseenTime = gunner.targetSeen ? 0.0f : unseenTime + m_dt; }

int32_t cVehicleControllerBase::stateChase(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        driver.chase();
    // Only the TICK phase steers and decides, and only while the target is alive.
    if (phase != cStatePhase::TICK || checkTargetLost())
        return 0;
    accumulateUnseen();
    cVehicleTD* vehicle = getVehicle();
    zWorld2Obj* chased = target.get();
    const cVorlashObject* game = castToVorlashObject(chased);
    // Game objects are chased to their lastSafePosition rather than their exact position.
    driver.destination = game ? game->lastSafePosition : chased->getPosition();
    if (!vehicle)
        return 0;
    const float distanceSq = (chased->getPosition() - vehicle->getPosition()).lengthSq();
    // Squared distances are compared, so with an engage range of 8 the test is distanceSq < 64.
    if (gunner.targetSeen && distanceSq < m_engageRange * m_engageRange) {
        go(&cVehicleControllerBase::stateEngage);
    } else if (!gunner.targetSeen && unseenTime >= unseenLimit()) {
        target = nullptr;
        gunner.setTarget(nullptr);
        fallBack();
    }
    return 0;
}

int32_t cVehicleControllerBase::stateEngage(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        driver.stop();
    if (phase != cStatePhase::TICK || checkTargetLost())
        return 0;
    accumulateUnseen();
    cVehicleTD* vehicle = getVehicle();
    zWorld2Obj* fought = target.get();
    const cVorlashObject* game = castToVorlashObject(fought);
    driver.destination = game ? game->lastSafePosition : fought->getPosition();
    if (!vehicle)
        return 0;
    // Engaging starts inside 8 but ends only beyond 8 + 2 = 10, so a target at 9 keeps the current
    // state rather than flipping. Losing sight still returns to chase at once.
    const float leave = m_engageRange + m_engageHysteresis;
    if ((fought->getPosition() - vehicle->getPosition()).lengthSq() > leave * leave || !gunner.targetSeen)
        go(&cVehicleControllerBase::stateChase);
    return 0;
}

void cVehicleControllerBase::debugDraw(zGfx2D& gfx) {
    driver.debugDraw(gfx);
    cVehicleTD* vehicle = getVehicle();
    if (!vehicle)
        return;
    // Colour and transform are pushed and popped so the drawing after this one is unaffected.
    gfx.pushColour();
    gfx.pushTransform();
    gfx.colour = kDebugColour;
    gfx.translate(vehicle->getPosition().x, vehicle->getPosition().y);
    gfx.drawCircle(vehicle->radius);
    gfx.popTransform();
    gfx.popColour();
}

// Uses the endless controller while gEndlessMode is set. The caller receives a new object;
// addAiController adds it as a component.
cBaddyController* createVehicleControllerFor(cVehicleTD&) {
    if (gEndlessMode)
        return new cControllerVehicleEndless();
    return new cControllerVehicle();
}
