#pragma once
// Moves every edge of a closed outline sideways by a signed distance along
// its right-hand normal and joins neighbouring moved edges where their lines
// meet (a mitre without limit). The outline keeps its point count: point i
// of the result belongs to point i of the input, so a band along the outline
// pairs them. Positive distances grow an outline that runs counter-clockwise
// in a y-up frame.

#include "core/math/zVec2f.h"

#include <vector>

struct zPolygonOffset {
    // One unit normal per edge; edge i runs from point i to point i + 1 (wrapping).
    std::vector<zVec2f> normals;
    // The moved start and end of edge i at 2i and 2i + 1.
    std::vector<zVec2f> edges;
    // One point per input point.
    std::vector<zVec2f> outline;
};

// Appends to the record's lists (pass a fresh one). Where two neighbouring
// edges are parallel (collinear points, or a spike that doubles back) the
// point is moved by the distance along the later edge's normal. An edge of
// no length takes the normal of the nearest edge before it that has one
// (wrapping), and joins pass over it to the edges with a length.
void offsetPolygon(zPolygonOffset& result, const std::vector<zVec2f>& points, float distance);
