#pragma once
// A sensor zone ("Zone - Sensor"): an invisible polygon that tells its own
// handlers, and so its script, when the player's tank or a convoy enters or
// leaves it. The level layer owns it.

#include "Game/Base/objects/cVorlashObject.h"

class cGlaElementZone;
class zEventContact2;

class cSensorZone : public cVorlashObject {
    Z_DECLARE_CLASS(cSensorZone)
public:
    // With a script component when the element's "Script" names a script.
    explicit cSensorZone(const cGlaElementZone& element);

private:
    void onContact(zEventContact2* event);
};
