#pragma once
// Stands in for the engine as the world's host: a renderer, a display scale
// and the fixed-step time, installed for the host's life.

#include "core/zEventUpdate.h"
#include "world2D/zWorld2Host.h"

namespace worldtest {

class WorldHost : public zWorld2Host {
public:
    explicit WorldHost(zRenderer* renderer) : m_renderer(renderer) { install(this); }
    ~WorldHost() override { install(nullptr); }

    zRenderer* getWorldRenderer() override { return m_renderer; }
    zVec2f getWorldDisplayScale() const override { return displayScale; }
    void fillWorldTime(zEventUpdate& event) const override {
        event.timeStep = 1.0f / stepsPerSecond;
        event.stepsPerSecond = stepsPerSecond;
        event.timeScale = 1.0f;
    }

    zVec2f displayScale{1.0f, 1.0f};
    float stepsPerSecond = 60.0f;

private:
    zRenderer* m_renderer;
};

} // namespace worldtest
