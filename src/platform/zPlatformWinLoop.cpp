// The main loop: message pumping and frame pacing with the platform clock.

#include "platform/zPlatformWin.h"

#include "os/osClock.h"
#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "platform/zScreenWin.h"

void zPlatformWin::run() {
    uint64_t lastFrame = getTimeNs();
    if (!m_engine || m_engine->isQuitting())
        return;
    while (!m_engine->isQuitting()) {
        pumpMessages();

        const uint64_t sinceLastFrame = getTimeNs() - lastFrame;
        if (sinceLastFrame >= m_frameInterval) {
            lastFrame = getTimeNs();
            updateMouseInside();
            m_engine->update();
            if (m_engine->render() && m_screen)
                m_screen->present();
            reportSilentSound();
        } else {
            // Asleep until the frame is due, then one turn: the window's
            // messages wait for it.
            os::sleepUntilNanoseconds(lastFrame + m_frameInterval);
        }
    }
}

// A quit message ends this turn's pumping; only the quit flag ends the loop.
void zPlatformWin::pumpMessages() {
    os::Message message;
    while (os::peekMessage(&message) && message.message != os::WM_QUIT)
        os::dispatchMessage(message);
}

// Queues the change when the pointer entered or left the window's viewport.
void zPlatformWin::updateMouseInside() {
    if (!m_screen || !m_screen->isKindOf(zScreenWin::getStaticClass()))
        return;
    int x = 0, y = 0;
    if (!os::getCursorClientPos(static_cast<zScreenWin*>(m_screen)->getWindow(), &x, &y))
        return;
    const bool inside = x >= 0 && x < m_screen->getWidth() && y >= 0 && y < m_screen->getHeight();
    if (inside == m_mouseInside)
        return;
    m_mouseInside = inside;
    m_engine->postEvent(new zEventMouseEnterExit(inside));
}
