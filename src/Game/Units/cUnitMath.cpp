#include "Game/Units/cUnitMath.h"

#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831855f;

} // namespace

float wrapAnglePositive(float angle) {
    if (angle > kTwoPi)
        return std::fmod(angle, kTwoPi);
    if (angle < 0.0f)
        return std::fmod(angle, kTwoPi) + kTwoPi;
    return angle;
}
