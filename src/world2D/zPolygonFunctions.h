#pragma once
// Tests over polygon outlines given as point lists.

#include "core/math/zVec2f.h"

#include <vector>

// True as soon as the corner cross products (p[i+1] - p[i]) x (p[i+2] - p[i+1]),
// indices wrapping, have shown both a negative and a non-negative value;
// false for an empty list and for outlines that turn one way throughout.
bool isConcavePolygon(const std::vector<zVec2f>& points);
