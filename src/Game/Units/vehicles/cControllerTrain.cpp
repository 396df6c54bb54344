/*
 * Runs a train car's AI as a state machine whose states decide what the embedded driver does along
 * the track, while the embedded gunner aims the car's turret. World initialisation wires driver
 * and gunner to the car and picks the opening state; patrol and convoy events set the driver's
 * path, and alerts or sightings of the player switch to tracking. Each enabled update steps the
 * state machine, then the driver, then the gunner, all with the same time step. A target that
 * reads as null while tracking sends the car to its fallback state.
 */
#include "Game/Units/vehicles/cControllerTrain.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/vehicles/cTrain.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zEventContact2.h"

Z_DEFINE_CLASS(cControllerTrain, cBaddyController)
Z_REGISTER_CLASS(cControllerTrain, nullptr);

namespace {

const zRGBA kDebugColour(255, 128, 0, 255);

template <typename Event>
using Handler = zEventHandlerT<cControllerTrain, Event>;

} // namespace

// The state machine is built with this controller so it can call the member state functions;
// onWorldInitialise chooses the first state.
cControllerTrain::cControllerTrain() : stateMachine(this) {
    registerEventHandler(addEventHandler(new Handler<zEventWorldInitialise>(this, &cControllerTrain::onWorldInitialise)));
    registerEventHandler(addEventHandler(new Handler<zEventUpdate>(this, &cControllerTrain::onUpdate)));
    registerEventHandler(addEventHandler(new Handler<zEventContact2>(this, &cControllerTrain::onContact)));
    registerEventHandler(addEventHandler(new Handler<cEventSetPatrolPath>(this, &cControllerTrain::onSetPatrolPath)));
    registerEventHandler(addEventHandler(new Handler<zEventObjectDeleted>(this, &cControllerTrain::onObjectDeleted)));
    registerEventHandler(addEventHandler(new Handler<cEventAlertToEnemy>(this, &cControllerTrain::onAlertToEnemy)));
    registerEventHandler(addEventHandler(new Handler<cEventSetConvoy>(this, &cControllerTrain::onSetConvoy)));
    registerEventHandler(
        addEventHandler(new Handler<cEventSetConvoyTargetOnPath>(this, &cControllerTrain::onSetConvoyTargetOnPath)));
}

cTrain* cControllerTrain::getCar() const {
    zWorld2Obj* owner = getWorldObj();
    return zDynamicCast<cTrain>(owner);
}

// A convoy wins over a path, a path alone means shuttling, and a car with neither idles.
void cControllerTrain::onWorldInitialise(zEventWorldInitialise*) {
    m_mapControl = gMapControl;
    cTrain* car = getCar();
    cFixedGun* gun = car ? car->getGun() : nullptr;
    gunner.gun = gun;
    gunner.vehicle = gun ? castToVorlashObject(gun->getParent()) : nullptr;
    driver.car = car;
    driver.initialise();
    if (convoy.get())
        go(&cControllerTrain::stateConvoy);
    else if (driver.path)
        go(&cControllerTrain::stateShuttle);
    else
        go(&cControllerTrain::stateIdle);
}

// A disabled controller skips the driver too, so no new rail targets are issued. The state machine
// runs first so that the driveTo, coast and targetDistance changes a state makes take effect in
// this update's driver step.
void cControllerTrain::onUpdate(zEventUpdate* event) {
    if (!enabled)
        return;
    m_dt = event->timeStep;
    stateMachine.update();
    driver.update();
    cTrain* car = getCar();
    if (car && car->getGun())
        gunner.update(m_dt);
}

void cControllerTrain::onContact(zEventContact2*) {}

void cControllerTrain::onSetPatrolPath(cEventSetPatrolPath* event) { driver.path = event->path; }

void cControllerTrain::onObjectDeleted(zEventObjectDeleted*) {}

// Ignored without a sender, for the current target, or when the car has no gun to answer with.
// Unlike scanForTarget, it switches to tracking even for a car that keeps its course.
void cControllerTrain::onAlertToEnemy(cEventAlertToEnemy* event) {
    zWorld2Obj* sender = event->source;
    cTrain* car = getCar();
    if (!sender || sender == target.get() || !car || !car->getGun())
        return;
    // Planes' alerts do not distract it.
    if (sender->isKindOf(cPlane::getStaticClass()))
        return;
    unseenTime = 0.0f;
    target = sender;
    gunner.setTarget(sender);
    go(&cControllerTrain::stateTrack);
}

void cControllerTrain::onSetConvoy(cEventSetConvoy* event) {
    // Leaving a convoy idles the car and brakes it; joining one only adopts the convoy's path, and
    // this controller enters stateConvoy only from onWorldInitialise.
    if (convoy.get() && !event->convoy) {
        go(&cControllerTrain::stateIdle);
        driver.coast();
    }
    convoy = event->convoy;
    if (cConvoyManager* joined = convoy.get())
        driver.path = joined->path.get();
}

// The progress is a fraction of the track; stateConvoy multiplies it by the track length each
// tick.
void cControllerTrain::onSetConvoyTargetOnPath(cEventSetConvoyTargetOnPath* event) {
    convoyParameter = event->progress;
}

void cControllerTrain::scanForTarget() {
    cVorlashObject* player = findPlayerTank();
    if (!player || !gunner.canSee(player))
        return;
    unseenTime = 0.0f;
    target = player;
    gunner.setTarget(player);
    const cTrain* car = getCar();
    // A missing car counts as not keeping course, so tracking still starts.
    if (!car || car->behaviour != BEHAVIOUR_KEEP_COURSE)
        go(&cControllerTrain::stateTrack);
}

void cControllerTrain::fallBack() {
    if (driver.path)
        go(&cControllerTrain::stateStopAndGo);
    else
        go(&cControllerTrain::stateIdle);
}

bool cControllerTrain::checkTargetLost() {
    if (target.get())
        return false;
    gunner.setTarget(nullptr);
    fallBack();
    return true;
}

int32_t cControllerTrain::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::TICK)
        scanForTarget();
    return 0;
}

int32_t cControllerTrain::stateShuttle(int32_t phase, int32_t) {
    // The first goal is distance 0, the track's start. Each time the driver stops, m_shuttleEnd
    // flips between 0 and 1 and the goal becomes that end: on a 50-unit track the goals run 0, 50,
    // 0, 50.
    if (phase == cStatePhase::ENTER) {
        driver.driveTo();
        m_shuttleEnd = 0.0f;
        driver.targetDistance = 0.0f;
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    if (driver.isStopped()) {
        m_shuttleEnd = 1.0f - m_shuttleEnd;
        driver.targetDistance = driver.pathLength() * m_shuttleEnd;
        driver.driveTo();
    }
    scanForTarget();
    return 0;
}

int32_t cControllerTrain::stateStopAndGo(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.coast();
        waitTime = WAIT_BASE + randomUnit() * WAIT_SPREAD;
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    // The wait counts down by the update's time step; when it runs out the car travels to a random
    // point, e.g. 0.3 of a 50-unit track is 15 units. Once the driver stops there, a new 3 to 5
    // second wait begins.
    if (waitTime > 0.0f) {
        waitTime -= m_dt;
        if (waitTime <= 0.0f) {
            driver.driveTo();
            driver.targetDistance = driver.pathLength() * randomUnit();
        }
    } else if (driver.isStopped()) {
        waitTime = randomRange(WAIT_BASE, WAIT_BASE + WAIT_SPREAD);
    }
    scanForTarget();
    return 0;
}

int32_t cControllerTrain::stateTrack(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.driveTo();
        return 0;
    }
    if (phase != cStatePhase::TICK || checkTargetLost())
        return 0;
    // After LOSE_TIME (10 s) without the gunner seeing the target, it is dropped.
    unseenTime = gunner.targetSeen ? 0.0f : unseenTime + m_dt;
    // The goal is the track distance nearest the target; a game object is followed by its
    // lastSafePosition rather than its current position.
    if (driver.path) {
        const zWorld2Obj* tracked = target.get();
        const cVorlashObject* game = castToVorlashObject(target.get());
        driver.targetDistance = driver.distanceNear(game ? game->lastSafePosition : tracked->getPosition());
    }
    // A driver that stopped on arriving travels again, so the car keeps after a moving target.
    if (driver.isStopped())
        driver.driveTo();
    if (unseenTime >= LOSE_TIME) {
        target = nullptr;
        gunner.setTarget(nullptr);
        fallBack();
    }
    return 0;
}

// Follow mode puts the car exactly at targetDistance each update: e.g. progress 0.25 on an 80-unit
// track places it at 20.
int32_t cControllerTrain::stateConvoy(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.jumpTo();
        return 0;
    }
    if (phase == cStatePhase::TICK && driver.path)
        driver.targetDistance = driver.pathLength() * convoyParameter;
    return 0;
}

// Colour and transform are pushed and popped in reverse order, so the caller's graphics state is
// left as it was.
void cControllerTrain::debugDraw(zGfx2D& gfx) {
    const cTrain* car = getCar();
    if (!car)
        return;
    gfx.pushColour();
    gfx.pushTransform();
    gfx.colour = kDebugColour;
    gfx.translate(car->getPosition().x, car->getPosition().y);
    gfx.drawCircle(car->radius);
    gfx.popTransform();
    gfx.popColour();
}
