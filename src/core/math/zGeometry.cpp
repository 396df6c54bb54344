/*
 * Provides 2D point, triangle, segment and line queries built from zVec2f cross and dot products.
 * segmentsCross forwards to segmentsCrossT, which decides with triangleCross signed areas.
 * pointSegmentDistanceSq uses pointLineDistanceSq for points that project inside the segment. The
 * two segment-line intersections share lineParameter, and randomPointInTriangle draws its values
 * from randomUnit.
 */
#include "core/math/zGeometry.h"

#include "core/math/zRandom.h"

#include <cmath>

float polygonArea(const std::vector<zVec2f>& polygon) {
    float sum = 0;
    std::size_t n = polygon.size();
    // This is the shoelace sum, with q trailing p and starting at the last vertex so that the
    // closing edge is included. An empty list never enters the loop and gives 0. Example: the
    // square (0,0), (1,0), (1,1), (0,1) sums to 2, so the area is 1.
    for (std::size_t q = n - 1, p = 0; p < n; q = p++)
        sum += polygon[q].x * polygon[p].y - polygon[p].x * polygon[q].y;
    return sum * 0.5f;
}

bool pointInTriangle(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& p) {
    // Each cross product is at least 0 when p lies left of that edge or on it.
    return (c - b).cross(p - b) >= 0 && (a - c).cross(p - c) >= 0 && (b - a).cross(p - a) >= 0;
}

float triangleCross(const zVec2f& a, const zVec2f& b, const zVec2f& p) {
    return (a - p).cross(b - p);
}

bool intersectLines(const zVec2f& p1, const zVec2f& p2, const zVec2f& p3, const zVec2f& p4,
                    zVec2f& out) {
    // Each line as A x + B y = C.
    float a1 = p2.y - p1.y, b1 = p1.x - p2.x;
    float a2 = p4.y - p3.y, b2 = p3.x - p4.x;
    // Cramer's rule is used, and a zero determinant means the lines are parallel or coincident.
    float det = b2 * a1 - a2 * b1;
    if (det == 0)
        return false;
    float c1 = a1 * p1.x + b1 * p1.y;
    float c2 = a2 * p3.x + b2 * p3.y;
    out.set((b2 * c1 - b1 * c2) / det, (a1 * c2 - a2 * c1) / det);
    return true;
}

float closestPointOnSegment(const zVec2f& a, const zVec2f& b, const zVec2f& p, zVec2f& out) {
    zVec2f ab = b - a;
    float dot = (p - a).dot(ab);
    // A zero-length ab gives dot = 0, so it falls through to the second test and returns b with 1,
    // never dividing by zero.
    if (dot < 0) {
        out = a;
        return 0;
    }
    float lengthSq = ab.lengthSq();
    if (dot >= lengthSq) {
        out = b;
        return 1;
    }
    float t = dot / lengthSq;
    out = a + ab * t;
    return t;
}

bool segmentsCrossT(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& d,
                    zVec2f* point, float* t) {
    // a1 and a2 are the signed areas of c and d against ab. Their product is negative only when c
    // and d lie strictly on opposite sides, so touching and collinear cases are rejected.
    float a1 = triangleCross(a, b, c);
    float a2 = triangleCross(a, b, d);
    if (!(a1 * a2 < 0))
        return false;
    float a3 = triangleCross(c, d, a);
    // The signed area of b against cd equals a3 + a1 - a2 by linearity of the cross product, which
    // saves one cross product.
    float a4 = a3 + a1 - a2;
    if (!(a3 * a4 < 0))
        return false;
    if (point) {
        // The signed area against cd changes linearly from a3 at a to a4 at b, and this is where
        // it reaches zero.
        float along = a3 / (a3 - a4);
        *point = a + (b - a) * along;
        if (t)
            *t = along;
    }
    return true;
}

bool segmentsCross(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& d,
                   zVec2f* point) {
    return segmentsCrossT(a, b, c, d, point, nullptr);
}

float pointLineDistanceSq(const zVec2f& a, const zVec2f& b, const zVec2f& p) {
    zVec2f ab = b - a, ap = p - a;
    float lengthSq = ab.lengthSq();
    // A zero-length line gives the distance to a.
    if (lengthSq == 0)
        return ap.lengthSq();
    float dot = ap.dot(ab);
    // By Pythagoras, the distance is |ap|^2 minus the square of ap's projection onto ab.
    return ap.lengthSq() - dot * dot / lengthSq;
}

float pointSegmentDistanceSq(const zVec2f& a, const zVec2f& b, const zVec2f& p) {
    zVec2f ab = b - a;
    float dot = (p - a).dot(ab);
    if (dot < 0)
        return (p - a).lengthSq();
    if (dot >= ab.lengthSq())
        return (p - b).lengthSq();
    return pointLineDistanceSq(a, b, p);
}

namespace {

zVec2f lineNormal(const zVec3f& line) { return zVec2f(line.x, line.y); }

// Parameter along ab where it meets the line; the denominator n . (b - a) is
// zero when ab runs parallel to the line.
float lineParameter(const zVec2f& a, const zVec3f& line, float denominator) {
    zVec2f normal = lineNormal(line);
    // With a unit normal, normal * z is a point on the line. Example: for the line y = 2, normal
    // (0, 1), z = 2, a = (0, 0) and b = (0, 4), t is -(-2) / 4 = 0.5, which gives (0, 2).
    return -normal.dot(a - normal * line.z) / denominator;
}

} // namespace

bool intersectSegmentLine(const zVec2f& a, const zVec2f& b, const zVec3f& line, zVec2f* point,
                          float* t) {
    float denominator = lineNormal(line).dot(b - a);
    // Only an exact zero is rejected, and along may fall outside [0, 1].
    if (denominator == 0)
        return false;
    float along = lineParameter(a, line, denominator);
    if (point)
        *point = a + (b - a) * along;
    if (t)
        *t = along;
    return true;
}

bool intersectSegmentLineClamped(const zVec2f& a, const zVec2f& b, const zVec3f& line,
                                 zVec2f* point) {
    float denominator = lineNormal(line).dot(b - a);
    if (std::fabs(denominator) < 0.0001f)
        return false;
    float along = lineParameter(a, line, denominator);
    // Both ends are inclusive.
    if (along < 0 || along > 1)
        return false;
    if (point)
        *point = a + (b - a) * along;
    return true;
}

void barycentric(const zVec2f& A, const zVec2f& B, const zVec2f& C, const zVec2f& point,
                 float& w1, float& w2, float& w3) {
    zVec2f e1 = C - A, e2 = B - A, e = point - A;
    float d11 = e1.dot(e1), d22 = e2.dot(e2), d12 = e1.dot(e2);
    float h = d11 * d22 - d12 * d12;
    float e1e = e1.dot(e), e2e = e2.dot(e);
    // Solves e = w3 e1 + w2 e2 from its normal equations. e1 runs toward C, so w3 is C's weight.
    w2 = (d11 * e2e - d12 * e1e) / h;
    w3 = (d22 * e1e - d12 * e2e) / h;
    w1 = 1 - w2 - w3;
}

void randomPointInTriangle(zVec2f& out, const zVec2f& a, const zVec2f& b, const zVec2f& c) {
    float r1 = randomUnit();
    float r2 = randomUnit();
    // Pairs above the diagonal r1 + r2 = 1 are reflected back below it, which keeps the point
    // uniform inside the triangle.
    if (r1 + r2 > 1) {
        r1 = 1 - r1;
        r2 = 1 - r2;
    }
    out = a * r1 + b * r2 + c * (1 - r1 - r2);
}
