#pragma once
// One on-screen stick: the area where a new touch takes it, the touch that
// holds it, its centre and its value.

#include "Game/UI/hud/cCircleRenderable.h"
#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>

struct cTouchStick {
    // Where a new touch takes the stick; edges inside.
    zAABB2f area;
    // The pointer (0 to 7) that holds the stick, -1 for none.
    int32_t touch = -1;
    zVec2f centre;
    // The value when its touch last ended.
    zVec2f previousValue;
    // Length 0 to 1.
    zVec2f value;
    // Made at world initialisation; owned by the layer.
    zWeakRefT<cCircleRenderable> circle;
    // True in the update in which the stick was taken or let go.
    bool changed = false;
};
