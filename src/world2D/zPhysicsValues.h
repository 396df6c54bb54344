#pragma once
// Checks of the numbers the physics layer hands Box2D. The Box2D build in
// use asserts (and so aborts the program) on non-finite positions,
// velocities, dampings and on rays without length, and a non-finite value
// that slips past its asserts turns every body it touches into NaN: each
// entry point refuses such values here, with a log line naming the call.

#include "core/math/zVec2f.h"

#include <initializer_list>

bool isFiniteValue(float value);
bool isFiniteVector(const zVec2f& v);
// False, after a log line "<call>: non-finite value refused", when any of
// the values is not finite.
bool acceptFinite(const char* call, std::initializer_list<float> values);
// The same for values that must also not be negative ("negative value refused").
bool acceptFiniteNonNegative(const char* call, std::initializer_list<float> values);

// Box2D's angle (it counts whole turns) brought into (-pi, pi], as the angle
// of its rotation would be read back: exactly the float remainder of a turn
// (std::remainder), without its cost for the usual angles.
float wrappedB2Angle(float angle);
