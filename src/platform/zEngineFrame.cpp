// The engine's frame: fixed steps, drawing, frame rate and the screen target.

#include "platform/zEngine.h"

#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"

#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "core/math/zMatrix4f.h"
#include "debug/zDbgScreen.h"
#include "debug/zProfiler.h"
#include "gfx2d/zGfx2D.h"
#include "platform/zApplication.h"
#include "platform/zEngineEvents.h"
#include "platform/zJoystick.h"
#include "platform/zPlatform.h"
#include "platform/zPlatformEvents.h"
#include "platform/zPlatformServices.h"
#include "render/zScreen.h"
#include "render/zRenderEnums.h"
#include "render/zRenderTarget.h"
#include "render/zRenderer.h"

#include <cmath>
#include <cstring>

namespace {

// A colour texture with alpha.
// Profiler nodes of the engine frame.
const char* const kProfileUpdate = "Update";
const char* const kProfileDraw = "Draw";

// copyScreenTargetToWindow samples the target through getColourTexture, so the target must be
// created with a colour texture.
const uint32_t kScreenTargetFlags = RENDER_TARGET_COLOUR_TEXTURE | RENDER_TARGET_ALPHA;

} // namespace

// Skipping an unchanged screen avoids calling setScreen again. m_currentScreen is tracked even
// when there is no renderer.
void zEngine::makeCurrent(zScreen* screen) {
    if (m_currentScreen == screen)
        return;
    m_currentScreen = screen;
    if (m_renderer)
        m_renderer->setScreen(screen);
}

// Pixel coordinates with the origin at the top left and y growing downward. On a 640x360 screen,
// (0,0) is the top-left corner and (640,360) the bottom-right.
void zEngine::setProjectionOver(const zScreen& screen) {
    if (!m_renderer)
        return;
    zMatrix4f projection;
    projection.setOrtho(0.0f, (float)screen.getWidth(), (float)screen.getHeight(), 0.0f, -1.0f, 1.0f);
    m_renderer->setMatrix(MATRIX_PROJECTION, projection);
}

// The fixed steps run with the screen target current, and the window is made current again before
// returning.
void zEngine::update() {
    if (m_screenTarget)
        makeCurrent(m_screenTarget);
    if (m_debugScreen && m_debugScreen->isProfileEnabled() && m_profiler) {
        m_profiler->beginFrame();
        if (m_profiler->isActive())
            m_profiler->begin(kProfileUpdate);
    }

    const int32_t steps = getStepsPerFrame();
    for (int32_t step = 0; step < steps; ++step) {
        // Snapshots the previous key, touch and pointer state before joysticks and queued input
        // change it, so pressed and released compare against the prior step.
        beginStep();
        for (zJoystick* joystick : m_joysticks)
            joystick->poll();
        applyInputQueue();
        // The debug screen's input runs first; the game stands still while
        // its menu is open.
        if (m_debugScreen)
            m_debugScreen->update();
        // The frame count still advances while the debug menu holds the game still.
        if (m_application && !(m_debugScreen && m_debugScreen->isOpen()))
            m_application->update(m_time);
        ++m_frameCount;
        // Measured against the position saved in beginStep. At 30 frames per second, the second
        // step's delta covers only that step's input.
        m_pointerDelta = zVec2i(m_pointer.x - m_previousPointer.x, m_pointer.y - m_previousPointer.y);
    }

    // Sent once per platform frame, however many steps ran.
    sendFrameUpdate();
    if (m_renderer)
        m_renderer->resetChangeCounters();
    if (m_profiler)
        m_profiler->end();

    if (m_screenTarget)
        makeCurrent(m_windowScreen);
}

// The wheel is zeroed so that it holds only this step's notches.
void zEngine::beginStep() {
    std::memcpy(m_previousKeys, m_keys, sizeof(m_keys));
    std::memcpy(m_previousTouchDown, m_touchDown, sizeof(m_touchDown));
    m_wheel = 0;
    m_previousPointer = m_pointer;
}

// The mutex is held for the whole pass. For example, a queue of press A, release A, press B
// applies press A, then stops at release A; release A and press B stay queued, in order, for the
// next step.
void zEngine::applyInputQueue() {
    zMutexLock lock(m_inputMutex);
    // By index: events posted while one is applied join the queue's end.
    size_t applied = 0;
    while (applied < m_inputQueue.size() && !changesAgainThisStep(m_inputQueue[applied]))
        processEvent(m_inputQueue[applied++]);
    for (size_t i = 0; i < applied; ++i)
        delete m_inputQueue[i];
    // Only the applied prefix is removed; the deferred tail keeps its order.
    m_inputQueue.erase(m_inputQueue.begin(), m_inputQueue.begin() + (ptrdiff_t)applied);
    // What the applied events emulate (touches of the mouse buttons) follows them.
    std::vector<zEngineEvent*> posted;
    // Swapped out first, so anything posted while these are processed lands in the now-empty list
    // and is handled next step.
    posted.swap(m_postedInput);
    for (zEngineEvent* event : posted) {
        processEvent(event);
        delete event;
    }
}

// Discards queued and posted events without processing them.
void zEngine::deleteInputQueue() {
    zMutexLock lock(m_inputMutex);
    while (!m_inputQueue.empty()) {
        delete m_inputQueue.back();
        m_inputQueue.pop_back();
    }
    for (zEngineEvent* event : m_postedInput)
        delete event;
    m_postedInput.clear();
}

// Once per frame, to the services that exist.
void zEngine::sendFrameUpdate() {
    zEventUpdate event;
    event.timeStep = m_time.timeStep;
    event.stepsPerSecond = m_time.stepsPerSecond;
    event.timeScale = m_time.timeScale;
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance())
        achievements->sendEvent(&event);
    if (m_musicSystem)
        m_musicSystem->sendEvent(&event);
    if (m_audioSystem)
        m_audioSystem->sendEvent(&event);
}

// Clears, lets the application draw, then the debug screen draws on top, all into the screen
// target when one exists. The target is then copied into the window. Both paths answer true.
bool zEngine::render() {
    if (m_screenTarget) {
        makeCurrent(m_screenTarget);
        setProjectionOver(*m_screenTarget);
    }
    // Whatever the application leaves undrawn shows the clear colour.
    if (m_renderer)
        m_renderer->clear(CLEAR_COLOUR);
    if (m_application) {
        const bool profiled = m_profiler && m_profiler->isActive();
        if (profiled)
            m_profiler->begin(kProfileDraw);
        m_application->draw();
        if (profiled)
            m_profiler->end();
    }
    if (m_profiler)
        m_profiler->endFrame();
    if (m_debugScreen)
        m_debugScreen->render();
    if (m_profiler)
        m_profiler->resetFrame();
    if (!m_screenTarget)
        return true;

    copyScreenTargetToWindow();
    return true;
}

// The target's picture, letter-boxed into the window over the clear colour.
void zEngine::copyScreenTargetToWindow() {
    // The window is made current before the null checks, so the target is never left current here.
    makeCurrent(m_windowScreen);
    if (!m_windowScreen || !m_renderer)
        return;
    setProjectionOver(*m_windowScreen);
    m_renderer->clear(CLEAR_COLOUR);
    if (!m_screenBatcher)
        return;
    zGfx2D& batcher = *m_screenBatcher;
    batcher.pushTransform();
    batcher.setBlendMode(0);
    batcher.setViewport(0, 0, m_windowScreen->getWidth(), m_windowScreen->getHeight());
    // Translating before scaling keeps the offset in window pixels.
    batcher.translate(m_letterBoxOffset.x, m_letterBoxOffset.y);
    batcher.scale(m_letterBoxScale.x, m_letterBoxScale.y);
    batcher.implDrawTexture(m_screenTarget->getColourTexture(), ALIGN_LEFT_TOP);
    batcher.popTransform();
    batcher.flush();
}

// For example, 60 gives a timeStep of about 0.01667 and a stepsPerSecond of 60. The time scale
// resets to 1, and the platform is asked for the new rate.
void zEngine::setFrameRate(int32_t framesPerSecond) {
    if (framesPerSecond <= 0) {
        logPrintf(u"setFrameRate: %d frames per second refused", framesPerSecond);
        return;
    }
    m_frameRate = framesPerSecond;
    m_time.timeStep = 1.0f / (float)framesPerSecond;
    m_time.stepsPerSecond = 1.0f / m_time.timeStep;
    m_time.timeScale = 1.0f;
    if (m_platform) {
        zEventSetFrameRate request(framesPerSecond);
        m_platform->sendEvent(&request);
    }
}

// Mode 1 stores 60 frames per second without telling the platform; since that is not 30, each
// frame runs one 1/30 s step. Other modes only store the mode.
void zEngine::setStepMode(int32_t mode) {
    m_stepMode = mode;
    if (mode != 1)
        return;
    m_frameRate = 60;
    m_time.timeStep = 1.0f / 30.0f;
    m_time.stepsPerSecond = 1.0f / m_time.timeStep;
    m_time.timeScale = 1.0f;
}

// Draws straight into the current screen, with no screen target switching, then presents the
// window.
void zEngine::pumpLoadingFrame() {
    if (!m_application)
        return;
    m_application->update(m_time);
    m_application->draw();
    if (m_windowScreen)
        m_windowScreen->present();
}

// The window is made current and the batcher dropped before the target is deleted, so neither
// refers to a freed target.
void zEngine::releaseScreenTarget() {
    if (!m_screenTarget)
        return;
    makeCurrent(m_windowScreen);
    m_screenBatcher.reset();
    delete m_screenTarget;
    m_screenTarget = nullptr;
}

// The identity mappings are set first, so an exact resolution match or a missing window leaves
// input and letter-boxing unchanged.
void zEngine::updateScreenTarget() {
    releaseScreenTarget();
    m_inputScale.set(1.0f, 1.0f);
    m_inputOffset.set(0.0f, 0.0f);
    m_letterBoxOffset.set(0.0f, 0.0f);
    m_letterBoxScale.set(1.0f, 1.0f);
    if (!m_windowScreen)
        return;

    const int32_t width = m_windowScreen->getWidth();
    const int32_t height = m_windowScreen->getHeight();
    const std::pair<int32_t, int32_t> chosen = findSupportedResolution(width, height);
    if (chosen == std::make_pair(width, height))
        return;

    // The largest uniform scale at which the target fits the window.
    const float W = (float)width, H = (float)height;
    const float w = (float)chosen.first, h = (float)chosen.second;
    // For example, a 1920x1200 window and a 1280x720 target give h/w 0.5625, which is not above
    // H/W 0.625, so s is 1920/1280 = 1.5. D and E come to 1920 and 1080, the letter-box offset is
    // (0,60), and the input offset is (0,-60) with an input scale of 1/1.5.
    const float s = h / w > H / W ? H / h : W / w;
    const float D = w * s, E = h * s;
    m_letterBoxOffset.set((W - D) * 0.5f, (H - E) * 0.5f);
    m_letterBoxScale.set(s, s);
    m_inputOffset.set((W - D) * -0.5f, (H - E) * -0.5f);
    m_inputScale.set(1.0f / s, 1.0f / s);

    if (!m_renderer)
        return; // nothing can draw: the arithmetic still maps the input
    m_screenTarget = m_renderer->createRenderTarget(chosen.first, chosen.second, kScreenTargetFlags);
    m_screenBatcher.reset(new zGfx2D(m_renderer, zGfx2D::DEFAULT_MAX_VERTICES, zGfx2D::DEFAULT_MAX_INDICES));
    makeCurrent(m_screenTarget);
    setProjectionOver(*m_screenTarget);
    m_renderer->clear(CLEAR_COLOUR);
}

// The given size comes back unchanged when the list is empty, when a side is 0 or less, on an
// exact match, or when every entry is empty. Otherwise the entry nearest in aspect ratio wins, and
// size is ignored.
std::pair<int32_t, int32_t> zEngine::findSupportedResolution(int32_t width, int32_t height) const {
    const std::pair<int32_t, int32_t> given(width, height);
    if (m_supportedResolutions.empty() || width <= 0 || height <= 0)
        return given;
    for (const std::pair<int32_t, int32_t>& entry : m_supportedResolutions)
        if (entry == given)
            return given;

    const float ratio = (float)width / (float)height;
    float best = 99999.0f;
    std::pair<int32_t, int32_t> chosen = given;
    for (const std::pair<int32_t, int32_t>& entry : m_supportedResolutions) {
        if (entry.first <= 0 || entry.second <= 0)
            continue; // an empty size fits nothing
        const float difference = std::fabs((float)entry.first / (float)entry.second - ratio);
        // The strict comparison means the earliest entry wins a tie. For example, 1920x1200 (ratio
        // 1.6) picks 1280x720 (off by 0.178) over 1024x768 (off by 0.267).
        if (difference < best) {
            best = difference;
            chosen = entry;
        }
    }
    return chosen;
}
