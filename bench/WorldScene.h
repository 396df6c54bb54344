#pragma once
// The scene of the world modes: N objects scattered over a square world, a
// mix of activation modes, a tenth of them walking along x, and a view in
// the middle of the world that activates the area-activated ones near it.
// `world` runs it through a layer, `world-plain` as a plain C++ loop.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace worldscene {

constexpr float kStepsPerSecond = 60.0f;
constexpr float kTimeStep = 1.0f / kStepsPerSecond;
constexpr float kWorldSize = 400.0f;      // world units on a side
constexpr float kViewSize = 120.0f;       // side of the activation rectangle
constexpr float kDeactivationMargin = 4.0f;
constexpr float kActivationRadius = 1.0f;
constexpr int kMovingShare = 10;          // one object in this many moves each step
constexpr float kSpeed = 3.0f;            // world units per second
constexpr unsigned kSeed = 1234u;

enum class Activation { Always, Area, Never };

struct ObjectPlan {
    zVec2f position;
    Activation activation;
    float velocity; // along x; 0 for objects that stand still
};

// The N objects, the same for every mode.
std::vector<ObjectPlan> planObjects(int count);
zAABB2f activationRect();
zAABB2f deactivationRect();

// One step of a walker: moves it and turns it at the world's edges.
inline void walk(zVec2f& position, float& velocity) {
    position.x += velocity * kTimeStep;
    if (position.x < 0.0f || position.x > kWorldSize)
        velocity = -velocity;
}

// Parses "N STEPS" (both positive); else prints the usage and answers false.
bool parseCountAndSteps(const char* mode, const std::vector<const char*>& args, int& count, int& steps);

} // namespace worldscene
