#pragma once
// The meshes of the scrolling glow: a triangle strip from an outline outward
// by a width, inner vertices in the inner colour at v = 0, outer vertices in
// the outer colour at v = 1, u running once from 0 to 1 around the outline.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"

#include <vector>

class cVorlashObject;
class zMesh;

namespace cScrollingGlow {

// Steps of a ring: one vertex pair every 10 degrees, then the closing pair.
constexpr int32_t RING_STEPS = 36;

// u by the fraction of each outline's perimeter walked so far; the band
// closes on the first pair with u = 1.
zMesh* buildPolygonGlow(const std::vector<zVec2f>& points, const zRGBA& inner, const zRGBA& outer, float width);
// Starts at the top of the circle (0, -radius) and turns clockwise.
zMesh* buildRingGlow(const zVec2f& centre, float radius, const zRGBA& inner, const zRGBA& outer, float width);

// The object's outline, in its own coordinates: its first weak-point shape
// that is a polygon or a circle, else the first polygon or circle of its
// body, else, without a body, the single part of a one-part building; none
// when there is nothing usable.
zMesh* buildGlowMesh(cVorlashObject& object, const zRGBA& inner, const zRGBA& outer, float width);

} // namespace cScrollingGlow
