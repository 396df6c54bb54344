// The window procedure: window messages become engine events queued on the
// engine, and the virtual-key table.

#include "platform/zPlatformWin.h"

#include "platform/zEngine.h"
#include "platform/zEngineEvents.h"
#include "render/zScreen.h"

using namespace os;

namespace {

// Whether this procedure has hidden the system cursor; the show count moves
// by one at most.
bool s_cursorHidden = false;

// These are unsigned 16-bit halves, 0 to 65535; callers that need a sign cast the value back.
int32_t lowWord(uintptr_t value) {
    return (int32_t)(value & 0xFFFF);
}

int32_t highWord(uintptr_t value) {
    return (int32_t)((value >> 16) & 0xFFFF);
}

// MK_ flags to the engine's button bits.
int32_t heldButtons(WPARAM flags) {
    int32_t buttons = 0;
    if (flags & MK_LBUTTON)
        buttons |= MOUSE_LEFT;
    if (flags & MK_RBUTTON)
        buttons |= MOUSE_RIGHT;
    if (flags & MK_MBUTTON)
        buttons |= MOUSE_MIDDLE;
    return buttons;
}

// The own button by the message, the other two as held; positions are the
// signed low and high words of lParam.
zMouseButtonEvent* makeButtonEvent(int32_t button, bool down, WPARAM flags, LPARAM lParam) {
    // The message's own button follows the message, not the flags. Left up while right is held
    // gives MOUSE_RIGHT; left down gives MOUSE_LEFT plus any other held buttons.
    const int32_t buttons = (down ? button : 0) | (heldButtons(flags) & ~button);
    return new zMouseButtonEvent(getXLParam(lParam), getYLParam(lParam), buttons, button);
}

} // namespace

int32_t zPlatformWin::mapVirtualKey(uint32_t virtualKey) {
    // F1 to F24 give 6 to 29, digits give 75 to 84 and letters give 85 to 110, so these ranges
    // never overlap the codes 30 to 46 below.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return (int32_t)virtualKey - 106;
    if (virtualKey >= '0' && virtualKey <= '9')
        return (int32_t)virtualKey + 27;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return (int32_t)virtualKey + 20;
    switch (virtualKey) {
    case VK_ESCAPE: return 30;
    case VK_RETURN: return 31;
    case VK_SPACE: return 32;
    case VK_TAB: return 33;
    case VK_LEFT: return 35;
    case VK_RIGHT: return 36;
    case VK_UP: return 37;
    case VK_DOWN: return 38;
    case VK_HOME: return 39;
    case VK_END: return 40;
    case VK_PRIOR: return 41;
    case VK_NEXT: return 42;
    case VK_SHIFT: return 43;
    case VK_MENU: return 45;
    case VK_CONTROL: return 46;
    // 0 means unmapped, and callers post no key event for it.
    default: return 0;
    }
}

LRESULT zPlatformWin::staticWindowProc(Window* window, uint32_t message, WPARAM wParam,
                                       LPARAM lParam) {
    zPlatformWin* platform = static_cast<zPlatformWin*>(getWindowUserData(window));
    // Messages that arrive while the window holds no platform get the default handling.
    if (!platform)
        return defWindowProc(window, message, wParam, lParam);
    return platform->windowProc(window, message, wParam, lParam);
}

void zPlatformWin::postToEngine(zEngineEvent* event) {
    // Deleted here when no engine exists, so every event the procedure creates is either queued or
    // freed.
    if (m_engine)
        m_engine->postEvent(event);
    else
        delete event;
}

LRESULT zPlatformWin::windowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ACTIVATE:
        if (m_engine) {
            // A low word of 0 means the window is being deactivated.
            if (lowWord(wParam) != 0)
                m_engine->onActivate();
            else
                m_engine->onDeactivate();
        }
        return 0;
    case WM_CLOSE:
        // The window is not destroyed here; the engine decides through its quit event.
        postToEngine(new zQuitEvent());
        return 0;
    case WM_SETCURSOR:
        onSetCursor(lParam);
        return 0;
    case WM_SIZE:
        // Size changes are taken as handled.
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return onKeyDown(window, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        // A key released while Alt is held is released too.
        const int32_t code = mapVirtualKey((uint32_t)wParam);
        if (code != 0)
            postToEngine(new zKeyEvent(code, false));
        if (message == WM_SYSKEYUP)
            return defWindowProc(window, message, wParam, lParam);
        return 0;
    }
    case WM_SYSCOMMAND:
        // Screen saver and monitor power-off requests are refused while the program runs.
        if (wParam == SC_SCREENSAVE || wParam == SC_MONITORPOWER)
            return 0;
        return defWindowProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
        postToEngine(new zMouseMoveEvent(getXLParam(lParam), getYLParam(lParam), heldButtons(wParam)));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        postToEngine(makeButtonEvent(MOUSE_LEFT, message == WM_LBUTTONDOWN, wParam, lParam));
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        postToEngine(makeButtonEvent(MOUSE_RIGHT, message == WM_RBUTTONDOWN, wParam, lParam));
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        postToEngine(makeButtonEvent(MOUSE_MIDDLE, message == WM_MBUTTONDOWN, wParam, lParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The delta is the signed high word: 0xFF88 casts to -120.
        postToEngine(new zMouseWheelEvent((int16_t)(uint16_t)highWord(wParam)));
        return 0;
    default:
        return defWindowProc(window, message, wParam, lParam);
    }
}

LRESULT zPlatformWin::onKeyDown(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Auto-repeated presses go to the default procedure, so holding a key posts one press.
    if (lParam & KF_REPEAT_BIT)
        return defWindowProc(window, message, wParam, lParam);
    const int32_t code = mapVirtualKey((uint32_t)wParam);
    if (code != 0)
        postToEngine(new zKeyEvent(code, true));
    // With Alt held, Enter toggles full screen through the engine, but only when both the engine
    // and the screen exist. F4 goes to the default procedure so the system's close path still
    // runs.
    if (lParam & KF_ALTDOWN_BIT) {
        if (wParam == VK_RETURN && m_engine && m_screen)
            m_engine->setFullscreen(!m_screen->isFullscreen());
        else if (wParam == VK_F4)
            return defWindowProc(window, message, wParam, lParam);
    }
    return 0;
}

void zPlatformWin::onSetCursor(LPARAM lParam) {
    // The cursor is hidden only while it should be invisible and is over the client area; anywhere
    // else it is shown again.
    if (!m_cursorVisible && lowWord((uintptr_t)lParam) == (int32_t)HTCLIENT) {
        // s_cursorHidden keeps the show count moving by one, since repeated hides would each need
        // a matching show.
        if (!s_cursorHidden) {
            showCursor(false);
            s_cursorHidden = true;
        }
    } else if (s_cursorHidden) {
        showCursor(true);
        s_cursorHidden = false;
    }
}
