/*
 * Builds and manages the program's window and its OpenGL render context. The constructor registers
 * the window class, creates the window with a drawn icon, reads the monitor and fits the client
 * size to it. It then shows the window, creates the render context and sets the viewport. Mode
 * changes go through setFullscreen, which picks the rectangle, may switch the display mode, and
 * reapplies style, position and viewport through applyWindowMode. Presenting either swaps buffers
 * or puts a ready picture, and each success counts a frame. release undoes the steps in reverse,
 * and each step clears its own pointer or flag, so it may run twice.
 */
#include "platform/zScreenWin.h"

#include "core/zStartupTrace.h"
#include "os/osMessageBox.h"
#include "os/osText.h"
#include "platform/zRenderContextWinOGL.h"
#include "platform/zStartupSettings.h"
#include "platform/zWindowIcon.h"
#include "render/zRenderer.h"

#include <vector>

Z_DEFINE_CLASS(zScreenWin, zScreen);
Z_REGISTER_CLASS(zScreenWin, nullptr);

const char zScreenWin::kWindowClassName[] = "QuarnelWindowClass";

namespace {

// The windowed style has a caption and system menu but no sizing frame; full screen is a visible
// popup with no frame at all.
const uint32_t kWindowedStyle = os::WS_CAPTION | os::WS_SYSMENU;
const uint32_t kFullscreenStyle = os::WS_POPUP | os::WS_VISIBLE;
const int32_t kIconSize = 32;
// Colour depth asked of the display when full screen switches the display mode.
const int32_t kDisplayModeBits = 32;

// Converts edge coordinates to origin and size: left 10, right 110 gives x 10, width 100.
zRecti toRecti(const os::Rect& r) {
    return zRecti(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

} // namespace

void zScreenWin::fitToMonitor(int32_t& width, int32_t& height, int32_t monitorWidth,
                              int32_t monitorHeight) {
    if (width <= 0 || height <= 0 || monitorWidth <= 0 || monitorHeight <= 0)
        return; // nothing to keep, or no monitor known
    // The aspect is single precision; quotient and product are formed in
    // double precision, then truncated (1600 x 1200 into 1280 wide gives 959).
    const float aspect = (float)width / (float)height;
    if (width > monitorWidth) {
        width = monitorWidth;
        height = (int32_t)((double)monitorWidth / (double)aspect);
    }
    // Checked after the width step, so a size that is both too wide and too tall fits both: 1000 x
    // 1200 into 1280 x 1024 gives height 1024 and width 0.8333333 x 1024 = 853.
    if (height > monitorHeight) {
        height = monitorHeight;
        width = (int32_t)((double)aspect * (double)monitorHeight);
    }
}

// Shifts rather than clips, so the size is kept: left -3, right 1027 becomes left 0, right 1030.
os::Rect zScreenWin::placeAtDesktopCorner(os::Rect outer) {
    if (outer.left < 0) {
        outer.right -= outer.left;
        outer.left = 0;
    }
    if (outer.top < 0) {
        outer.bottom -= outer.top;
        outer.top = 0;
    }
    return outer;
}

void zScreenWin::showError(os::Window* owner, const zString& text) {
    os::messageBox(owner, zString(u"Quarnel Error"), text, os::MB_OK | os::MB_ICONEXCLAMATION);
}

// The base starts at size 0 x 0; the real rectangles are set only once the window exists.
zScreenWin::zScreenWin() : zScreen(0, 0) {
    m_title = startupSettings().applicationName;
    // The object stays, without a window; callers test hasWindow.
    if (!createWindow()) {
        release();
        return;
    }

    const zStartupSettings& settings = startupSettings();
    m_rect = zRecti(0, 0, settings.windowWidth, settings.windowHeight);
    m_windowedRect = m_rect;
    m_fullscreenRect = zRecti(0, 0, settings.fullScreenWidth, settings.fullScreenHeight);

    // The monitor is looked up from the window, so this must follow createWindow; on failure
    // m_monitorRect keeps its previous value.
    readMonitorRect();
    // A zero full-screen size means the monitor's own size, so that full screen then needs no
    // display mode change (see hasOwnDisplayMode).
    if (settings.fullScreenWidth == 0 || settings.fullScreenHeight == 0)
        m_fullscreenRect = m_monitorRect;

    // Only the windowed size is fitted; m_windowedRect is copied again afterwards so that leaving
    // full screen returns to the fitted size.
    fitToMonitor(m_rect.width, m_rect.height, m_monitorRect.width, m_monitorRect.height);
    // The constructor always begins windowed; the settings' full-screen flag is not applied here.
    m_fullscreen = false;
    m_windowedRect = m_rect;

    // Sized and shown before the GL context exists: a driver may take the
    // window's size when the context is first made current and keep it
    // until the first swap, which would show the first frame misplaced.
    applyWindowMode();
    m_renderContext = zRenderContextWinOGL::create(this);
    // Needed again: applyWindowMode ran before any renderer existed, so its own viewport call did
    // nothing.
    applyViewport();
}

bool zScreenWin::createWindow() {
    if (!os::registerWindowClass(kWindowClassName)) {
        showError(nullptr, u"Failed to register the window class");
        return false;
    }
    // Set before the window is created, so that a failed creation still unregisters the class in
    // release.
    m_classRegistered = true;
    // Created at 0,0 with a default size; applyWindowMode later sets the real style, position and
    // size.
    m_window = os::createWindow(kWindowClassName, os::toSystemText(m_title).c_str(), kWindowedStyle, 0, 0,
                                os::CW_USEDEFAULT, os::CW_USEDEFAULT);
    if (!m_window) {
        showError(nullptr, u"Failed to create the window");
        return false;
    }
    std::vector<uint8_t> icon = drawWindowIcon(kIconSize);
    os::setWindowIcon(m_window, icon.data(), kIconSize, kIconSize);
    return true;
}

// The monitor rectangle may stay empty; fitToMonitor and changeDisplayMode treat an empty size as
// unknown.
void zScreenWin::readMonitorRect() {
    os::Rect monitor;
    if (os::getMonitorRect(m_window, &monitor))
        m_monitorRect = toRecti(monitor);
}

void zScreenWin::applyWindowMode() {
    if (!m_window)
        return;
    // Full screen places the client rectangle as it is, since the popup has no frame; windowed
    // mode grows the client size by the frame so that the client area gets m_rect's size.
    if (m_fullscreen) {
        os::setWindowStyle(m_window, kFullscreenStyle);
        os::setWindowPos(m_window, m_rect.x, m_rect.y, m_rect.width, m_rect.height);
    } else {
        os::setWindowStyle(m_window, kWindowedStyle);
        os::Rect outer{0, 0, m_rect.width, m_rect.height};
        os::adjustWindowRect(m_window, &outer, os::WS_VISIBLE | kWindowedStyle);
        outer = placeAtDesktopCorner(outer);
        os::setWindowPos(m_window, outer.left, outer.top, outer.right - outer.left,
                         outer.bottom - outer.top);
    }
    // After showing, the granted client size is read back and the viewport follows it.
    os::showWindow(m_window);
    readClientSize();
    applyViewport();
}

void zScreenWin::applyViewport() {
    zRenderer* renderer = m_renderContext ? m_renderContext->getRenderer() : nullptr;
    if (renderer)
        renderer->setViewport(zRecti(0, 0, m_rect.width, m_rect.height));
}

// The window system may refuse the size asked for: draw at the one it gave.
void zScreenWin::readClientSize() {
    int width = 0, height = 0;
    os::getClientSize(m_window, &width, &height);
    if (width > 0 && height > 0) {
        m_rect.width = width;
        m_rect.height = height;
    }
}

void zScreenWin::setFullscreen(bool on) {
    // Entering full screen takes the monitor's origin with the configured full-screen size; if the
    // display mode cannot be set, the window stays in windowed mode with the windowed rectangle.
    if (on != m_fullscreen && m_window) {
        m_fullscreen = on;
        if (on) {
            readMonitorRect();
            m_fullscreenRect.x = m_monitorRect.x;
            m_fullscreenRect.y = m_monitorRect.y;
            m_rect = m_fullscreenRect;
            if (!changeDisplayMode(m_rect)) {
                m_fullscreen = false;
                m_rect = m_windowedRect;
            }
        } else {
            if (hasOwnDisplayMode())
                os::restoreDisplaySettings(m_window);
            m_rect = m_windowedRect;
        }
        applyWindowMode();
    }
    // Runs even when the mode did not change, so a repeated call still sets vsync: on in full
    // screen, off in a window.
    if (m_renderContext)
        m_renderContext->setVSync(m_fullscreen);
}

bool zScreenWin::changeDisplayMode(const zRecti& rect) {
    if (rect.width <= 0 || rect.height <= 0)
        return false; // no monitor was found to cover
    // A rectangle equal to the monitor's needs no mode switch.
    if (rect == m_monitorRect)
        return true;
    return os::changeDisplaySettings(m_window, rect.x, rect.y, rect.width, rect.height,
                                     kDisplayModeBits);
}

bool zScreenWin::hasOwnDisplayMode() const {
    // Only sizes are compared; the full-screen origin is copied from the monitor on entry.
    return m_fullscreenRect.width != m_monitorRect.width ||
           m_fullscreenRect.height != m_monitorRect.height;
}

void zScreenWin::present() {
    if (!m_window)
        return;
    os::swapBuffers(m_window);
    // Shared with presentPicture, so whichever presents first marks the first-frame trace point;
    // later calls only count.
    ++m_presentCount;
    zStartupTrace::markOnce(zStartupTrace::kFirstFrame);
}

bool zScreenWin::presentPicture(const uint8_t* rgba, int32_t width, int32_t height, int32_t left, int32_t top) {
    if (!m_window || !os::putWindowPicture(m_window, rgba, width, height, left, top))
        return false;
    ++m_presentCount;
    zStartupTrace::markOnce(zStartupTrace::kFirstFrame);
    return true;
}

void zScreenWin::release() {
    // The render context goes before the window is destroyed, so its GL context is released while
    // the window still exists.
    delete m_renderContext;
    m_renderContext = nullptr;
    if (m_window) {
        // The display mode is restored only when this screen changed it.
        if (m_fullscreen && hasOwnDisplayMode())
            os::restoreDisplaySettings(m_window);
        os::destroyWindow(m_window);
        m_window = nullptr;
    }
    // Only a class of our own, and only once: a failed construction has
    // released already when the destructor runs.
    if (m_classRegistered) {
        m_classRegistered = false;
        if (!os::unregisterWindowClass(kWindowClassName))
            showError(nullptr, u"UnregisterClass() failed.");
    }
}

zScreenWin::~zScreenWin() {
    release();
    m_title.clear();
}
