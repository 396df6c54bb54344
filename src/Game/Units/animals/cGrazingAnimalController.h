#pragma once
// The controller of grazing animals (sheep): Graze (stand, stroll, keep to
// the flock) until a vehicle of the other side comes within the threat
// range, then Flee until none is.

#include "Game/Units/animals/cAnimalController.h"
#include "core/math/zMathUtil.h"

class cGrazingAnimalController : public cAnimalController {
    Z_DECLARE_CLASS(cGrazingAnimalController)
public:
    static constexpr float FLOCK_FACTOR = 0.1f;
    // Rests last 4 to 6 s.
    static constexpr float STAND_BASE = 4.0f;
    static constexpr float STAND_SPREAD = 2.0f;
    // Walks start within this of the facing, either way (45 degrees).
    static constexpr float WANDER_SPREAD = degreesAsRadians(45.0f);

    cGrazingAnimalController();

    // In place of the base update.
    void onUpdate(zEventUpdate* event);

    int32_t stateGraze(int32_t phase, int32_t argument);
    int32_t stateFlee(int32_t phase, int32_t argument);
};
