#pragma once
// 2D tests on points, triangles, segments and lines.

#include "core/math/zVec2f.h"
#include "core/math/zVec3f.h"

#include <vector>

// Signed area, positive for a counter-clockwise outline in a y-up frame.
float polygonArea(const std::vector<zVec2f>& polygon);
// Points on an edge are inside (a, b, c counter-clockwise in a y-up frame).
bool pointInTriangle(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& p);
// (a - p) x (b - p)
float triangleCross(const zVec2f& a, const zVec2f& b, const zVec2f& p);

// Intersection of the infinite lines p1p2 and p3p4; false when parallel.
bool intersectLines(const zVec2f& p1, const zVec2f& p2, const zVec2f& p3, const zVec2f& p4,
                    zVec2f& out);
// Nearest point of segment ab to p; returns its parameter along ab (0 to 1).
float closestPointOnSegment(const zVec2f& a, const zVec2f& b, const zVec2f& p, zVec2f& out);
// Proper crossing of segments ab and cd; touching ends do not count.
bool segmentsCross(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& d,
                   zVec2f* point = nullptr);
// As segmentsCross; t along ab is written with the point.
bool segmentsCrossT(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& d,
                    zVec2f* point, float* t);

// To the infinite line ab (to a when a = b).
float pointLineDistanceSq(const zVec2f& a, const zVec2f& b, const zVec2f& p);
float pointSegmentDistanceSq(const zVec2f& a, const zVec2f& b, const zVec2f& p);

// Lines by normal: (x, y) is the unit normal and z the distance, so the line
// holds the points q with normal . q = z.
// Intersection with the line through ab extended; false only when ab is
// parallel to the line.
bool intersectSegmentLine(const zVec2f& a, const zVec2f& b, const zVec3f& line,
                          zVec2f* point = nullptr, float* t = nullptr);
// False when nearly parallel or when the crossing lies outside ab.
bool intersectSegmentLineClamped(const zVec2f& a, const zVec2f& b, const zVec3f& line,
                                 zVec2f* point = nullptr);

// Weights with point = w1 A + w2 B + w3 C.
void barycentric(const zVec2f& A, const zVec2f& B, const zVec2f& C, const zVec2f& point,
                 float& w1, float& w2, float& w3);
// Uniform point in the triangle; draws two random values.
void randomPointInTriangle(zVec2f& out, const zVec2f& a, const zVec2f& b, const zVec2f& c);
