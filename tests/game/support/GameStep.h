#pragma once
// A game layer's step: 60 steps per second, and the game's physics (no
// gravity, the game's collision table) on a layer.

#include "Game/Base/collision/cCollisionMatrix.h"
#include "core/zEventUpdate.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"

namespace gametest {

constexpr float kStep = 1.0f / 60.0f;

inline zEventUpdate stepEvent(float seconds = kStep) {
    zEventUpdate event;
    event.timeStep = seconds;
    event.stepsPerSecond = 1.0f / seconds;
    event.timeScale = 1.0f;
    return event;
}

// The layer owns the physics it is given; the pointer stays valid while it lives.
inline zPhysicsSystem2* addGamePhysics(zWorld2Layer& layer) {
    auto* physics = new zPhysicsSystem2();
    physics->setGravity(zVec2f(0.0f, 0.0f));
    physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
    layer.addLayerComponent(physics);
    return physics;
}

} // namespace gametest
