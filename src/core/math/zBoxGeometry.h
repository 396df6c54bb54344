#pragma once
// Distance, clipping and overlap tests on axis-aligned and oriented boxes.

#include "core/math/zAABB2f.h"
#include "core/math/zOBB2f.h"

void clampPointToBox(const zVec2f& p, const zAABB2f& box, zVec2f& out);
// 0 inside.
float aabbDistanceSq(const zVec2f& p, const zAABB2f& box);
// Tests the two box axes only, so a segment passing a corner diagonally may
// report an overlap.
bool segmentOverlapsAabb(const zVec2f& a, const zVec2f& b, const zAABB2f& box);
// Slab clipping; writes the point where ab enters the box (a when it starts inside).
bool clipSegmentToAabb(const zVec2f& a, const zVec2f& b, float minX, float minY, float maxX,
                       float maxY, zVec2f& entry);

// 0 inside.
float obbDistanceSq(const zOBB2f& box, const zVec2f& p);
void obbClosestPoint(zVec2f& out, const zOBB2f& box, const zVec2f& p);
// Separating axes; touching counts as overlap.
bool obbOverlapsObb(const zOBB2f& a, const zOBB2f& b);
bool obbOverlapsAabb(const zOBB2f& a, const zAABB2f& b);
// Tests the world axes against the half sizes only; the box's axes are not used.
bool segmentOverlapsBoxExtents(const zVec2f& a, const zVec2f& b, const zOBB2f& box);
// Writes the world point where ab enters the box.
bool segmentHitsObb(const zVec2f& a, const zVec2f& b, const zOBB2f& box, zVec2f& entry);
