// The scene of the physics modes: N dynamic bodies, circles and boxes by
// turns, one to a cell of a square grid, inside four static walls, thrown in
// random directions with no gravity; elastic and without friction, so they
// keep colliding. `world-physics` runs it through a layer with a physics
// system, `box2d` in a plain Box2D world with the same settings.
#pragma once

#include "core/math/zVec2f.h"

#include <vector>

namespace physicsscene {

constexpr float kStepsPerSecond = 60.0f;
constexpr float kTimeStep = 1.0f / kStepsPerSecond;
constexpr float kCellSize = 2.0f;       // one body per cell
constexpr float kBodyHalfSize = 0.5f;   // circle radius, box half extent
constexpr float kWallHalfThickness = 0.5f;
constexpr float kMinSpeed = 3.0f;
constexpr float kMaxSpeed = 6.0f;
constexpr float kRestitution = 1.0f;
constexpr float kFriction = 0.0f;
constexpr float kDensity = 1.0f;
// The physics system's defaults, repeated for the plain world.
constexpr int kVelocityIterations = 10;
constexpr int kPositionIterations = 10;
constexpr unsigned kSeed = 4321u;

struct BodyPlan {
    bool circle;
    zVec2f position;
    zVec2f velocity;
};

struct WallPlan {
    zVec2f position;
    zVec2f halfExtents;
};

// The arena's inside runs from (0, 0) to (side, side).
float arenaSide(int count);
std::vector<BodyPlan> planBodies(int count);
std::vector<WallPlan> planWalls(int count);

} // namespace physicsscene
