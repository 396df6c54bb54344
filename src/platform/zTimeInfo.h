#pragma once
// The engine's fixed-step timing, handed to the application every step.

struct zTimeInfo {
    float timeStep = 1.0f / 60.0f;
    float stepsPerSecond = 1.0f / (1.0f / 60.0f);
    float timeScale = 1.0f;
};
