#pragma once
// Where planes come from: the level's "Plane - Def" definitions made into
// enemy planes with their AI, and delivery planes (air strikes, supply and
// commando drops) with their pilot.

#include "core/zString.h"

class cPlane;
class cPlanePickupController;

// Installs the maker of "Plane - Def" definitions for createBaddyFromDef:
// the plane on the team at the place, with a cBaddyControllerPlane.
void installPlaneMaker();

// A plane of the named definition of the level's object definitions, at
// angle 0 and not yet placed, flown by the pilot; none, with one log line,
// when the level has no such definition (the pilot is then deleted).
cPlane* createDeliveryPlane(const zString& definitionName, cPlanePickupController* pilot);
