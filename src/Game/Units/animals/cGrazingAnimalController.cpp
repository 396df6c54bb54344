/*
 * Runs grazing animals through Graze, which is the base rest, and Flee, which is the base threat
 * steering with the base flee weight. No alert handler is registered, so only an enemy vehicle
 * inside the threat range starts a flight.
 */
#include "Game/Units/animals/cGrazingAnimalController.h"

#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

Z_DEFINE_CLASS(cGrazingAnimalController, cAnimalController)
Z_REGISTER_CLASS(cGrazingAnimalController, nullptr);

cGrazingAnimalController::cGrazingAnimalController()
    : cAnimalController(FLOCK_FACTOR, STAND_BASE + STAND_SPREAD * randomUnit()) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cGrazingAnimalController, zEventUpdate>(this, &cGrazingAnimalController::onUpdate)));
    setStates(static_cast<State>(&cGrazingAnimalController::stateGraze),
              static_cast<State>(&cGrazingAnimalController::stateFlee));
}

void cGrazingAnimalController::onUpdate(zEventUpdate* event) { updateAnimal(event); }

int32_t cGrazingAnimalController::stateGraze(int32_t phase, int32_t) {
    if (rest(phase, WANDER_SPREAD))
        stateMachine.setState(fleeState);
    return 0;
}

int32_t cGrazingAnimalController::stateFlee(int32_t phase, int32_t) {
    // Entry and exit use the same threat range, so the flight ends as soon as no enemy vehicle is
    // closer than it.
    if (phase == cStatePhase::TICK && !fleeFromThreats(FLEE_WEIGHT))
        stateMachine.setState(restState);
    return 0;
}
