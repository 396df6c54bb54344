#pragma once
// The game objects near an owner: a snapshot of those whose shapes overlap
// the square of half-size radius around it, refreshed on demand. The list
// holds weak references; entries of objects that died read null and every
// reader skips them. Embedded by controllers and the player's rocket.

#include "core/zObject.h"

#include <vector>

class zWorld2Obj;

struct cNearbySensor {
    static constexpr float DEFAULT_RADIUS = 10.0f;

    // Rebuilds the list: every game object but the owner, once each, in query order.
    void refresh();

    float radius = DEFAULT_RADIUS;
    std::vector<zWeakRef> objects;
    zWorld2Obj* owner = nullptr;
};
