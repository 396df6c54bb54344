#pragma once
// The friendly planes the goody powers launch, each built from the named
// plane definition with its pilot: a transport flying to a drop point, or a
// bomber flying a run on a heading. The power places the plane and adds it
// to its layer. Until the planes are built the makers here stand in: a
// transport's canister comes down at its drop point at once, and a bomber
// run makes nothing (one line per run). Tests install makers of their own.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <functional>

class zWorld2Layer;
class zWorld2Obj;

struct cGoodyPlaneMakers {
    // The layer is the one the plane will join.
    std::function<zWorld2Obj*(zWorld2Layer& layer, const zString& model, const zVec2f& dropPoint)> transport;
    std::function<zWorld2Obj*(zWorld2Layer& layer, const zString& model, float heading)> bomber;
};

cGoodyPlaneMakers& getGoodyPlaneMakers();

zWorld2Obj* createTransportPlane(zWorld2Layer& layer, const zString& model, const zVec2f& dropPoint);
zWorld2Obj* createBomberPlane(zWorld2Layer& layer, const zString& model, float heading);
