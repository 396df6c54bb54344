/*
 * Brings an angle in radians into [0, 2 pi] with fmod: -0.5 becomes about 5.78.
 */
#include "Game/Units/cUnitMath.h"

#include "core/math/zMathUtil.h"

#include <cmath>

float wrapAnglePositive(float angle) {
    if (angle > Z_TWO_PI)
        return std::fmod(angle, Z_TWO_PI);
    if (angle < 0.0f)
        return std::fmod(angle, Z_TWO_PI) + Z_TWO_PI;
    return angle;
}
