/*
 * Runs flying birds through the base state machine's Perch and FlyAway states. A perched bird that
 * spots an enemy vehicle inside the threat range takes off at once and alerts its neighbours, who
 * each take off after their own delay. In flight it keeps with its birds, heads away from the
 * alarm, beats its wings on a cycle and flags itself for deletion out of view.
 */
#include "Game/Units/animals/cFlyingBirdController.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/animals/cBird.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "Game/Units/cViewReach.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cFlyingBirdController, cAnimalController)
Z_REGISTER_CLASS(cFlyingBirdController, nullptr);

cFlyingBirdController::cFlyingBirdController()
    : cAnimalController(FLOCK_FACTOR, STAND_BASE + STAND_SPREAD * randomUnit()) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cFlyingBirdController, zEventUpdate>(this, &cFlyingBirdController::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cFlyingBirdController, cEventEnemyAlert>(this, &cFlyingBirdController::onEnemyAlert)));
    setStates(static_cast<State>(&cFlyingBirdController::statePerch),
              static_cast<State>(&cFlyingBirdController::stateFlyAway));
}

cBird* cFlyingBirdController::getBird() {
    if (!m_bird)
        m_bird = zDynamicCast<cBird>(getAnimal());
    return m_bird.get();
}

void cFlyingBirdController::onUpdate(zEventUpdate* event) { updateAnimal(event); }

void cFlyingBirdController::onEnemyAlert(cEventEnemyAlert* event) { receiveAlarm(*event); }

int32_t cFlyingBirdController::statePerch(int32_t phase, int32_t) {
    if (const cVehicleTD* vehicle = rest(phase, WANDER_SPREAD)) {
        stateMachine.setState(fleeState);
        // Only neighbours hear this alert; this bird switches straight to flight, with no alarm
        // delay and no alarm position of its own.
        raiseAlarm(*vehicle);
    }
    return 0;
}

void cFlyingBirdController::raiseAlarm(const cVehicleTD& vehicle) {
    cEventEnemyAlert alert(vehicle.getPosition(), turnedBy(zVec2f(0.0f, -1.0f), vehicle.getAngle()));
    sendToNeighbours(alert);
}

int32_t cFlyingBirdController::stateFlyAway(int32_t phase, int32_t) {
    cBird* bird = getBird();
    if (phase != cStatePhase::TICK || !bird)
        return 0;
    // With birds only, no threat term arises, so the sum holds just the flocking with other birds
    // and the bump push.
    zVec2f sum = steeringSum({RESTING_COHESION, FLEE_WEIGHT, false, true});
    // Away from where the alarm came from, when one came.
    const zVec2f away = bird->getPosition() - alarmPosition;
    if (alarmPosition.lengthSq() > 0.0f && away.lengthSq() > 0.0f)
        sum += away.normalised() * AWAY_WEIGHT;
    // E.g. the away term alone gives 0.25 × 10 = 2.5 in the desired velocity.
    applyMove(sum * FLIGHT_SPEED);

    const zWorld2Layer* layer = getLayer();
    const int32_t frame = layer ? layer->getUpdateCount() % WING_BEAT_FRAMES : 0;
    // While grounded the phase follows the current frame, so in the air a beat comes every 30
    // layer updates: a bird last on the ground at a count of 7 beats again at 37, 67 and so on.
    if (frame == m_flapPhase || bird->isOnGround())
        bird->lift += WING_LIFT;
    if (bird->isOnGround())
        m_flapPhase = frame;
    if (!isWithinView(layer, bird->getPosition(), GONE_MARGIN))
        bird->deleteFlag = true;
    return 0;
}
