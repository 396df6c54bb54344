/*
 * Each maker hands the request to the test seam's maker when one is set; otherwise it builds the
 * plane with createDeliveryPlane and a cPlanePickupController. The layer reaches only the seam's
 * makers.
 */
#include "Game/Units/planes/cGoodyPlanes.h"

#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlaneMakers.h"
#include "Game/Units/planes/cPlanePickupController.h"
#include "Game/Units/cUnitTestSeam.h"
#include "world2D/zWorld2Layer.h"

// A function-local static, so every caller shares one seam, built on first use.
cGoodyPlaneTestSeam& goodyPlaneTestSeam() {
    static cGoodyPlaneTestSeam s_makers;
    return s_makers;
}

zWorld2Obj* createTransportPlane(zWorld2Layer& layer, const zString& model, const zVec2f& dropPoint) {
    if (goodyPlaneTestSeam().transport)
        return goodyPlaneTestSeam().transport(layer, model, dropPoint);
    return createDeliveryPlane(model, new cPlanePickupController(dropPoint));
}

zWorld2Obj* createBomberPlane(zWorld2Layer& layer, const zString& model, float heading) {
    if (goodyPlaneTestSeam().bomber)
        return goodyPlaneTestSeam().bomber(layer, model, heading);
    return createDeliveryPlane(model, new cPlanePickupController(heading));
}

zWorld2Obj* createTroopPlane(zWorld2Layer& layer, const zVec2f& dropPoint, int32_t soldierType) {
    if (goodyPlaneTestSeam().troopCarrier)
        return goodyPlaneTestSeam().troopCarrier(layer, dropPoint, soldierType);
    // The troop plane always uses the "TroopDrop" definition. The commando type is set only when a
    // plane was built, so a failed build returns null untouched.
    cPlane* plane = createDeliveryPlane(u"TroopDrop", new cPlanePickupController(dropPoint));
    if (plane)
        plane->setCommandoType(soldierType);
    return plane;
}
