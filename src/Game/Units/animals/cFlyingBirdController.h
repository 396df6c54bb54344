#pragma once
// The controller of birds that fly: Perch (stand, stroll, keep to the
// flock) until a vehicle of the other side comes within the threat range
// (the bird raises the alarm to its neighbours) or an alarm reaches it, then
// FlyAway: beat the wings, keep with the other birds, head away from the
// alarm, and be gone once well out of view. A bird that flew never returns.

#include "Game/Units/animals/cAnimalController.h"
#include "core/math/zMathUtil.h"

class cBird;

class cFlyingBirdController : public cAnimalController {
    Z_DECLARE_CLASS(cFlyingBirdController)
public:
    static constexpr float FLOCK_FACTOR = 0.8f;
    // Rests last 1 to 2 s.
    static constexpr float STAND_BASE = 1.0f;
    static constexpr float STAND_SPREAD = 1.0f;
    // Walks start within this of the facing, either way (90 degrees).
    static constexpr float WANDER_SPREAD = Z_HALF_PI;
    // Flight: the share of the way away from the alarm, and the speed factor.
    static constexpr float AWAY_WEIGHT = 0.25f;
    static constexpr float FLIGHT_SPEED = 10.0f;
    // A wing beat's upward push, once every this many layer updates and on the ground.
    static constexpr float WING_LIFT = 40.0f;
    static constexpr int32_t WING_BEAT_FRAMES = 30;
    // Gone once this far outside the view.
    static constexpr float GONE_MARGIN = 6.0f;

    cFlyingBirdController();

    // In place of the base update.
    void onUpdate(zEventUpdate* event);

    int32_t statePerch(int32_t phase, int32_t argument);
    int32_t stateFlyAway(int32_t phase, int32_t argument);

    void onEnemyAlert(cEventEnemyAlert* event);

    cBird* getBird();

private:
    // Every neighbour hears of the vehicle.
    void raiseAlarm(const cVehicleTD& vehicle);

    zWeakRefT<cBird> m_bird;

    int32_t m_flapPhase = 0;
};
