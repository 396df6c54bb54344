/*
 * Provides rounding, angle wrapping, power-of-two and saturating conversion helpers.
 */
#include "core/math/zMathUtil.h"

#include <climits>
#include <cmath>

float roundHalfAway(float x) {
    // 2.5 gives floor(3.0) = 3 and -2.5 gives ceil(-3.0) = -3, so halves move away from zero.
    if (x > 0)
        return (float)std::floor(x + 0.5);
    return (float)std::ceil(x - 0.5);
}

float degreesToRadians(float degrees) {
    return (float)((double)degrees * (double)Z_PI / 180.0);
}

float wrapAngle(float angle) {
    // fmod runs only beyond a full turn, and then one shift finishes the wrap. Example: 4 becomes
    // 4 - 2pi, about -2.28.
    if (angle > Z_TWO_PI || angle < -Z_TWO_PI)
        angle = std::fmod(angle, Z_TWO_PI);
    if (angle > Z_PI)
        angle -= Z_TWO_PI;
    else if (angle < -Z_PI)
        angle += Z_TWO_PI;
    return angle;
}

uint32_t nextPowerOfTwo(uint32_t value) {
    // 0 wraps to all ones and back to 0.
    value--;
    // Copies the highest set bit into every lower bit. Example: 5 becomes 4, then 7, and adding 1
    // gives 8.
    value |= value >> 1;
    value |= value >> 2;
    value |= value >> 4;
    value |= value >> 8;
    value |= value >> 16;
    return value + 1;
}

int truncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= (double)INT_MAX)
        return INT_MAX;
    if (value <= (double)INT_MIN)
        return INT_MIN;
    return (int)value;
}
