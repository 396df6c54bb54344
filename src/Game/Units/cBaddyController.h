#pragma once
// Base of every AI controller: a component of the unit it drives, ordered
// before the unit's other components, with a slot of 32 on which it does
// its expensive work (sensor refreshes, scans, sight tests), so that the
// controllers of a level spread that work evenly over the layer's updates.
// Controllers hold what they aim at by weak reference and read the player
// through gPlayerTank at every use.

#include "core/zComponent2.h"

#include <cstdint>

class zEventContact2;
class zGfx2D;
class zWorld2Obj;
class zVec2f;

class cBaddyController : public zComponent2 {
    Z_DECLARE_CLASS(cBaddyController)
public:
    static constexpr int32_t PRIORITY = 100;
    static constexpr uint32_t STAGGER_SLOTS = 32;

    cBaddyController();

    // Whether the owner's layer is on this controller's slot this update.
    bool isStaggerFrame() const;
    // The controller's debug picture; none here.
    virtual void debugDraw(zGfx2D& gfx);

    // A unit at the position touching a static body (a wall) is pushed
    // straight away from the contact point: the unit vector is added to the
    // push, whose length then stays within the limit. Other contacts, and
    // ending ones, change nothing.
    static void pushOffWalls(const zEventContact2& contact, const zVec2f& position, zVec2f& push, float limit);

    int32_t staggerIndex;

private:
    // Shared by every controller made in the program; never reset.
    static uint32_t s_created;
};
