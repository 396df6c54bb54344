#pragma once
// What the fixture builders of game objects read: the state of an object
// definition scene whose collision elements become fixtures, the material
// of every fixture, a scale for the element positions and points, and the
// sensor flag. The defaults are those of the plain builders.

class cGlaSceneState;

struct collisionBuildParams {
    static constexpr float DEFAULT_FRICTION = 0.1f;
    static constexpr float DEFAULT_RESTITUTION = 0.1f;
    static constexpr float DEFAULT_DENSITY = 1.0f;

    collisionBuildParams() = default;
    explicit collisionBuildParams(cGlaSceneState* state) : definition(state) {}

    // None builds nothing.
    cGlaSceneState* definition = nullptr;
    float friction = DEFAULT_FRICTION;
    float restitution = DEFAULT_RESTITUTION;
    float density = DEFAULT_DENSITY;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    bool sensor = false;
};
