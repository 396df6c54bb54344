#pragma once
// Delivery planes (air strikes, supply and commando drops) with their pilot.

#include "core/zString.h"

class cPlane;
class cPlanePickupController;

// A plane of the named definition of the level's object definitions, at
// angle 0 and not yet placed, flown by the pilot; none, with one log line,
// when the level has no such definition (the pilot is then deleted).
cPlane* createDeliveryPlane(const zString& definitionName, cPlanePickupController* pilot);
