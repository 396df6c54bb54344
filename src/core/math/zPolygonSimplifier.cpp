/*
 * Thins a closed outline in two passes: a forward scan keeps the first point and then the end of
 * each longest run that findRun accepts, and removeCollinearPoints then drops straight corners
 * until none remain. Every call replaces m_result.
 */
#include "core/math/zPolygonSimplifier.h"

#include "core/math/zGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kMinimumPoints = 3;

// The turn at p1 between p0 -> p1 and p1 -> p2.
float turnAt(const zVec2f& p0, const zVec2f& p1, const zVec2f& p2) {
    return (p2.x - p1.x) * (p1.y - p0.y) - (p2.y - p1.y) * (p1.x - p0.x);
}

} // namespace

void zPolygonSimplifier::simplify(const std::vector<zVec2f>& polygon) {
    m_result.clear();
    const int count = (int)polygon.size();
    if (count == 0)
        return;
    m_result.push_back(polygon[0]);
    // The look-ahead starts at half the outline and only shrinks near the end. For 10 points it is
    // 5, and at i = 6 it drops to 3, so i + window never passes the last index.
    int window = std::min(count / 2, count - 1);
    int i = 0;
    while (i < count) {
        if (i + window >= count)
            window = count - i - 1;
        const int run = findRun(polygon, i, window);
        if (run > 0) {
            m_result.push_back(polygon[(size_t)(i + run)]);
            i += run;
        } else {
            ++i;
        }
    }
    removeCollinearPoints();
}

int zPolygonSimplifier::findRun(const std::vector<zVec2f>& polygon, int i, int window) const {
    const zVec2f& start = polygon[(size_t)i];
    for (int k = window; k >= 1; --k) {
        const zVec2f& end = polygon[(size_t)(i + k)];
        bool within = true;
        // Where start and end coincide the distance is measured to that point.
        for (int j = 1; j <= k && within; ++j)
            within = pointLineDistanceSq(start, end, polygon[(size_t)(i + j)]) < m_toleranceSq;
        if (within)
            return k;
    }
    return 0;
}

void zPolygonSimplifier::removeCollinearPoints() {
    bool removed = true;
    while (removed) {
        if (m_result.size() < kMinimumPoints) {
            m_result.clear();
            return;
        }
        removed = false;
        const size_t count = m_result.size();
        // The scan wraps, so the corners at the first and last points are tested too. After each
        // removal it restarts, because the neighbours' turns have changed.
        for (size_t i = 0; i < count; ++i) {
            const size_t middle = (i + 1) % count;
            if (std::fabs(turnAt(m_result[i], m_result[middle], m_result[(i + 2) % count])) <= kCollinearLimit) {
                m_result.erase(m_result.begin() + (long)middle);
                removed = true;
                break;
            }
        }
    }
}
