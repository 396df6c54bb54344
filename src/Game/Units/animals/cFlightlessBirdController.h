#pragma once
// The controller of birds that cannot fly (chickens): Forage (stand,
// stroll, keep to the flock, and walk bent away from a vehicle of the other
// side that comes near) until such a vehicle is within the threat range or
// an alarm reaches the bird, then Flee with hops until none is near.

#include "Game/Units/animals/cAnimalController.h"
#include "core/math/zMathUtil.h"

class cBird;

class cFlightlessBirdController : public cAnimalController {
    Z_DECLARE_CLASS(cFlightlessBirdController)
public:
    static constexpr float FLOCK_FACTOR = 1.0f;
    // Rests last 1 to 2 s.
    static constexpr float STAND_BASE = 1.0f;
    static constexpr float STAND_SPREAD = 1.0f;
    // Walks start within this of the facing, either way (45 degrees).
    static constexpr float WANDER_SPREAD = degreesAsRadians(45.0f);
    // Fleeing chickens run harder than sheep.
    static constexpr float FLEE_WEIGHT_RUNNING = 9.0f;
    // A hop's upward push, asked for in every update on the ground.
    static constexpr float HOP_LIFT = 30.0f;
    // Vehicles of the other side up to this far bend a walk away from them.
    static constexpr float BEND_RANGE = 6.0f;
    // The bend turns the facing by this much (45 degrees).
    static constexpr float BEND_ANGLE = degreesAsRadians(45.0f);

    cFlightlessBirdController();

    // In place of the base update.
    void onUpdate(zEventUpdate* event);

    int32_t stateForage(int32_t phase, int32_t argument);
    int32_t stateFlee(int32_t phase, int32_t argument);

    void onEnemyAlert(cEventEnemyAlert* event);

    cBird* getBird();

private:
    void bendWalk();

    zWeakRefT<cBird> m_bird;
};
