/*
 * Builds planes from level definitions. installPlaneMaker registers a maker for
 * BADDY_TEMPLATE_PLANE that makes a placed plane on its team with a cBaddyControllerPlane.
 * createDeliveryPlane makes an unplaced plane from the level's object set and attaches the given
 * pilot.
 */
#include "Game/Units/cPlaneMakers.h"

#include "Game/Base/cBaddyFactory.h"
#include "Game/Base/cLevelResources.h"
#include "Game/Units/cBaddyControllerPlane.h"
#include "Game/Units/cPlane.h"
#include "Game/Units/cPlanePickupController.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"

#include <memory>

void installPlaneMaker() {
    installBaddyMaker(BADDY_TEMPLATE_PLANE,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* plane = new cPlane(definition, angle);
                          plane->setTeam(team);
                          plane->setTransform(position, angle);
                          plane->addComponent(new cBaddyControllerPlane());
                          return static_cast<cVorlashObject*>(plane);
                      });
}

cPlane* createDeliveryPlane(const zString& definitionName, cPlanePickupController* pilot) {
    // The pilot is owned from here on, so it is deleted on the early return and handed to the
    // plane only once the plane exists.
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
