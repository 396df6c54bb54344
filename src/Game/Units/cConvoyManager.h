#pragma once
// A column of enemy vehicles travelling along a level path in formation.
// What its vehicles' controllers read of it: whether a vehicle may break
// away to chase a target.

#include "Game/Base/cVorlashObject.h"

class cConvoyManager : public cVorlashObject {
    Z_DECLARE_CLASS(cConvoyManager)
public:
    cConvoyManager() = default;

    bool allowBreakup = false;
};
