#pragma once
// The objects of a class on a layer as the game sees them: an object deleted
// this frame stays on the layer until the frame's end, but is gone for the
// game, so it is skipped.

#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <vector>

namespace gametest {

template <typename T>
std::vector<T*> liveObjectsOf(zWorld2Layer& layer) {
    std::vector<zWorld2Obj*> found;
    layer.getObjectsOfClass(T::getStaticClass(), found);
    std::vector<T*> live;
    for (zWorld2Obj* object : found)
        if (!object->isDeleted())
            live.push_back(static_cast<T*>(object));
    return live;
}

} // namespace gametest
