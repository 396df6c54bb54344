/*
 * Answers distance, clamping, segment-clipping and overlap queries on axis-aligned and oriented
 * boxes, with no shared state between calls. Queries on an oriented box first move the point or
 * segment into the box's own frame with toLocal. In that frame the box is the range [-halfWidth,
 * halfWidth] x [-halfHeight, halfHeight], so the axis-aligned helpers apply, and results go back
 * through toWorld. Oriented boxes are tested against each other on separating axes. An
 * axis-aligned box joins that test by being rebuilt as an oriented box whose axes are the
 * identity.
 */
#include "core/math/zBoxGeometry.h"

#include "core/math/zMathUtil.h"

#include <cmath>
#include <utility>

namespace {

// Square of the amount by which value lies outside [min, max].
float outsideSq(float value, float min, float max) {
    // Example: value 5 against [0, 3] lies 2 beyond max and gives 4.
    if (value < min)
        return (value - min) * (value - min);
    if (value > max)
        return (value - max) * (value - max);
    return 0;
}

// Narrows [entry, exit] to where a + d * s lies within [min, max] on one axis.
bool clipAxis(float a, float d, float min, float max, float& entry, float& exit) {
    // A near-zero direction means the segment runs parallel to this slab, so it meets the slab
    // only if its start already lies between min and max; entry and exit are left unchanged.
    if (std::fabs(d) < 0.00001f)
        return a >= min && a <= max;
    float inverse = 1 / d;
    float near = (min - a) * inverse;
    float far = (max - a) * inverse;
    // With a negative direction the max plane is crossed first, so the swap keeps near as the
    // smaller parameter.
    if (near > far)
        std::swap(near, far);
    // The running interval only ever narrows, and it is empty once entry passes exit.
    entry = maxFloat(entry, near);
    exit = minFloat(exit, far);
    return entry <= exit;
}

// Half the box's extent along a unit axis.
float projectedRadius(const zOBB2f& box, const zVec2f& axis) {
    // Example: with axis equal to axis 0 and the axes perpendicular, this is halfWidth * 1 +
    // halfHeight * 0.
    return box.halfWidth * std::fabs(box.getAxis0().dot(axis)) +
           box.halfHeight * std::fabs(box.getAxis1().dot(axis));
}

bool separatedOn(const zOBB2f& a, const zOBB2f& b, const zVec2f& axis) {
    float distance = std::fabs((b.centre - a.centre).dot(axis));
    // Uses a strict comparison, so boxes whose projections just touch are not separated.
    return distance > projectedRadius(a, axis) + projectedRadius(b, axis);
}

} // namespace

void clampPointToBox(const zVec2f& p, const zAABB2f& box, zVec2f& out) {
    out.set(clampFloat(p.x, box.minX, box.maxX), clampFloat(p.y, box.minY, box.maxY));
}

float aabbDistanceSq(const zVec2f& p, const zAABB2f& box) {
    return outsideSq(p.x, box.minX, box.maxX) + outsideSq(p.y, box.minY, box.maxY);
}

bool segmentOverlapsAabb(const zVec2f& a, const zVec2f& b, const zAABB2f& box) {
    // Both sides are doubled: the difference between the segment midpoint and the box centre,
    // against the box width plus the segment's x extent. Example: box x in [0, 2] and segment x
    // from 3 to 5 give |8 - 2| = 6 > 2 + 2 = 4, so there is no overlap.
    if (std::fabs((a.x + b.x) - box.minX - box.maxX) > (box.maxX - box.minX) + std::fabs(b.x - a.x))
        return false;
    if (std::fabs((a.y + b.y) - box.minY - box.maxY) > (box.maxY - box.minY) + std::fabs(b.y - a.y))
        return false;
    return true;
}

bool clipSegmentToAabb(const zVec2f& a, const zVec2f& b, float minX, float minY, float maxX,
                       float maxY, zVec2f& entry) {
    // Rejects at once when the segment's bounding range misses the box, so a point segment that
    // reaches the normalise step is known to lie inside.
    if (maxFloat(a.x, b.x) < minX || minFloat(a.x, b.x) > maxX || maxFloat(a.y, b.y) < minY ||
        minFloat(a.y, b.y) > maxY)
        return false;
    zVec2f d = b - a;
    float length = d.length();
    if (!d.normaliseSafe()) {
        entry = a; // a point segment inside the box
        return true;
    }
    // d is now unit length, so the parameters are distances along ab and the valid range is [0,
    // length].
    float enter = 0, exit = length;
    if (!clipAxis(a.x, d.x, minX, maxX, enter, exit) || !clipAxis(a.y, d.y, minY, maxY, enter, exit))
        return false;
    // enter stays 0 when a is inside the box, which makes a the entry point.
    entry = a + d * enter;
    return true;
}

float obbDistanceSq(const zOBB2f& box, const zVec2f& p) {
    // The axes are unit length, so distances in the local frame equal world distances.
    zVec2f local = box.toLocal(p);
    return outsideSq(local.x, -box.halfWidth, box.halfWidth) +
           outsideSq(local.y, -box.halfHeight, box.halfHeight);
}

void obbClosestPoint(zVec2f& out, const zOBB2f& box, const zVec2f& p) {
    zVec2f local = box.toLocal(p);
    local.set(clampFloat(local.x, -box.halfWidth, box.halfWidth),
              clampFloat(local.y, -box.halfHeight, box.halfHeight));
    out = box.toWorld(local);
}

bool obbOverlapsObb(const zOBB2f& a, const zOBB2f& b) {
    // Two rectangles need only their own four edge directions, and overlap holds when no axis
    // separates them.
    const zVec2f axes[4] = {a.getAxis0(), a.getAxis1(), b.getAxis0(), b.getAxis1()};
    for (const zVec2f& axis : axes) {
        if (separatedOn(a, b, axis))
            return false;
    }
    return true;
}

bool obbOverlapsAabb(const zOBB2f& a, const zAABB2f& b) {
    // The axis-aligned box as an oriented one: its axes are the world axes.
    zVec2f size = b.getSize();
    // The centre is min plus half the size, and zMatrix2f() is the identity, so the axes are the
    // world x and y.
    zOBB2f aligned(zVec2f(b.minX + size.x * 0.5f, b.minY + size.y * 0.5f), zMatrix2f(), size.x * 0.5f,
                   size.y * 0.5f);
    return obbOverlapsObb(a, aligned);
}

bool segmentOverlapsBoxExtents(const zVec2f& a, const zVec2f& b, const zOBB2f& box) {
    zVec2f mid = (a + b) * 0.5f;
    zVec2f direction = b - a;
    float half = direction.length() * 0.5f;
    direction.normaliseSafe();
    // Compares the centre offset on each world axis with the segment's half projection plus the
    // box's half size. Example: a segment from (0, 0) to (4, 0) has mid (2, 0) and half 2, so a
    // box centred at (7, 0) with halfWidth 2 gives 5 > 2 + 2 and no overlap.
    if (std::fabs(box.centre.x - mid.x) > half * std::fabs(direction.x) + box.halfWidth)
        return false;
    if (std::fabs(box.centre.y - mid.y) > half * std::fabs(direction.y) + box.halfHeight)
        return false;
    return true;
}

bool segmentHitsObb(const zVec2f& a, const zVec2f& b, const zOBB2f& box, zVec2f& entry) {
    zVec2f localEntry;
    // In its own frame the box is centred on the origin, so the clip limits are the signed half
    // sizes.
    if (!clipSegmentToAabb(box.toLocal(a), box.toLocal(b), -box.halfWidth, -box.halfHeight,
                           box.halfWidth, box.halfHeight, localEntry))
        return false;
    entry = box.toWorld(localEntry);
    return true;
}
