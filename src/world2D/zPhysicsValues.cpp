#include "world2D/zPhysicsValues.h"

#include "core/zLog.h"

#include <cmath>

bool isFiniteValue(float value) {
    return std::isfinite(value);
}

bool isFiniteVector(const zVec2f& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool acceptFinite(const char* call, std::initializer_list<float> values) {
    for (float value : values)
        if (!std::isfinite(value)) {
            logError("%s: non-finite value refused", call);
            return false;
        }
    return true;
}

bool acceptFiniteNonNegative(const char* call, std::initializer_list<float> values) {
    if (!acceptFinite(call, values))
        return false;
    for (float value : values)
        if (value < 0.0f) {
            logError("%s: negative value refused", call);
            return false;
        }
    return true;
}

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTurn = 2.0f * kPi;
// Below this many radians the whole turns times a turn are exact in double
// (fewer than 2^24 turns of a 24-bit turn).
constexpr float kExactTurnsLimit = 1.0e6f;

} // namespace

float wrappedB2Angle(float angle) {
    if (angle > -kPi && angle <= kPi)
        return angle;
    // The angle less the nearest whole turns, in double: exact, and a float
    // (a multiple of 2^-22 below 4). It is the remainder whenever it lies
    // strictly inside half a turn, since a count one turn off lands outside.
    if (std::fabs(angle) < kExactTurnsLimit) {
        const double turns = std::nearbyint((double)angle / (double)kTurn);
        const double wrapped = (double)angle - turns * (double)kTurn;
        // A zero remainder keeps the angle's sign, as std::remainder's does.
        if (wrapped == 0.0)
            return std::copysign(0.0f, angle);
        if (std::fabs(wrapped) < (double)kPi)
            return (float)wrapped;
    }
    const float wrapped = std::remainder(angle, kTurn);
    return wrapped <= -kPi ? wrapped + kTurn : wrapped;
}
