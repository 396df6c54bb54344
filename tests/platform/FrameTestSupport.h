#pragma once
// An engine with a chosen list of supported resolutions, and an application
// that notes what the engine shows it in every fixed step.

#include "core/math/zVec2i.h"
#include "platform/zApplication.h"
#include "platform/zEngine.h"
#include "render/zScreen.h"

#include "platform/EngineTestSupport.h"

#include <vector>

namespace frametest {

// What the application saw in one fixed step.
struct Step {
    float timeStep;
    bool pressed;  // the watched key
    bool down;     // the watched key
    bool released; // the watched key
    int32_t wheel;
    uint32_t frame;
    zVec2i pointer;
};

class RecordingApplication : public zApplication {
public:
    static RecordingApplication* s_last;
    static zApplication* create() { return new RecordingApplication(); }

    RecordingApplication() { s_last = this; }
    ~RecordingApplication() override {
        if (s_last == this)
            s_last = nullptr;
    }
    void update(zTimeInfo& time) override {
        zEngine* engine = zEngine::getInstance();
        steps.push_back(Step{time.timeStep, engine->isKeyPressed(watchedKey),
                             engine->isKeyDown(watchedKey), engine->isKeyReleased(watchedKey),
                             engine->getMouseWheel(), engine->getFrameCount(),
                             engine->getMousePosition()});
    }
    void draw() override { ++draws; }
    void onActivate() override { activations.push_back(true); }
    void onDeactivate() override { activations.push_back(false); }
    void onScreenSize(int32_t width, int32_t height) override {
        screenSizes.push_back(zVec2i(width, height));
    }

    int32_t watchedKey = 85; // A
    std::vector<Step> steps;
    int draws = 0;
    std::vector<bool> activations;
    std::vector<zVec2i> screenSizes;
};

inline RecordingApplication* RecordingApplication::s_last = nullptr;

// A screen of a fixed size that notes the modes asked of it.
class SizedScreen : public zScreen {
public:
    SizedScreen(int32_t width, int32_t height) : zScreen(width, height) {}
    void setFullscreen(bool on) override { modes.push_back(on); }
    std::vector<bool> modes;
};

class FrameFixture : public enginetest::EngineFixture {
protected:
    // The platform gets the screen (when one is given), then the engine.
    void startWith(zScreen* screen, std::vector<std::pair<int32_t, int32_t>> resolutions) {
        if (!m_platform)
            makePlatform();
        if (screen)
            m_platform->setScreen(screen);
        zEngineStartParams params;
        params.commandLine = u"quarnel.exe";
        params.supportedResolutions = std::move(resolutions);
        testing::internal::CaptureStderr();
        m_engine = m_platform->createEngine(params);
        testing::internal::GetCapturedStderr();
    }
    RecordingApplication* startApplication() {
        m_engine->createApplication(&RecordingApplication::create);
        return RecordingApplication::s_last;
    }
};

} // namespace frametest
