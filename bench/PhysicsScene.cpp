/*
 * Lays out the physics scene from the body count alone: a square grid ceil(sqrt(N)) cells on a
 * side, one body centred in each of the first N cells row by row, and four wall boxes around the
 * arena. The fixed seed makes planBodies return the same bodies on every call, so both physics
 * modes simulate identical scenes.
 */
#include "PhysicsScene.h"

#include <cmath>
#include <random>

namespace physicsscene {

namespace {

// For 10 bodies this is ceil(sqrt(10)) = 4 cells a side, an 8-unit arena; 0 bodies gives 0 cells
// and no walls of any length.
int cellsPerSide(int count) {
    return (int)std::ceil(std::sqrt((double)count));
}

} // namespace

float arenaSide(int count) {
    return kCellSize * (float)cellsPerSide(count);
}

std::vector<BodyPlan> planBodies(int count) {
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> direction(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> speed(kMinSpeed, kMaxSpeed);
    const int cells = cellsPerSide(count);
    std::vector<BodyPlan> plans;
    plans.reserve((size_t)count);
    for (int i = 0; i < count; ++i) {
        BodyPlan plan;
        plan.circle = i % 2 == 0;
        // Row-major placement: with 4 cells a side, body 5 sits in column 1, row 1, centred at (3,
        // 3).
        plan.position = zVec2f(((float)(i % cells) + 0.5f) * kCellSize, ((float)(i / cells) + 0.5f) * kCellSize);
        const float angle = direction(random);
        const float magnitude = speed(random);
        plan.velocity = zVec2f(std::cos(angle) * magnitude, std::sin(angle) * magnitude);
        plans.push_back(plan);
    }
    return plans;
}

std::vector<WallPlan> planWalls(int count) {
    const float side = arenaSide(count);
    const float half = side * 0.5f;
    const float t = kWallHalfThickness;
    // Each wall is 2t thick just outside the arena and reaches 2t past both ends, so the walls
    // overlap at the corners; with side 8 and t 0.5 the first spans x from -1 to 9 and y from -1
    // to 0.
    return {
        {zVec2f(half, -t), zVec2f(half + 2.0f * t, t)},
        {zVec2f(half, side + t), zVec2f(half + 2.0f * t, t)},
        {zVec2f(-t, half), zVec2f(t, half + 2.0f * t)},
        {zVec2f(side + t, half), zVec2f(t, half + 2.0f * t)},
    };
}

} // namespace physicsscene
