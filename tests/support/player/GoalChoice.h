#pragma once
// The test player's choice of where to drive, from what the level offers:
// an open exit first, after the nearest intel safe to fetch (a last detour
// before leaving); else the nearest pickup close by that a route
// reaches; else the nearest standing target of the active secondary
// objectives; else the nearest intel farther off that it is safe to fetch;
// else the nearest standing target of the primaries (as for a player
// after every star: the primaries' last one ends the level); a target that
// only a bomb hurts is left for a bomb pickup while the bar holds no bomb;
// else the nearest sensor zone not yet crossed; else the tank stays.

#include "core/math/zVec2f.h"

#include <vector>

class cVorlashObject;

namespace testplayer {

struct GoalTarget {
    zVec2f at;
    // An optional (secondary) objective's.
    bool optional = false;
    // Only a bomb's blast hurts it.
    bool gunProof = false;
    // What to fight there (not read here).
    const cVorlashObject* object = nullptr;
};

struct GoalOptions {
    std::vector<zVec2f> openExits;
    // The pickups close by that a route reaches.
    std::vector<zVec2f> pickups;
    std::vector<GoalTarget> targets;
    // The bar holds a bomb kind with uses left.
    bool bombInHand = false;
    // The nearest pickup of a bomb kind the bar offers, if any.
    bool bombPickup = false;
    zVec2f bombPickupAt;
    std::vector<zVec2f> zones;
    // Intel safe to fetch (a detour): farther off than the pickups close
    // by, or any distance off once an exit is open.
    std::vector<zVec2f> intel;
};

struct Goal {
    enum class Kind { STAY, EXIT, PICKUP, INTEL, TARGET, BOMB_PICKUP, ZONE };
    Kind kind = Kind::STAY;
    zVec2f at;
    // The target to fight at the goal, for a target goal.
    const cVorlashObject* fight = nullptr;
};

Goal chooseGoal(const zVec2f& here, const GoalOptions& options);

} // namespace testplayer
