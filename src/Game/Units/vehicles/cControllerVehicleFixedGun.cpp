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

cControllerVehicleFixedGun::cControllerVehicleFixedGun() : stateMachine(this) {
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
    gun = zDynamicCast<cFixedGun>(owner);
    stateMachine.setState(&cControllerVehicleFixedGun::stateScan);
    gunner.gun = gun.get();
    gunner.vehicle = gun.get() ? castToVorlashObject(gun->getParent()) : nullptr;
}

void cControllerVehicleFixedGun::onUpdate(zEventUpdate* event) {
    m_dt = event->timeStep;
    if (gun.get())
        gunner.update(m_dt);
    stateMachine.update();
}

void cControllerVehicleFixedGun::takeTarget(zWorld2Obj* object) {
    target = object;
    stateMachine.setState(object ? &cControllerVehicleFixedGun::stateTrack : &cControllerVehicleFixedGun::stateScan);
    gunner.setTarget(object);
}

void cControllerVehicleFixedGun::onSetEnemy(cEventSetEnemy* event) {
    if (event->enemy != target.get())
        takeTarget(event->enemy);
}

void cControllerVehicleFixedGun::onAlertToEnemy(cEventAlertToEnemy* event) {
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
        unseenTime = 0.0f;
    if (phase != cStatePhase::TICK)
        return 0;
    unseenTime = gunner.targetSeen ? 0.0f : unseenTime + m_dt;
    // A target gone or unseen too long: scan again.
    if (!target.get() || unseenTime >= LOSE_TIME)
        takeTarget(nullptr);
    return 0;
}
