#pragma once
// The test player's route finder: a search over the whole of the level's
// path grid (the cells and neighbour lists the game's own solver walks, but
// without its expansion limit, which long detours exceed). Cells next to
// walls cost more, so routes keep the tank's body clear of corners, and
// obstacles the grid does not hold (props, areas closed to the player) can
// be added as discs and polygons (one that holds the start is passed
// through: the tank drives out of it). It leads
// to the cheapest cell within reach of the goal, or, when none is
// reachable, to the reachable cell nearest the goal, so a blocked or
// walled-off goal still brings the tank as close as the ground allows.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <vector>

class cMapPathFinding;

namespace testplayer {

class Route {
public:
    struct Disc {
        zVec2f centre;
        float radius;
    };
    // A polygon (world points, in order) and the cells within margin of it.
    struct Area {
        std::vector<zVec2f> points;
        float margin;
    };
    struct Obstacles {
        std::vector<Disc> discs;
        std::vector<Area> areas;
    };

    // Cell centres from the cell after the start's to the chosen end; empty
    // when the start is off the grid or already within reach.
    static std::vector<zVec2f> find(const cMapPathFinding& grid, const Obstacles& obstacles, const zVec2f& start,
                                    const zVec2f& goal, float reach);
};

} // namespace testplayer
