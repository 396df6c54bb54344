#pragma once
// A scene that a mode builds and then steps. The world and physics modes and
// their plain references share these, so that a paired mode can step an
// engine scene and its reference by turns in one process.

#include <memory>
#include <string>
#include <vector>

class BenchScene {
public:
    virtual ~BenchScene() = default;
    virtual void step() = 0;
    // The scene's own figures for the printed line, such as "active=120".
    virtual std::string figures() const = 0;
};

using BenchSceneMaker = std::unique_ptr<BenchScene> (*)(int count);

// `world` and its reference `world-plain` (WorldScene.h).
std::unique_ptr<BenchScene> makeEngineWorldScene(int count);
std::unique_ptr<BenchScene> makePlainWorldScene(int count);
// `world-physics` and its reference `box2d` (PhysicsScene.h).
std::unique_ptr<BenchScene> makeEnginePhysicsScene(int count);
std::unique_ptr<BenchScene> makeBox2DScene(int count);

// A single mode: "MODE N STEPS" builds the scene, steps it and prints
// "<label> N=<n> steps=<s> <figures> ms_per_step=<x> cpu_ms_per_step=<y>".
int runSceneMode(const char* mode, const char* label, BenchSceneMaker make, const std::vector<const char*>& args);
