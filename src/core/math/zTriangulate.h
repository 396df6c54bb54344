#pragma once
// Ear-clipping triangulation of a simple polygon outline.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <vector>

// Appends three vertex indices per triangle, always counter-clockwise in a
// y-up frame whatever the outline's winding. The outline does not repeat its
// first vertex. Fails, leaving the list as it was, for fewer than three
// vertices, a vertex with a non-finite coordinate, an outline no ear can be
// cut from (collinear points), or one that would take more than
// kMaxTriangulationTests point tests (outlines of many thousand points).
constexpr uint64_t kMaxTriangulationTests = uint64_t(1) << 25;
bool triangulatePolygon(const std::vector<zVec2f>& polygon, std::vector<uint32_t>& triangles);
