#pragma once
// The friendly planes the goody powers launch, each built from the named
// plane definition with its pilot: a transport flying to a drop point, or a
// bomber flying a run on a heading. The power places the plane and adds it
// to its layer; the enemy's troop transport ("TroopDrop") drops commandos
// from its item bays. The seam is there for tests only: a maker a test puts
// in it takes the request instead, so that the test can watch it; the game
// never fills it.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <functional>

class zWorld2Layer;
class zWorld2Obj;

struct cGoodyPlaneTestSeam {
    // The layer is the one the plane will join.
    std::function<zWorld2Obj*(zWorld2Layer& layer, const zString& model, const zVec2f& dropPoint)> transport;
    std::function<zWorld2Obj*(zWorld2Layer& layer, const zString& model, float heading)> bomber;
    // An enemy transport of the "TroopDrop" definition flying through the
    // drop point, its item bays dropping commandos of the soldier type.
    std::function<zWorld2Obj*(zWorld2Layer& layer, const zVec2f& dropPoint, int32_t soldierType)> troopCarrier;
};

cGoodyPlaneTestSeam& goodyPlaneTestSeam();

// None when the level has no definition of that name.
zWorld2Obj* createTransportPlane(zWorld2Layer& layer, const zString& model, const zVec2f& dropPoint);
zWorld2Obj* createBomberPlane(zWorld2Layer& layer, const zString& model, float heading);
zWorld2Obj* createTroopPlane(zWorld2Layer& layer, const zVec2f& dropPoint, int32_t soldierType);
