/*
 * Small geometry helpers on lists of 2D points. Concavity compares the turn direction at each
 * corner, signed area passes through to polygonArea, and the outline length sums segment lengths.
 * Splitting walks the edges once, sorting each point by its signed distance to a line and cutting
 * the edges that cross it. The box helpers grow an axis-aligned box by the four corners of an
 * oriented box.
 */
#include "world2D/zPolygon2.h"

#include "core/math/zGeometry.h"

#include <cstddef>

namespace {

// Points closer to the line than this lie on it.
constexpr float kOnLineTolerance = 0.00001f;

enum class Side { BEHIND, ON, IN_FRONT };

// The tolerance band gives a point near the line Side::ON: with normal (1,0) and distance 2, the
// point (2.000005,0) gives d = 0.000005, so it is ON.
Side sideOf(const zVec2f& point, const zVec2f& normal, float distance) {
    const float d = normal.dot(point) - distance;
    if (d < -kOnLineTolerance)
        return Side::BEHIND;
    if (d > kOnLineTolerance)
        return Side::IN_FRONT;
    return Side::ON;
}

} // namespace

// Indices wrap modulo the count, so every corner, including the last two, is checked. A straight
// corner (cross 0) counts as non-negative, so points that all lie on one line are never concave.
bool isConcavePolygon(const std::vector<zVec2f>& points) {
    const size_t count = points.size();
    bool seenNegative = false;
    bool seenNonNegative = false;
    for (size_t i = 0; i < count; ++i) {
        const zVec2f& a = points[i];
        const zVec2f& b = points[(i + 1) % count];
        const zVec2f& c = points[(i + 2) % count];
        if ((b - a).cross(c - b) < 0.0f)
            seenNegative = true;
        else
            seenNonNegative = true;
        if (seenNegative && seenNonNegative)
            return true;
    }
    return false;
}

float polygonSignedArea(const std::vector<zVec2f>& points) {
    return polygonArea(points);
}

float polylineLength(const std::vector<zVec2f>& points, bool closed) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).length();
    if (closed && points.size() > 1)
        length += (points.front() - points.back()).length();
    return length;
}

void splitPolygonByLine(const std::vector<zVec2f>& points, bool closed, const zVec2f& normal, float distance,
                        std::vector<zVec2f>& back, std::vector<zVec2f>& front) {
    if (points.empty())
        return;
    // A closed list starts from its last point, so the closing edge from last to first is walked
    // too.
    zVec2f previous = closed ? points.back() : points.front();
    Side previousSide = sideOf(previous, normal, distance);
    for (size_t i = closed ? 0 : 1; i < points.size(); ++i) {
        const zVec2f& point = points[i];
        const Side side = sideOf(point, normal, distance);
        const bool crosses = (previousSide == Side::BEHIND && side == Side::IN_FRONT) ||
                             (previousSide == Side::IN_FRONT && side == Side::BEHIND);
        if (crosses) {
            // The sides differ strictly, so the denominator is not zero.
            const zVec2f edge = point - previous;
            // For example, previous (0,0), point (4,0), normal (1,0) and distance 1 give t = 1/4
            // and a crossing at (1,0).
            const float t = (distance - normal.dot(previous)) / normal.dot(edge);
            const zVec2f crossing = previous + edge * t;
            back.push_back(crossing);
            front.push_back(crossing);
        }
        if (side == Side::BEHIND) {
            back.push_back(point);
        } else {
            front.push_back(point);
            // A point reached from behind onto the line ends the back run, so back gets it as
            // well.
            if (side == Side::ON && previousSide == Side::BEHIND)
                back.push_back(point);
        }
        previous = point;
        previousSide = side;
    }
}

zAABB2f aabbOfTransformedBox(const zVec2f& centre, const zVec2f& xAxis, const zVec2f& yAxis,
                             const zVec2f& halfExtents) {
    zAABB2f box;
    extendByTransformedBox(box, centre, xAxis, yAxis, halfExtents);
    return box;
}

// The box is only extended, never reset, so repeated calls add up one box around several oriented
// boxes.
void extendByTransformedBox(zAABB2f& box, const zVec2f& centre, const zVec2f& xAxis, const zVec2f& yAxis,
                            const zVec2f& halfExtents) {
    const zVec2f x = xAxis * halfExtents.x;
    const zVec2f y = yAxis * halfExtents.y;
    box.extend(centre - x - y);
    box.extend(centre + x - y);
    box.extend(centre + x + y);
    box.extend(centre - x + y);
}
