/*
 * Each node stores a position, a tangent and the chord length to the next node, and build fills
 * these in along with the total length. Queries turn t into an arc length, find the segment by a
 * linear walk over the chord lengths, and evaluate the Hermite basis with tangents scaled by that
 * segment's length. Beyond the ends, an open path continues in straight lines.
 */
#include "core/math/zSpline2f.h"

#include "core/math/zMathUtil.h"

namespace {

// Unit vector; a zero vector stays zero.
zVec2f unit(zVec2f v) {
    v.normaliseSafe();
    return v;
}

zVec2f normalOf(const zVec2f& direction) { return zVec2f(direction.y, -direction.x); }

// v / length, or zero for a zero length (coincident nodes).
zVec2f divideByLength(const zVec2f& v, float length) {
    return length != 0 ? v / length : zVec2f();
}

// H(u) = (2u^3 - 3u^2 + 1) P0 + (-2u^3 + 3u^2) P1 + (u^3 - 2u^2 + u) T0 + (u^3 - u^2) T1
zVec2f hermite(const zVec2f& p0, const zVec2f& p1, const zVec2f& t0, const zVec2f& t1, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    return p0 * (2 * u3 - 3 * u2 + 1) + p1 * (-2 * u3 + 3 * u2) + t0 * (u3 - 2 * u2 + u) +
           t1 * (u3 - u2);
}

} // namespace

zSpline2f::zSpline2f(const std::vector<zVec2f>& points, bool closed) {
    setPoints(points);
    build(closed);
}

void zSpline2f::setPoints(const std::vector<zVec2f>& points) {
    for (const zVec2f& p : points)
        addPoint(p);
}

void zSpline2f::addPoint(const zVec2f& point) {
    zSplineNode node;
    node.position = point;
    m_nodes.push_back(node);
}

std::vector<zVec2f> zSpline2f::getPoints() const {
    std::vector<zVec2f> points;
    points.reserve(m_nodes.size());
    for (const zSplineNode& node : m_nodes)
        points.push_back(node.position);
    return points;
}

zVec2f zSpline2f::interiorTangent(int prev, int i, int next) const {
    zVec2f toPrev = unit(m_nodes[prev].position - m_nodes[i].position);
    zVec2f toNext = unit(m_nodes[next].position - m_nodes[i].position);
    // The difference of the unit directions to the two neighbours points along the path. For prev
    // (0, 0), node (1, 0) and next (2, 0) it is (1, 0) - (-1, 0) = (2, 0), normalised to (1, 0).
    return unit(toNext - toPrev);
}

void zSpline2f::build(bool closed) {
    m_closed = closed;
    m_totalLength = 0;
    // Lengths and tangents are reset first, so a rebuild after addPoint starts from zero.
    for (zSplineNode& node : m_nodes) {
        node.length = 0;
        node.tangent.setZero();
    }
    int n = getNodeCount();
    if (n == 0)
        return;

    int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; i++) {
        int next = (i + 1) % n;
        m_nodes[i].length = (m_nodes[next].position - m_nodes[i].position).length();
        m_totalLength += m_nodes[i].length;
    }

    if (closed) {
        for (int i = 0; i < n; i++)
            m_nodes[i].tangent = interiorTangent(i == 0 ? n - 1 : i - 1, i, (i + 1) % n);
        return;
    }
    for (int i = 1; i < n - 1; i++)
        m_nodes[i].tangent = interiorTangent(i - 1, i, i + 1);
    if (n < 2)
        return;
    // End tangents are not normalised; the start is set before the end reads it.
    zSplineNode& first = m_nodes[0];
    // The start tangent is (3 x chord / length - next tangent) / 2. For nodes (0,0), (2,0), (4,0)
    // this is ((6,0) / 2 - (1,0)) / 2 = (1,0).
    zVec2f startChord = (m_nodes[1].position - first.position) * 3;
    first.tangent = (divideByLength(startChord, first.length) - m_nodes[1].tangent) * 0.5f;
    zSplineNode& last = m_nodes[n - 1];
    const zSplineNode& beforeLast = m_nodes[n - 2];
    zVec2f endChord = (last.position - beforeLast.position) * 3;
    last.tangent = (divideByLength(endChord, beforeLast.length) - beforeLast.tangent) * 0.5f;
}

void zSpline2f::searchSegment(float s, int& c, float& acc) const {
    int n = getNodeCount();
    c = 0;
    acc = 0;
    // The test is strict, so an arc length exactly on a boundary stays in the earlier segment at u
    // = 1. With lengths 2 and 3, s = 2 gives c = 0. Past the total, c reaches n.
    while (c < n && s > acc + m_nodes[c].length) {
        acc += m_nodes[c].length;
        c++;
    }
}

zSpline2f::Location zSpline2f::locate(float t) const {
    int n = getNodeCount();
    float s = t * m_totalLength;
    int c;
    float acc;
    searchSegment(s, c, acc);
    Location at;
    if (m_closed) {
        at.i = c >= n ? c - n : c;
        at.j = c + 1 >= n ? c + 1 - n : c + 1;
    } else {
        // On an open path c is clamped to the last node. When i is that node, or the path has a
        // single node, i equals j and the location is the node itself.
        at.i = c < n - 1 ? c : n - 1;
        at.j = at.i + 1 < n - 1 ? at.i + 1 : n - 1;
        if (at.i == at.j) {
            at.onNode = true;
            return at;
        }
    }
    float length = m_nodes[at.i].length;
    at.u = length != 0 ? (s - acc) / length : 0;
    return at;
}

zVec2f zSpline2f::scaledTangent(int node, const Location& at) const {
    // Both end tangents are scaled by segment i's length, which turns unit tangents into
    // derivatives per unit of u; only at.i is read from the location.
    return m_nodes[node].tangent * m_nodes[at.i].length;
}

zVec2f zSpline2f::hermitePoint(const Location& at) const {
    return hermite(m_nodes[at.i].position, m_nodes[at.j].position, scaledTangent(at.i, at),
                   scaledTangent(at.j, at), at.u);
}

zVec2f zSpline2f::extrapolate(int node, float distance) const {
    return m_nodes[node].position + unit(m_nodes[node].tangent) * distance;
}

zVec2f zSpline2f::nodeNormal(int node) const { return normalOf(unit(m_nodes[node].tangent)); }

zVec2f zSpline2f::getPoint(float t) const {
    int n = getNodeCount();
    if (n == 0)
        return zVec2f();
    // Below 0 the distance is negative and moves back along the start tangent: t = -0.1 on a path
    // of length 50 goes 5 units behind node 0.
    if (!m_closed && t < 0)
        return extrapolate(0, t * m_totalLength);
    if (!m_closed && t > 1)
        return extrapolate(n - 1, (t - 1) * m_totalLength);
    Location at = locate(t);
    if (at.onNode)
        return m_nodes[at.i].position;
    return hermitePoint(at);
}

zVec2f zSpline2f::getNormal(float t) const {
    if (!hasNodes())
        return zVec2f();
    Location at = locate(clampFloat(t, 0, 1));
    if (at.onNode)
        return nodeNormal(at.i);
    zVec2f a = unit(scaledTangent(at.i, at));
    zVec2f b = unit(scaledTangent(at.j, at));
    return normalOf(unit(a * (1 - at.u) + b * at.u));
}

void zSpline2f::getPointAndNormal(float t, zVec2f& point, zVec2f& normal) const {
    int n = getNodeCount();
    if (n == 0) {
        point.setZero();
        normal.setZero();
        return;
    }
    // t = 1 also takes this branch and lands on the last node with distance 0.
    if (!m_closed && (t < 0 || t >= 1)) {
        int end = t < 0 ? 0 : n - 1;
        point = extrapolate(end, (t < 0 ? t : t - 1) * m_totalLength);
        normal = nodeNormal(end);
        return;
    }
    Location at = locate(t);
    if (at.onNode) {
        point = m_nodes[at.i].position;
        normal = nodeNormal(at.i);
        return;
    }
    zVec2f t0 = scaledTangent(at.i, at);
    zVec2f t1 = scaledTangent(at.j, at);
    point = hermite(m_nodes[at.i].position, m_nodes[at.j].position, t0, t1, at.u);
    // Here the tangents are blended before normalising, while getNormal normalises each one first.
    // The results differ where an end tangent of an open path is not of unit length.
    normal = normalOf(unit(t0 * (1 - at.u) + t1 * at.u));
}

float zSpline2f::findParameterNear(const zVec2f& p, float tolerance) const {
    if (!hasNodes() || p == m_nodes.front().position)
        return 0;
    if (p == m_nodes.back().position)
        return 1;
    const int maxRounds = 10;
    float toleranceSq = tolerance * tolerance;
    float lo = 0, hi = 1;
    // Each round samples at a third and at two thirds of [lo, hi] and keeps the half on the side
    // of the closer sample; from [0, 1], a closer point at 1/3 leaves [0, 0.5]. The loop ends when
    // a sample is within the tolerance or on the tenth round.
    for (int rounds = 1;; rounds++) {
        float d = hi - lo;
        float t1 = lo + d / 3;
        float t2 = lo + 2 * d / 3;
        float e1 = (getPoint(t1) - p).lengthSq();
        float e2 = (getPoint(t2) - p).lengthSq();
        if (e2 > e1) {
            if (e1 < toleranceSq || rounds >= maxRounds)
                return t1;
            hi = lo + d / 2;
        } else {
            if (e2 < toleranceSq || rounds >= maxRounds)
                return t2;
            lo = lo + d / 2;
        }
    }
}

int zSpline2f::getSegmentAt(float t) const {
    int n = getNodeCount();
    if (n == 0)
        return -1;
    int c;
    float acc;
    searchSegment(t * m_totalLength, c, acc);
    // An arc length past the total walks c to n, which is clamped to the last node.
    return c < n ? c : n - 1;
}

float zSpline2f::getLengthFraction(int count) const {
    if (m_totalLength == 0)
        return 0;
    int n = getNodeCount();
    // count is capped at the node count, and a count of zero or less sums nothing. With lengths 2,
    // 3 and 5, count 2 gives 5 / 10 = 0.5.
    if (count > n)
        count = n;
    float sum = 0;
    for (int i = 0; i < count; i++)
        sum += m_nodes[i].length;
    return sum / m_totalLength;
}
