/*
 * Finds the object's mover controller, adding one when it has none, so repeated calls share the
 * same component.
 */
#include "Game/Level/cPropMover.h"

#include "Game/Units/cMoverController.h"
#include "world2D/zWorld2Obj.h"

cMoverController& propMoverOf(zWorld2Obj& object) {
    if (zComponent* found = object.findComponent(cMoverController::getStaticClass()))
        return *static_cast<cMoverController*>(found);
    auto* mover = new cMoverController();
    object.addComponent(mover);
    return *mover;
}
