/*
 * Runs chickens through the base state machine's Forage and Flee states. Forage adds to the base
 * rest a bend of the walk away from enemy vehicles between the threat and bend ranges. Flee steers
 * with a heavier flee weight and asks for a hop in each update on the ground.
 */
#include "Game/Units/animals/cFlightlessBirdController.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/animals/cBird.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

#include <cmath>

Z_DEFINE_CLASS(cFlightlessBirdController, cAnimalController)
Z_REGISTER_CLASS(cFlightlessBirdController, nullptr);

cFlightlessBirdController::cFlightlessBirdController()
    : cAnimalController(FLOCK_FACTOR, STAND_BASE + STAND_SPREAD * randomUnit()) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cFlightlessBirdController, zEventUpdate>(this, &cFlightlessBirdController::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cFlightlessBirdController, cEventEnemyAlert>(
        this, &cFlightlessBirdController::onEnemyAlert)));
    setStates(static_cast<State>(&cFlightlessBirdController::stateForage),
              static_cast<State>(&cFlightlessBirdController::stateFlee));
}

cBird* cFlightlessBirdController::getBird() {
    if (!m_bird)
        m_bird = zDynamicCast<cBird>(getAnimal());
    return m_bird.get();
}

void cFlightlessBirdController::onUpdate(zEventUpdate* event) { updateAnimal(event); }

void cFlightlessBirdController::onEnemyAlert(cEventEnemyAlert* event) { receiveAlarm(*event); }

int32_t cFlightlessBirdController::stateForage(int32_t phase, int32_t) {
    if (rest(phase, WANDER_SPREAD))
        stateMachine.setState(fleeState);
    // Runs after rest has applied its move, so the wander set here steers from the next tick; rest
    // picks a new wander only while it is zero, so this one lasts the rest of the walk.
    if (phase == cStatePhase::TICK)
        bendWalk();
    return 0;
}

void cFlightlessBirdController::bendWalk() {
    float distance = 0.0f;
    const cVehicleTD* vehicle = nearestEnemyVehicle(BEND_RANGE, &distance);
    // Nearer than the threat range the bird flees instead, which also keeps the away vector below
    // from being zero.
    if (!vehicle || distance < THREAT_RANGE || !isWalking())
        return;
    const cAnimal* bird = getAnimal();
    const zVec2f away = (bird->getPosition() - vehicle->getPosition()).normalised();
    const zVec2f facing = turnedBy(zVec2f(0.0f, -1.0f), bird->getAngle());
    // Within 45 degrees of the facing (dot at least about 0.707) it walks straight away; e.g.
    // facing (0,−1) and away (1,0) give dot 0 and side 1, so the facing turns by +BEND_ANGLE.
    if (facing.dot(away) >= std::cos(BEND_ANGLE)) {
        wander = away;
        return;
    }
    // Turned toward the side the way away lies on.
    const float side = facing.x * away.y - facing.y * away.x;
    wander = turnedBy(facing, side >= 0.0f ? BEND_ANGLE : -BEND_ANGLE);
}

int32_t cFlightlessBirdController::stateFlee(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    if (!fleeFromThreats(FLEE_WEIGHT_RUNNING))
        stateMachine.setState(restState);
    cBird* bird = getBird();
    // Added only on the ground, so with mass 1 and a 0.02 s step each hop is one push of (30 −
    // 9.81) × 0.02 ≈ 0.40 upward.
    if (bird && bird->isOnGround())
        bird->lift += HOP_LIFT;
    return 0;
}
