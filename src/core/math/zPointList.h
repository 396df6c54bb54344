#pragma once
// In-place operations on lists of points.

#include "core/math/zVec2f.h"

#include <vector>

void offsetPoints(std::vector<zVec2f>& points, const zVec2f& offset);
// Component-wise.
void scalePoints(std::vector<zVec2f>& points, const zVec2f& scale);
// About the origin.
void rotatePoints(std::vector<zVec2f>& points, float angle);
