#include "Game/Units/vehicles/cVehicleControllers.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cControllerVehicle, cBaddyController)
Z_REGISTER_CLASS(cControllerVehicle, nullptr);

namespace {

template <typename Event>
using Handler = zEventHandlerT<cControllerVehicle, Event>;
template <typename Event>
using SharedHandler = zEventHandlerT<cVehicleControllerBase, Event>;

} // namespace

cControllerVehicle::cControllerVehicle() {
    registerEventHandler(
        addEventHandler(new Handler<zEventWorldInitialise>(this, &cControllerVehicle::onWorldInitialise)));
    registerEventHandler(addEventHandler(new SharedHandler<zEventUpdate>(this, &cVehicleControllerBase::onUpdate)));
    registerEventHandler(addEventHandler(new SharedHandler<zEventContact2>(this, &cVehicleControllerBase::onContact)));
    registerEventHandler(addEventHandler(new Handler<cEventSetPatrolPath>(this, &cControllerVehicle::onSetPatrolPath)));
    registerEventHandler(addEventHandler(new Handler<cEventSetSpawner>(this, &cControllerVehicle::onSetSpawner)));
    registerEventHandler(
        addEventHandler(new SharedHandler<zEventObjectDeleted>(this, &cVehicleControllerBase::onObjectDeleted)));
    registerEventHandler(addEventHandler(new Handler<cEventAlertToEnemy>(this, &cControllerVehicle::onAlertToEnemy)));
    registerEventHandler(addEventHandler(new Handler<cEventSetConvoy>(this, &cControllerVehicle::onSetConvoy)));
    registerEventHandler(
        addEventHandler(new Handler<cEventSetConvoyTarget>(this, &cControllerVehicle::onSetConvoyTarget)));
    registerEventHandler(
        addEventHandler(new SharedHandler<cEventSetInitialTarget>(this, &cVehicleControllerBase::onSetInitialTarget)));
    registerEventHandler(addEventHandler(new Handler<cEventPropaganda>(this, &cControllerVehicle::onPropaganda)));
}

void cControllerVehicle::onWorldInitialise(zEventWorldInitialise*) {
    bind();
    if (convoy.get())
        go(&cControllerVehicle::stateConvoy);
    else if (spawner.get())
        return; // leaving the spawner is already asked for
    else if (patrolPath.get())
        go(&cControllerVehicle::statePatrol);
    else
        go(&cControllerVehicle::stateIdle);
}

void cControllerVehicle::fallBack() {
    if (patrolPath.get())
        go(&cControllerVehicle::statePatrol);
    else
        go(&cControllerVehicle::stateIdle);
}

void cControllerVehicle::onSetPatrolPath(cEventSetPatrolPath* event) { patrolPath = event->path; }

// A vehicle made by a building drives out through its door first. Its body
// is kinematic meanwhile: the building's own walls and the crowd at the
// door do not push it off its line.
void cControllerVehicle::onSetSpawner(cEventSetSpawner* event) {
    spawner = event->spawner;
    go(&cControllerVehicle::stateLeaveSpawner);
    if (cVehicleTD* vehicle = getVehicle())
        if (zRigidBody2* body = vehicle->getBody())
            body->setBodyType(zRigidBody2::BODY_KINEMATIC);
    spawnerArrivals = 0;
    spawnerDoorPoint = event->doorPoint;
    spawnerExitPoint = event->beyondDoorPoint;
}

void cControllerVehicle::onAlertToEnemy(cEventAlertToEnemy* event) {
    zWorld2Obj* sender = event->source;
    cVehicleTD* vehicle = getVehicle();
    if (!sender || sender == target.get() || !vehicle || !vehicle->getGun())
        return;
    // Planes' alerts do not distract it: a ground vehicle cannot chase one.
    if (sender->isKindOf(cPlane::getStaticClass()))
        return;
    // Turned by propaganda, it no longer answers the player.
    if (propaganda && sender == findPlayerTank())
        return;
    // The gun turns to the sender at once; the driving may have to wait:
    // a vehicle on its way out of its building finishes leaving, and one in
    // a convoy that keeps together fires from its place in the column.
    takeTarget(sender);
    if (leavingSpawner)
        return;
    if (convoy.get() && !convoyAllowsBreakup())
        return;
    convoy = nullptr;
    go(&cControllerVehicle::stateChase);
}

// Released by its convoy (its group came to a stop): it chases what it
// holds, else goes back to its own routine.
void cControllerVehicle::onSetConvoy(cEventSetConvoy* event) {
    if (convoy.get() && !event->convoy) {
        if (target.get())
            go(&cControllerVehicle::stateChase);
        else
            fallBack();
    }
    convoy = event->convoy;
}

void cControllerVehicle::onSetConvoyTarget(cEventSetConvoyTarget* event) {
    m_convoyTarget = event->slotPoint;
    m_convoyHeading = event->heading;
}

// Propaganda turns the crew: it drops the player, its shots hurt its old
// side, its sight rays are filtered as the player's side's are, and it
// looks further round for enemy units to fight.
void cControllerVehicle::onPropaganda(cEventPropaganda*) {
    cVorlashObject* player = findPlayerTank();
    if (player && target.get() == player)
        target = nullptr;
    propaganda = true;
    if (cVehicleTD* vehicle = getVehicle())
        vehicle->attackTeam = cVorlashObject::TEAM_PLAYER;
    gunner.sightGroup = cControllerVehicleGunner::PROPAGANDA_SIGHT_GROUP;
    sensor.radius = PROPAGANDA_SENSOR_RADIUS;
}

bool cControllerVehicle::convoyAllowsBreakup() const {
    const cConvoyManager* manager = convoy.get();
    return manager && manager->allowBreakup;
}

void cControllerVehicle::scanForTarget() {
    if (propaganda) {
        // Every match is taken in turn: the last one stays.
        for (const zWeakRef& entry : sensor.objects) {
            cVorlashObject* other = castToVorlashObject(entry.get());
            if (other && other->getTeam() == cVorlashObject::TEAM_ENEMY && other->isUnit) {
                takeTarget(other);
                go(&cControllerVehicle::stateChase);
            }
        }
        return;
    }
    cVorlashObject* player = findPlayerTank();
    if (player && gunner.canSee(player)) {
        takeTarget(player);
        go(&cControllerVehicle::stateChase);
    }
}

int32_t cControllerVehicle::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        driver.stop();
    else if (phase == cStatePhase::TICK)
        scanForTarget();
    return 0;
}

int32_t cControllerVehicle::statePatrol(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.followPatrolPath(patrolPath.get());
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    scanForTarget();
    // A sighting decides this tick.
    if (stateMachine.getPendingState())
        return 0;
    // An open path has run out: the vehicle forgets it and waits there.
    if (!driver.isFollowingPath()) {
        patrolPath = nullptr;
        go(&cControllerVehicle::stateIdle);
    }
    return 0;
}

// The convoy hands the vehicle its slot in the column every update; the
// driver steers to it. Seeing the player, the vehicle leaves the column to
// chase him when the convoy allows it, else keeps its slot and fires from it.
int32_t cControllerVehicle::stateConvoy(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        driver.followConvoy();
    if (phase != cStatePhase::TICK)
        return 0;
    cVorlashObject* player = findPlayerTank();
    if (!target.get() && player && gunner.canSee(player)) {
        takeTarget(player);
        if (convoyAllowsBreakup()) {
            convoy = nullptr;
            go(&cControllerVehicle::stateChase);
        } else {
            go(&cControllerVehicle::stateConvoyWithTarget);
        }
    }
    driver.destination = m_convoyTarget;
    return 0;
}

// Keeps the column while it shoots; a target unseen for LOSE_TIME is let go.
int32_t cControllerVehicle::stateConvoyWithTarget(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    if (target.get()) {
        accumulateUnseen();
        if (unseenTime < LOSE_TIME) {
            driver.destination = m_convoyTarget;
            return 0;
        }
    }
    target = nullptr;
    gunner.setTarget(nullptr);
    go(&cControllerVehicle::stateConvoy);
    driver.destination = m_convoyTarget;
    return 0;
}

// Whether the vehicle is still within the spawner's shapes: from in there
// it takes no target by sight, as it could not aim out of the walls.
bool cControllerVehicle::insideSpawner() const {
    const zWorld2Obj* from = spawner.get();
    zRigidBody2* body = from ? from->getBody() : nullptr;
    const cVehicleTD* vehicle = getVehicle();
    if (!body || !vehicle)
        return false;
    for (zCollisionFixture2* shape : body->getShapes())
        if (shape->testPoint(vehicle->getPosition()))
            return true;
    return false;
}

// Two legs, each ending when the driver stops: to the door, then to the
// point beyond it. It steers round no neighbours on the way, or the units
// crowding the door would turn it off the doorway. Once out, the body is
// dynamic again.
int32_t cControllerVehicle::stateLeaveSpawner(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        leavingSpawner = true;
        driver.setAvoidance(false);
        driver.leaveSpawner();
        driver.destination = spawnerDoorPoint;
        if (zWorld2Obj* given = initialTarget.get())
            takeTarget(given);
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        driver.setAvoidance(true);
        leavingSpawner = false;
        return 0;
    }
    cVorlashObject* player = findPlayerTank();
    if (!target.get() && player && !insideSpawner() && gunner.canSee(player))
        takeTarget(player);
    if (!driver.isStopped())
        return 0;
    if (spawnerArrivals == 0) {
        spawnerArrivals = 1;
        driver.destination = spawnerExitPoint;
        driver.leaveSpawner();
        return 0;
    }
    cVehicleTD* vehicle = getVehicle();
    if (vehicle && vehicle->getBody())
        vehicle->getBody()->setBodyType(zRigidBody2::BODY_DYNAMIC);
    // With the player gone there is nothing to look for: it stands there.
    if (!findPlayerTank())
        go(&cControllerVehicle::stateDormant);
    else if (target.get())
        go(&cControllerVehicle::stateChase);
    else
        fallBack();
    return 0;
}

int32_t cControllerVehicle::stateDormant(int32_t, int32_t) { return 0; }
