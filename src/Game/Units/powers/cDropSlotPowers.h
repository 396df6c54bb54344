#pragma once
// The drop-slot powers the HUD places for the player: a dropped bomb or
// bunker buster (cDropItemPower), an air strike or supply drop plane
// (cGoodyPlaneAttack), the multi boost (cMultiPower). The HUD drives a
// power through cPlacedPower. The calls below make the powers. The seam is
// there for tests only: a maker a test puts in it takes the request instead,
// so that the test can watch it; the game never fills it.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <functional>

class cPlayerTank;
class zWorld2Obj;

// What the HUD reads and calls on a power while the player places it.
class cPlacedPower {
public:
    virtual ~cPlacedPower() = default;
    // The power's world object: the HUD places it, adds it to the game layer
    // and deletes it while no layer holds it.
    virtual zWorld2Obj& getPowerObject() = 0;
    virtual int32_t getPowerType() const = 0;
    // Set by commit.
    virtual bool isUsed() const = 0;
    // Set by cancel.
    virtual bool isCancelled() const = 0;
    // Plane strikes, supply drops and the multi boost start where they are
    // released; dropped items fall where they are released.
    virtual bool isInstant() const = 0;
    // The world point the player points at.
    virtual void activateAt(const zVec2f& worldPoint) = 0;
    virtual void commit() = 0;
    virtual void cancel() = 0;
};

struct cDropSlotPowerTestSeam {
    // Item type 0 bomb, 1 bunker buster.
    std::function<cPlacedPower*(int32_t itemType)> createDropItemPower;
    // Power type 5 air strike, 6 supply drop.
    std::function<cPlacedPower*(int32_t powerType)> createGoodyPlaneAttack;
    std::function<cPlacedPower*(cPlayerTank& tank)> createMultiPower;
};

cDropSlotPowerTestSeam& dropSlotPowerTestSeam();

// The calls through the makers, else the powers themselves.
cPlacedPower* createDropItemPower(int32_t itemType);
cPlacedPower* createGoodyPlaneAttack(int32_t powerType);
cPlacedPower* createMultiPower(cPlayerTank& tank);
