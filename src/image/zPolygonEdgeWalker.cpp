/*
 * Scan-converts a polygon given by its vertices in order. Two chains start at the topmost vertex:
 * the left one steps to lower indices and the right one to higher indices. Each chain stops when
 * its next edge rises or reaches the vertex the other chain passed last. nextSpan moves both
 * chains down one row at a time, widens the row's span by each vertex passed within that row, and
 * then clips the span to the rectangle.
 */
#include "image/zPolygonEdgeWalker.h"

#include <algorithm>
#include <cmath>

namespace {
// The 2^28 bound keeps floorToPixel's result within int32_t, with room left for row arithmetic
// such as row + 1.
const float kPixelLimit = (float)(1 << 28);
}

int32_t floorToPixel(float v) {
    // The test is written negated so that NaN, which fails every comparison, takes the low bound.
    if (!(v > -kPixelLimit))
        return -(1 << 28);
    if (v > kPixelLimit)
        return 1 << 28;
    return (int32_t)std::floor(v);
}

zPolygonEdgeWalker::zPolygonEdgeWalker(const zVec2f* points, int32_t count, int32_t clipX0, int32_t clipY0,
                                       int32_t clipX1, int32_t clipY1)
    : m_points(points), m_count(count), m_clipX0(clipX0), m_clipY0(clipY0), m_clipX1(clipX1), m_clipY1(clipY1) {
    // With no points, both chains are done and nextSpan returns false at once.
    if (count < 1) {
        m_left.done = m_right.done = true;
        return;
    }
    // On equal y the lowest index stays the top.
    int32_t top = 0;
    for (int32_t i = 1; i < count; ++i)
        if (points[i].y < points[top].y)
            top = i;
    for (Chain* chain : {&m_left, &m_right}) {
        chain->lastIndex = chain->currentIndex = top;
        chain->start = chain->end = points[top];
        chain->x = points[top].x;
    }
    // The first span starts from the top vertex's x, on the row that holds it.
    m_row = floorToPixel(points[top].y);
    // The left chain moves first, so the right chain checks against the left one's lastIndex. With
    // one point, both steps lead back to index 0, which equals the other chain's lastIndex, so
    // both chains end done.
    moveOn(m_left, m_right, -1);
    moveOn(m_right, m_left, 1);
    // Skipping only to the row above the clip top leaves one row that is walked but not output.
    // The chains therefore reach clipY0 with x taken on its upper boundary.
    if (m_row < m_clipY0 - 1)
        skipTo(m_clipY0 - 1);
}

void zPolygonEdgeWalker::moveOn(Chain& chain, const Chain& other, int32_t step) {
    // The chain has passed its current vertex, whether or not it goes on.
    chain.lastIndex = chain.currentIndex;
    // The index wraps around. For example, with count 4, current 0 and step -1, the next index is
    // (0-1+4)%4 = 3.
    const int32_t next = (chain.currentIndex + step + m_count) % m_count;
    const zVec2f& from = m_points[chain.currentIndex];
    const zVec2f& to = m_points[next];
    // The chain stops where the other chain has already been, so the two never cross. It also
    // stops at a rising edge, which means the bottom has been passed. A flat edge with equal y is
    // kept.
    if (next == other.lastIndex || to.y < from.y) {
        chain.done = true;
        return;
    }
    chain.currentIndex = next;
    chain.start = from;
    chain.end = to;
    chain.endRow = floorToPixel(to.y);
    chain.inverseHeight = 1.0f / (to.y - from.y);
}

float zPolygonEdgeWalker::xAtBoundary(const Chain& chain, int32_t row) const {
    // t is 0 at start.y and 1 at end.y. For example, with start (0,0), end (4,8) and row 2, t =
    // 0.25 and x = 1.
    const float t = ((float)row - chain.start.y) * chain.inverseHeight;
    return (1.0f - t) * chain.start.x + t * chain.end.x;
}

void zPolygonEdgeWalker::walkRow(Chain& chain, const Chain& other, int32_t step, float& bound, bool isLeft) {
    while (!chain.done) {
        // If the edge goes on below this row, its x on the row's lower boundary widens the span
        // and ends the row. Otherwise its end vertex lies in this row: that vertex widens the
        // span, and the chain moves to its next edge in the same row.
        if (chain.endRow != m_row) {
            const float x = xAtBoundary(chain, m_row + 1);
            bound = isLeft ? std::min(bound, x) : std::max(bound, x);
            chain.x = x;
            return;
        }
        bound = isLeft ? std::min(bound, chain.end.x) : std::max(bound, chain.end.x);
        moveOn(chain, other, step);
    }
}

void zPolygonEdgeWalker::skipTo(int32_t row) {
    // Edges that end above the row give no output; the chains only need
    // their x on the row's lower boundary.
    for (int side = 0; side < 2; ++side) {
        Chain& chain = side == 0 ? m_left : m_right;
        const Chain& other = side == 0 ? m_right : m_left;
        while (!chain.done && chain.endRow < row)
            moveOn(chain, other, side == 0 ? -1 : 1);
        // An edge that ends on the row itself keeps its start x; the row is walked again before
        // any output.
        if (!chain.done && chain.endRow > row)
            chain.x = xAtBoundary(chain, row);
        else if (!chain.done)
            chain.x = chain.start.x;
    }
    m_row = row;
}

bool zPolygonEdgeWalker::nextSpan(int32_t& y, float& xLeft, float& xRight) {
    // Rows run until both chains are done or the row reaches clipY1, which is excluded.
    while (!(m_left.done && m_right.done) && m_row < m_clipY1) {
        const int32_t row = m_row;
        // Each bound starts from its chain's x on the row's upper boundary; walkRow then widens
        // it.
        float xl = m_left.x;
        float xr = m_right.x;
        walkRow(m_left, m_right, -1, xl, true);
        walkRow(m_right, m_left, 1, xr, false);
        ++m_row;
        // Rows above the clip top are still walked, which keeps the chains in step.
        if (row < m_clipY0)
            continue;
        xl = std::max((float)m_clipX0, xl);
        // A span that lies wholly outside the clip's x range is dropped. The negated tests drop
        // NaN bounds as well.
        if (!((float)m_clipX1 > xl))
            continue;
        xr = std::min((float)m_clipX1, xr);
        if (!(xr >= (float)m_clipX0))
            continue;
        y = row;
        xLeft = xl;
        xRight = xr;
        return true;
    }
    return false;
}
