#pragma once
// Float, angle and integer helpers shared by the math types.

#include <cstdint>

constexpr float Z_PI = 3.1415927f;
constexpr float Z_TWO_PI = 6.2831855f;
constexpr float Z_HALF_PI = 1.5707964f;
constexpr float Z_DEGREES_TO_RADIANS = 0.017453293f;
constexpr float Z_RADIANS_TO_DEGREES = 57.29578f;

// An angle given in degrees, in radians: for named angle constants.
constexpr float degreesAsRadians(float degrees) { return degrees * Z_DEGREES_TO_RADIANS; }

inline float minFloat(float a, float b) { return a < b ? a : b; }
inline float maxFloat(float a, float b) { return a > b ? a : b; }

// max when value > max, else min when value < min, else value.
inline float clampFloat(float value, float min, float max) {
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

float roundHalfAway(float x);
float degreesToRadians(float degrees);
// Maps radians into [-pi, pi].
float wrapAngle(float angle);
// The value itself when a power of two, else the next larger one; 0, and
// values above 2^31, give 0.
uint32_t nextPowerOfTwo(uint32_t value);

// Truncates toward zero, saturating at the int range; NaN gives 0.
int truncateToInt(double value);

// The value held to the int32_t range.
inline int32_t saturateToInt32(int64_t value) {
    return value > INT32_MAX ? INT32_MAX : (value < INT32_MIN ? INT32_MIN : (int32_t)value);
}
