#pragma once
// Checks that a point set can become a Box2D polygon. The Box2D build in use
// aborts on a degenerate polygon (too few distinct points, a hull of fewer
// than three corners, a zero-length edge or no area), so every polygon is
// checked here, by the same steps Box2D takes, before Box2D sees it.

#include <box2d/b2_math.h>

#include <cstdint>

// The farthest a point handed to Box2D may lie from its body's origin, in
// world units: beyond it Box2D's float sums of area and inertia overflow or
// lose the shape.
constexpr float kMaxB2Coordinate = 1.0e5f;

// Every point must also lie within kMaxB2Coordinate on both axes.
bool isBuildableB2Polygon(const b2Vec2* points, int32_t count);
// Box2D's chain asserts at least two points and no two neighbours closer
// than its linear slop.
bool isBuildableB2Chain(const b2Vec2* points, int32_t count);
