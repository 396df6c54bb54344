#include "Game/Units/soldiers/cControllerSoldier.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSight.h"
#include "Game/Units/guns/cWeapon.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <cmath>

Z_DEFINE_CLASS(cControllerSoldier, cBaddyController)
Z_REGISTER_CLASS(cControllerSoldier, nullptr);

namespace {

const zRGBA kDebugColour(255, 128, 0, 255);

template <typename Event>
void listen(cControllerSoldier* controller, void (cControllerSoldier::*handler)(Event*)) {
    controller->registerEventHandler(
        controller->addEventHandler(new zEventHandlerT<cControllerSoldier, Event>(controller, handler)));
}

} // namespace

cControllerSoldier::cControllerSoldier() : stateMachine(this) {
    listen<zEventWorldInitialise>(this, &cControllerSoldier::onWorldInitialise);
    listen<zEventUpdate>(this, &cControllerSoldier::onUpdate);
    listen<zEventContact2>(this, &cControllerSoldier::onContact);
    listen<cEventSetSpawner>(this, &cControllerSoldier::onSetSpawner);
    listen<cEventSetPatrolPath>(this, &cControllerSoldier::onSetPatrolPath);
    listen<zEventObjectDeleted>(this, &cControllerSoldier::onObjectDeleted);
    listen<cEventSetInitialTarget>(this, &cControllerSoldier::onSetInitialTarget);
    listen<cEventSetConvoy>(this, &cControllerSoldier::onSetConvoy);
    listen<cEventSetConvoyTarget>(this, &cControllerSoldier::onSetConvoyTarget);
    listen<cEventAlertToEnemy>(this, &cControllerSoldier::onAlertToEnemy);
    listen<cEventPropaganda>(this, &cControllerSoldier::onPropaganda);
    // Wandering carries the scan by which a soldier with nothing to do notices the player.
    go(&cControllerSoldier::stateIdle);
}

cSoldier* cControllerSoldier::getSoldier() const {
    zWorld2Obj* owner = getWorldObj();
    return zDynamicCast<cSoldier>(owner);
}

const cWeapon* cControllerSoldier::weapon() const {
    const cSoldier* soldier = getSoldier();
    return soldier ? soldier->getFirstWeapon() : nullptr;
}

// Handlers.

void cControllerSoldier::onWorldInitialise(zEventWorldInitialise*) {
    cSoldier* soldier = getSoldier();
    if (!soldier)
        return;
    m_mapControl = gMapControl;
    // The sensor gathers the neighbours the walker steps round.
    sensor.owner = soldier;
    sensor.radius = 2.0f * soldier->radius;
    driver.soldier = soldier;
    driver.destination = soldier->getPosition();
    driver.facingAngle = soldier->getAngle();
    driver.facing = turnedBy(zVec2f(0.0f, -1.0f), driver.facingAngle);
    driver.radius = soldier->radius;
    driver.sensor = &sensor;
    driver.mapControl = gMapControl;
    gunner.soldier = soldier;
    gunner.raised = true;
    // Idle soldiers wander round where the level put them.
    homePoint = soldier->getPosition();
    // It closes in until its weapon reaches, and no nearer.
    if (const cWeapon* first = weapon())
        engageRange = first->attackRange;
    if (m_spawner.get())
        return; // leaving the spawner is already asked for
    if (convoy.get()) {
        go(&cControllerSoldier::stateConvoy);
    } else if (zWorld2Obj* given = m_initialTarget.get()) {
        takeTarget(given);
        go(&cControllerSoldier::stateAttack);
    } else if (patrolPath.get()) {
        go(&cControllerSoldier::statePatrol);
    }
}

// The target's sight is judged first, so that the states decide on this
// frame's; the sensor's query, the costly part, only on the stagger frame.
void cControllerSoldier::onUpdate(zEventUpdate* event) {
    m_timeStep = event->timeStep;
    if (zWorld2Obj* aimed = target.get())
        trackTarget(*aimed);
    stateMachine.update();
    gunner.update(m_timeStep);
    if (isStaggerFrame())
        sensor.refresh();
    driver.update();
}

void cControllerSoldier::trackTarget(zWorld2Obj& aimed) {
    m_targetVisible = lineOfSight(aimed) ? 1 : 0;
    if (m_targetVisible) {
        unseenTime = 0.0f;
        seenTime += m_timeStep;
    } else {
        unseenTime += m_timeStep;
        seenTime = 0.0f;
    }
    // Out of sight long enough, the target is given up for the routine.
    if (unseenTime >= GIVE_UP_TIME) {
        target = nullptr;
        gunner.setTarget(nullptr);
        returnToRoutine();
        return;
    }
    rollShout();
}

// Once a second while it holds a target, a small chance of a shout: a few
// voices in a fight, not a chorus.
void cControllerSoldier::rollShout() {
    m_shoutTime -= m_timeStep;
    if (m_shoutTime > 0.0f)
        return;
    if (shoutChance >= randomUnit() * SHOUT_SCALE)
        if (cSoldier* soldier = getSoldier())
            soldier->shout();
    m_shoutTime = SHOUT_INTERVAL;
}

void cControllerSoldier::onContact(zEventContact2* event) {
    if (const cSoldier* soldier = getSoldier())
        pushOffWalls(*event, soldier->getPosition(), driver.pushVector, cControllerSoldierDriver::MAX_PUSH);
}

// A soldier made by a building walks out through its door first. Its body
// is kinematic meanwhile, so the building's walls and the crowd at the door
// do not push it off its line.
void cControllerSoldier::onSetSpawner(cEventSetSpawner* event) {
    m_spawner = event->spawner;
    if (cSoldier* soldier = getSoldier())
        if (zRigidBody2* body = soldier->getBody())
            body->setBodyType(zRigidBody2::BODY_KINEMATIC);
    go(&cControllerSoldier::stateLeaveSpawner);
    m_spawnerDoorPoint = event->doorPoint;
    m_spawnerExitPoint = event->beyondDoorPoint;
    spawnerArrivals = 0;
}

void cControllerSoldier::onSetPatrolPath(cEventSetPatrolPath* event) { patrolPath = event->path; }

void cControllerSoldier::onObjectDeleted(zEventObjectDeleted*) {
    if (zWorld2Obj* from = m_spawner.get()) {
        cEventSpawnedObjectDestroyed gone(getWorldObj());
        from->sendEvent(&gone);
    }
}

void cControllerSoldier::onSetInitialTarget(cEventSetInitialTarget* event) { m_initialTarget = event->target; }

void cControllerSoldier::onSetConvoy(cEventSetConvoy* event) { convoy = event->convoy; }

void cControllerSoldier::onSetConvoyTarget(cEventSetConvoyTarget* event) {
    m_convoyTarget = event->slotPoint;
    m_convoyHeading = event->heading;
}

void cControllerSoldier::onAlertToEnemy(cEventAlertToEnemy* event) {
    zWorld2Obj* source = event->source;
    if (!source || source == target.get() || (propaganda && source == findPlayerTank()))
        return;
    unseenTime = 0.0f;
    takeTarget(source);
    // One leaving its building walks out first; one attacking already just
    // turns on the new target.
    const State state = currentOrPending();
    if (state != &cControllerSoldier::stateLeaveSpawner && state != &cControllerSoldier::stateAttack)
        go(&cControllerSoldier::stateAttack);
}

// Propaganda turns the soldier: it drops the player, its shots hurt its old
// side, and it looks further round for enemy units to fight.
void cControllerSoldier::onPropaganda(cEventPropaganda*) {
    zWorld2Obj* player = findPlayerTank();
    if (player && target.get() == player)
        target = nullptr;
    propaganda = true;
    if (cSoldier* soldier = getSoldier())
        soldier->attackTeam = cVorlashObject::TEAM_PLAYER;
    sensor.radius = PROPAGANDA_SENSOR_RADIUS;
}

// Senses and decisions.

// A turned soldier's sight rays are filtered as the player's side's are.
bool cControllerSoldier::lineOfSight(zWorld2Obj& object) const {
    cSoldier* soldier = getSoldier();
    return soldier && hasLineOfSight(*soldier, soldier->getPosition(), object,
                                     propaganda ? PROPAGANDA_SIGHT_GROUP : SIGHT_GROUP, nullptr, false);
}

zWorld2Obj* cControllerSoldier::spotPlayer() const {
    const cSoldier* soldier = getSoldier();
    zWorld2Obj* player = findPlayerTank();
    if (!soldier || !player || !((player->getPosition() - soldier->getPosition()).lengthSq() < SPOT_RANGE_SQ))
        return nullptr;
    return lineOfSight(*player) ? player : nullptr;
}

bool cControllerSoldier::scanForTarget() {
    if (propaganda) {
        zWorld2Obj* found = nullptr;
        for (const zWeakRef& entry : sensor.objects) {
            cVorlashObject* object = castToVorlashObject(entry.get());
            if (!object || object->getTeam() != cVorlashObject::TEAM_ENEMY || !object->isUnit)
                continue;
            zWorld2Obj* root = object;
            while (root->getParent())
                root = root->getParent();
            if (castToVorlashObject(root)) {
                found = object;
                break;
            }
        }
        if (!found)
            return false;
        target = found;
        unseenTime = 0.0f;
    } else {
        zWorld2Obj* player = spotPlayer();
        if (!player)
            return false;
        target = player;
    }
    gunner.setTarget(target.get());
    go(&cControllerSoldier::stateAttack);
    return true;
}

bool cControllerSoldier::checkTargetLost() {
    if (target.get())
        return false;
    gunner.setTarget(nullptr);
    returnToRoutine();
    return true;
}

// Fire starts only with the gun at rest (not raising, firing or cooling) and
// the soldier facing its target, so that it never shoots sideways.
bool cControllerSoldier::checkAimStart() {
    const zWorld2Obj* aimed = target.get();
    if (!aimed || !weapon() || gunner.phase != cControllerSoldierGunner::PHASE_IDLE ||
        !isFacing(aimed->getPosition()))
        return false;
    go(&cControllerSoldier::stateFire);
    return true;
}

bool cControllerSoldier::isFacing(const zVec2f& point) const {
    const cSoldier* soldier = getSoldier();
    if (!soldier)
        return false;
    const float bearing = (point - soldier->getPosition()).angle();
    return std::fabs(wrapAngle(soldier->getAngle() - bearing)) < AIM_TOLERANCE;
}

void cControllerSoldier::faceTowards(const zVec2f& point) {
    driver.aiming = true;
    driver.aimPoint = point;
}

cControllerSoldier::State cControllerSoldier::currentOrPending() const {
    const State pending = stateMachine.getPendingState();
    return pending ? pending : stateMachine.getCurrentState();
}

void cControllerSoldier::takeTarget(zWorld2Obj* object) {
    target = object;
    gunner.setTarget(object);
}

void cControllerSoldier::returnToRoutine() {
    if (patrolPath.get())
        go(&cControllerSoldier::statePatrol);
    else
        go(&cControllerSoldier::stateIdle);
}

zVec2f cControllerSoldier::toTarget() const {
    const zWorld2Obj* aimed = target.get();
    const cSoldier* soldier = getSoldier();
    return aimed && soldier ? aimed->getPosition() - soldier->getPosition() : zVec2f();
}

// Where it walks to: the last walkable ground the target stood on, since a
// target over water or a wall lies where no path leads.
zVec2f cControllerSoldier::targetDestination() const {
    zWorld2Obj* aimed = target.get();
    if (const cVorlashObject* object = castToVorlashObject(aimed))
        return object->lastSafePosition;
    return aimed ? aimed->getPosition() : driver.destination;
}

void cControllerSoldier::debugDraw(zGfx2D& gfx) {
    driver.debugDraw(gfx);
    const cSoldier* soldier = getSoldier();
    if (!soldier)
        return;
    gfx.pushColour();
    gfx.pushTransform();
    gfx.colour = kDebugColour;
    gfx.translate(soldier->getPosition().x, soldier->getPosition().y);
    gfx.drawCircle(soldier->radius);
    gfx.popTransform();
    gfx.popColour();
}
