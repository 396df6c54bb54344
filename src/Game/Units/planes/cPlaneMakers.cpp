/*
 * Builds a delivery plane from the level's object definitions and gives it its pilot.
 */
#include "Game/Units/planes/cPlaneMakers.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlanePickupController.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"

#include <memory>

cPlane* createDeliveryPlane(const zString& definitionName, cPlanePickupController* pilot) {
    // Held so the pilot is deleted on the early return; released only when the plane takes it as a
    // component.
    std::unique_ptr<cPlanePickupController> held(pilot);
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    cGlaScene* definition = definitions ? definitions->findScene(definitionName) : nullptr;
    if (!definition) {
        logPrintf(u"WARNING: Missing plane definition [%s]; no plane is sent", definitionName.c_str());
        return nullptr;
    }
    auto* plane = new cPlane(definition, 0.0f);
    plane->addComponent(held.release());
    return plane;
}
