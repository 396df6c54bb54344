// The engine's loading frames: a loading screen kept moving and the window
// kept answering while a long load runs on the main thread.

#include "platform/zEngine.h"

#include "platform/zApplication.h"
#include "platform/zPlatform.h"
#include "render/zRenderEnums.h"
#include "render/zRenderTarget.h"
#include "render/zRenderer.h"
#include "render/zScreen.h"

#include <algorithm>

namespace {

// A loading frame at most once a second, the first a second after the
// load began, and at most a twentieth of the time: on a software renderer
// one costs up to a hundred milliseconds or more (the first compiles the
// drawing's shaders), all of it taken from the load, so a short load shows
// none and keeps what the window showed.
constexpr uint64_t kLoadingFrameIntervalNs = 1000000000ull;
constexpr uint64_t kLoadingWorkShare = 20;
// Between frames the window's messages are still answered this often.
constexpr uint64_t kMessagePumpIntervalNs = 50000000ull;

} // namespace

void zEngine::beginLoading() {
    if (m_loadingDepth++ == 0)
        m_lastLoadingFrameNs = m_lastMessagePumpNs = getTimeNs();
}

void zEngine::endLoading() {
    if (m_loadingDepth == 0 || --m_loadingDepth > 0)
        return;
    const int32_t deferred = m_deferredActivation;
    m_deferredActivation = 0;
    if (deferred > 0)
        onActivate();
    else if (deferred < 0)
        onDeactivate();
}

void zEngine::loadingProgress() {
    if (m_loadingDepth == 0)
        return;
    const uint64_t wait = std::max(kLoadingFrameIntervalNs, m_loadingFrameCostNs * (kLoadingWorkShare - 1));
    const uint64_t now = getTimeNs();
    if (now - m_lastLoadingFrameNs >= wait) {
        presentLoadingFrame();
    } else if (now - m_lastMessagePumpNs >= kMessagePumpIntervalNs) {
        m_lastMessagePumpNs = now;
        if (m_platform)
            m_platform->pumpMessages();
    }
}

void zEngine::presentLoadingFrame() {
    if (m_loadingDepth == 0 || !m_application)
        return;
    const uint64_t start = getTimeNs();
    // Only the window's own messages: input waits in the queue for the next step.
    if (m_platform)
        m_platform->pumpMessages();
    m_application->updateLoading(m_time);
    drawLoadingFrame();
    if (m_windowScreen)
        m_windowScreen->present();
    ++m_loadingFrames;
    m_lastLoadingFrameNs = getTimeNs();
    m_lastMessagePumpNs = m_lastLoadingFrameNs;
    m_loadingFrameCostNs = m_lastLoadingFrameNs - start;
}

// As render() without the debug screen and the profiler, which belong to
// the frame the load interrupts; the surface drawn into before comes back.
void zEngine::drawLoadingFrame() {
    zScreen* interrupted = m_currentScreen;
    if (m_screenTarget) {
        makeCurrent(m_screenTarget);
        setProjectionOver(*m_screenTarget);
    }
    if (m_renderer)
        m_renderer->clear(CLEAR_COLOUR);
    m_application->draw();
    if (m_screenTarget)
        copyScreenTargetToWindow();
    makeCurrent(interrupted);
}
