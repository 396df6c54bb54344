#pragma once
// Whether a point lies within a margin of what the layer's camera shows:
// inside the camera's visible box grown by the margin on every side. With
// no camera nothing is in view.

#include "core/math/zVec2f.h"

class zWorld2Layer;

bool isWithinView(const zWorld2Layer* layer, const zVec2f& point, float margin);
