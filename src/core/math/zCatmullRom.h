#pragma once
// Catmull-Rom interpolation through four control values: p1 at t = 0, p2 at t = 1.

#include "core/math/zVec2f.h"

float catmullRom(float p0, float p1, float p2, float p3, float t);
void catmullRomPoint(const zVec2f& p0, const zVec2f& p1, const zVec2f& p2, const zVec2f& p3,
                     zVec2f& out, float t);
