#pragma once
// The game objects near an owner: a snapshot of those whose shapes overlap
// the square of half-size radius around it, refreshed on demand. The list
// holds weak references; entries of objects that died read null and every
// reader skips them. Embedded by controllers and the player's rocket.

#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <vector>

class cVorlashObject;
class zWorld2Obj;

struct cNearbySensor {
    static constexpr float DEFAULT_RADIUS = 10.0f;

    // Rebuilds the list: every game object but the owner, once each, in query order.
    void refresh();

    // Calls visit(other, apart) for each listed object still alive that has a
    // size (a radius above 0), with its offset from the point: the walk that
    // steering's avoidance and braking both make.
    template <typename Visit>
    void forEachSized(const zVec2f& from, Visit&& visit) const {
        for (const zWeakRef& entry : objects) {
            zVec2f apart;
            if (const cVorlashObject* other = sizedAt(entry, from, apart))
                visit(*other, apart);
        }
    }

    float radius = DEFAULT_RADIUS;
    std::vector<zWeakRef> objects;
    zWorld2Obj* owner = nullptr;

private:
    // The entry's object when it lives and has a size, with its offset from the point.
    static const cVorlashObject* sizedAt(const zWeakRef& entry, const zVec2f& from, zVec2f& apart);
};
