#pragma once
// Map drawing for level grounds: roads and rivers along a path, woods and
// rubble scattered over an area, railway track. An exact canvas (collision
// and other data pictures) gets the plain footprint in the one value given.

#include "Canvas.h"
#include "Random.h"

#include <vector>

namespace content {

struct Area {
    float x = 0, y = 0, w = 0, h = 0;
};

// An open line through the points, width wide, with round joins and ends;
// drawn segment by segment, so a colour that is not opaque doubles at joins.
void strokePath(Canvas& canvas, const std::vector<zVec2f>& points, float width, const Colour& colour);

// count discs at random places in the area, radii between half and all of radius.
void scatterDiscs(Canvas& canvas, Random& random, int32_t count, const Area& area, float radius, const Colour& colour);

// count tree crowns in the area: a shadow to the lower right, the crown, a
// lit patch to the upper left. Radii between 0.7 and 1 of radius.
void plantTrees(Canvas& canvas, Random& random, int32_t count, const Area& area, float radius, const Colour& colour);

// Sleepers of the colour across the line every 0.7 gauge, and two rails
// (the colour lightened) gauge apart along it.
void layRailway(Canvas& canvas, const std::vector<zVec2f>& points, float gauge, const Colour& colour);

} // namespace content
