/*
 * Controls a stand-alone fixed gun through a scan/track state machine and an embedded gunner.
 * World initialisation takes the gun from the owning world object, gives the gunner that gun and
 * the gun's parent as its carrier, and starts scanning. Each update stores the time step and runs
 * the gunner before ticking the state, so the state reads this update's targetSeen. Scan, track,
 * enemy and alert events all change the target through takeTarget, which keeps the target, the
 * state and the gunner in step.
 */
#include "Game/Units/guns/cControllerFixedGun.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/guns/cFixedGun.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"

Z_DEFINE_CLASS(cControllerVehicleFixedGun, cBaddyController)
Z_REGISTER_CLASS(cControllerVehicleFixedGun, nullptr);

cControllerVehicleFixedGun::cControllerVehicleFixedGun() : m_stateMachine(this) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cControllerVehicleFixedGun, zEventUpdate>(this, &cControllerVehicleFixedGun::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cControllerVehicleFixedGun, cEventSetEnemy>(
        this, &cControllerVehicleFixedGun::onSetEnemy)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cControllerVehicleFixedGun, cEventAlertToEnemy>(
        this, &cControllerVehicleFixedGun::onAlertToEnemy)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cControllerVehicleFixedGun, zEventWorldInitialise>(
        this, &cControllerVehicleFixedGun::onWorldInitialise)));
}

void cControllerVehicleFixedGun::onWorldInitialise(zEventWorldInitialise*) {
    zWorld2Obj* owner = getWorldObj();
    // The cast gives null when the owner is not a cFixedGun; the gunner then has no gun or
    // carrier, and the update skips it.
    m_gun = zDynamicCast<cFixedGun>(owner);
    m_stateMachine.setState(&cControllerVehicleFixedGun::stateScan);
    gunner.gun = m_gun.get();
    gunner.vehicle = m_gun.get() ? castToVorlashObject(m_gun->getParent()) : nullptr;
}

void cControllerVehicleFixedGun::onUpdate(zEventUpdate* event) {
    m_dt = event->timeStep;
    if (m_gun.get())
        gunner.update(m_dt);
    m_stateMachine.update();
}

void cControllerVehicleFixedGun::takeTarget(zWorld2Obj* object) {
    target = object;
    m_stateMachine.setState(object ? &cControllerVehicleFixedGun::stateTrack : &cControllerVehicleFixedGun::stateScan);
    gunner.setTarget(object);
}

void cControllerVehicleFixedGun::onSetEnemy(cEventSetEnemy* event) {
    if (event->enemy != target.get())
        takeTarget(event->enemy);
}

void cControllerVehicleFixedGun::onAlertToEnemy(cEventAlertToEnemy* event) {
    // An alert only fills an empty target; it never replaces one already held.
    if (!target.get() && event->source)
        takeTarget(event->source);
}

int32_t cControllerVehicleFixedGun::stateScan(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK || !isStaggerFrame())
        return 0;
    cVorlashObject* player = findPlayerTank();
    if (player && gunner.canSee(player))
        takeTarget(player);
    return 0;
}

int32_t cControllerVehicleFixedGun::stateTrack(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        m_unseenTime = 0.0f;
    if (phase != cStatePhase::TICK)
        return 0;
    // Example: a target unseen for three updates of 0.1 s gives 0.3 s, and one update with the
    // target seen resets the time to 0.
    m_unseenTime = gunner.targetSeen ? 0.0f : m_unseenTime + m_dt;
    // A target gone or unseen too long: scan again.
    if (!target.get() || m_unseenTime >= LOSE_TIME)
        takeTarget(nullptr);
    return 0;
}
