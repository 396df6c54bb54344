#pragma once
// Thins a closed outline, such as one traced from a bitmap, within a distance
// tolerance: from each kept point it jumps over the longest run of following
// points that all lie within the tolerance of the line to the run's end, then
// drops points that sit on the line through their neighbours. An outline that
// keeps fewer than three points gives nothing.

#include "core/math/zVec2f.h"

#include <vector>

class zPolygonSimplifier {
public:
    static constexpr float kDefaultToleranceSq = 1.0f;
    // A corner whose turn (cross product) is this small or smaller is straight.
    static constexpr float kCollinearLimit = 0.000001f;

    // Stores the square of the distance.
    void setTolerance(float distance) { m_toleranceSq = distance * distance; }
    float getToleranceSq() const { return m_toleranceSq; }

    // Replaces the result with the thinned outline (points in input order).
    void simplify(const std::vector<zVec2f>& polygon);
    const std::vector<zVec2f>& getResult() const { return m_result; }

private:
    // The longest run k (1 to window) from point i whose points all lie within
    // the tolerance of the line from i to i + k; 0 when there is none.
    int findRun(const std::vector<zVec2f>& polygon, int i, int window) const;
    void removeCollinearPoints();

    std::vector<zVec2f> m_result;
    float m_toleranceSq = kDefaultToleranceSq;
};
