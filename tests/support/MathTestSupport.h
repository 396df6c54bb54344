#pragma once
// Near-equality of vectors, component by component, and the corners of boxes.

#include "core/math/zVec2f.h"

#include <gtest/gtest.h>

#include <vector>

namespace mathtest {

constexpr float kMathTolerance = 1e-5f;

inline void expectNear(const zVec2f& actual, const zVec2f& expected, float tolerance = kMathTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The corners of an axis-aligned box, counter-clockwise from its lowest corner.
inline std::vector<zVec2f> box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

} // namespace mathtest
