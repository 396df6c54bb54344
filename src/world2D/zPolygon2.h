#pragma once
// Small polygon and box functions that the physics, camera and scene code
// share: concavity, signed area, outline length, splitting by a line and the
// axis-aligned boxes of oriented boxes.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"

#include <vector>

// True once both a negative and a non-negative corner turn have been seen;
// false for an empty list.
bool isConcavePolygon(const std::vector<zVec2f>& points);
// Positive for counter-clockwise points (the list is closed).
float polygonSignedArea(const std::vector<zVec2f>& points);
// With closed set, the segment from the last point back to the first counts too.
float polylineLength(const std::vector<zVec2f>& points, bool closed);
// Splits the points by the line normal . p = distance into the points behind
// it and the points in front of it (points on the line go in front, and also
// behind when reached from behind); each crossing goes into both lists. An
// open list starts its walk at its first point, which is not itself emitted.
void splitPolygonByLine(const std::vector<zVec2f>& points, bool closed, const zVec2f& normal, float distance,
                        std::vector<zVec2f>& back, std::vector<zVec2f>& front);
// The box around the corners centre +- halfExtents.x * xAxis +- halfExtents.y * yAxis.
zAABB2f aabbOfTransformedBox(const zVec2f& centre, const zVec2f& xAxis, const zVec2f& yAxis,
                             const zVec2f& halfExtents);
void extendByTransformedBox(zAABB2f& box, const zVec2f& centre, const zVec2f& xAxis, const zVec2f& yAxis,
                            const zVec2f& halfExtents);
