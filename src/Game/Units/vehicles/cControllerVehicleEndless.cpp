/*
 * Drives an enemy vehicle that hunts the player without needing to see it. After world
 * initialisation it binds and enters the hunt state. On each tick that state looks for the player
 * tank and, once it finds it, gives it to both the controller and the gunner and moves to the
 * chase state. Only world initialisation has its own handler; update, contact, deletion and
 * initial-target events go to the shared base-class handlers, and falling back returns to the
 * hunt.
 */
#include "Game/Units/vehicles/cVehicleControllers.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zEventContact2.h"

#include <limits>

Z_DEFINE_CLASS(cControllerVehicleEndless, cBaddyController)
Z_REGISTER_CLASS(cControllerVehicleEndless, nullptr);

namespace {

// Binds a handler to the base class type, so that the base's member functions can be registered on
// this object directly.
template <typename Event>
using SharedHandler = zEventHandlerT<cVehicleControllerBase, Event>;

} // namespace

cControllerVehicleEndless::cControllerVehicleEndless() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cControllerVehicleEndless, zEventWorldInitialise>(
        this, &cControllerVehicleEndless::onWorldInitialise)));
    registerEventHandler(addEventHandler(new SharedHandler<zEventUpdate>(this, &cVehicleControllerBase::onUpdate)));
    registerEventHandler(addEventHandler(new SharedHandler<zEventContact2>(this, &cVehicleControllerBase::onContact)));
    registerEventHandler(
        addEventHandler(new SharedHandler<zEventObjectDeleted>(this, &cVehicleControllerBase::onObjectDeleted)));
    registerEventHandler(
        addEventHandler(new SharedHandler<cEventSetInitialTarget>(this, &cVehicleControllerBase::onSetInitialTarget)));
}

void cControllerVehicleEndless::onWorldInitialise(zEventWorldInitialise*) {
    bind();
    go(&cControllerVehicleEndless::stateHunt);
}

void cControllerVehicleEndless::fallBack() { go(&cControllerVehicleEndless::stateHunt); }

// Infinity compares greater than any finite time, so a finite unseen time never reaches this
// limit.
float cControllerVehicleEndless::unseenLimit() const { return std::numeric_limits<float>::infinity(); }

int32_t cControllerVehicleEndless::stateHunt(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    // The player is taken without a sight test; the unseen time runs on.
    if (cVorlashObject* player = findPlayerTank()) {
        target = player;
        gunner.setTarget(player);
        go(&cControllerVehicleEndless::stateChase);
    }
    return 0;
}
