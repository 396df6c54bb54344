/*
 * Presents a Windows-style window and message API over SDL. Each window is a heap Window kept in
 * g_windows until destroyWindow, and the calls that test isWindow ignore pointers no longer in
 * that list. peekMessage reads SDL events only when the internal queue is empty, turns each into
 * Message entries through translate, and dispatchMessage hands one to the window's procedure
 * through sendMessage. createWindow starts video itself, retrying for a short while a local X
 * display that refuses connections. setPixelFormat remakes the SDL window, so it must run before
 * createGLContext on that window.
 */
#include "os/osWindow.h"
#include "os/osSdlSubsystems.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace os {

// proc never becomes null (setWindowProc falls back to defWindowProc). className lets
// unregisterWindowClass refuse a class in use; title, style and the icon are kept because
// setPixelFormat and setWindowPos rebuild or measure the SDL window from them.
struct Window {
    SDL_Window* sdl = nullptr;
    std::string className;
    std::string title;
    uint32_t style = 0;
    WindowProc proc = defWindowProc;
    void* userData = nullptr;
    bool pixelFormatSet = false;
    std::vector<uint8_t> iconPixels; // RGBA, kept to set again on a remade window
    // Size of iconPixels in pixels; both stay 0 until setWindowIcon succeeds.
    int iconWidth = 0;
    int iconHeight = 0;
};

// Wraps the SDL context so callers hold an opaque pointer; made by createGLContext and freed by
// deleteGLContext.
struct GLContext {
    SDL_GLContext sdl;
};

namespace {

// Drivers that show nothing.
const char* const kInvisibleVideoDrivers[] = {"offscreen", "dummy"};

// Where a local X server listens; the display number follows.
const char* const kLocalDisplaySocketPrefix = "/tmp/.X11-unix/X";
// How long a local display that refuses is asked again, and how often.
constexpr std::chrono::milliseconds kDisplayResetWait{3000};
// The pause doubles after each failed try: 10, 20, 40, 80, 160, then 200 ms per try, until the
// next pause would pass the 3000 ms deadline.
constexpr std::chrono::milliseconds kFirstDisplayRetryPause{10};
constexpr std::chrono::milliseconds kLongestDisplayRetryPause{200};

std::string g_windowError; // why video or the last window failed

// Registered class names; being a set, registering a name twice answers false.
std::set<std::string> g_classes;
// Every live window, in creation order; isWindow, getSdlWindow and sendMessage treat a pointer as
// valid only while it is listed here.
std::vector<Window*> g_windows;
// Messages waiting for peekMessage, oldest first; filled by translate and postMessage.
std::deque<Message> g_queue;
// Works like a display count: starts at 0 and the cursor is shown while it is 0 or more.
int g_cursorCount = 0;
// Changed on each mapped button press or release and sent in wParam of every mouse message.
uint32_t g_heldMouseButtons = 0; // MK_ flags

// Linear search; an ID of a window not made here gives null, and queue then drops the message.
Window* findBySdlId(uint32_t id) {
    for (Window* w : g_windows)
        if (w->sdl && SDL_GetWindowID(w->sdl) == id)
            return w;
    return nullptr;
}

// Every window can take OpenGL. WS_VISIBLE alone decides shown or hidden, and the window is
// borderless only when neither bit of WS_CAPTION is set.
uint32_t sdlFlagsForStyle(uint32_t style) {
    uint32_t flags = SDL_WINDOW_OPENGL;
    flags |= (style & WS_VISIBLE) ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (!(style & WS_CAPTION))
        flags |= SDL_WINDOW_BORDERLESS;
    return flags;
}

// Letters and digits map to their uppercase ASCII codes, which equal the Windows codes: SDLK_c
// gives 'C' (0x43). Function keys go by scancode in two separate ranges, so F13 gives VK_F1 + 12 =
// 0x7C. Any key not listed gives 0.
uint32_t virtualKeyFor(SDL_Keycode key, SDL_Scancode scancode) {
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (uint32_t)(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (uint32_t)(key - SDLK_0);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return VK_F1 + (uint32_t)(scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return VK_F1 + 12 + (uint32_t)(scancode - SDL_SCANCODE_F13);
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    default: return 0;
    }
}

// Only the three main buttons map; any other gives 0, which translate skips.
uint32_t mkFlagForButton(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MK_LBUTTON;
    case SDL_BUTTON_RIGHT: return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return MK_MBUTTON;
    default: return 0;
    }
}

// A null window, as findBySdlId answers for an unknown ID, drops the message.
void queue(Window* w, uint32_t message, WPARAM wParam, LPARAM lParam) {
    if (w)
        g_queue.push_back(Message{w, message, wParam, lParam});
}

// lParam follows the Windows layout: repeat count 1 in the low bits, bit 29 while Alt is held or
// is the key itself, bit 30 on an auto-repeated key-down. With Alt the message becomes
// WM_SYSKEYDOWN or WM_SYSKEYUP, which defWindowProc needs for Alt+F4.
void translateKey(const SDL_KeyboardEvent& e) {
    Window* w = findBySdlId(e.windowID);
    bool alt = (e.keysym.mod & KMOD_ALT) != 0 || e.keysym.sym == SDLK_LALT || e.keysym.sym == SDLK_RALT;
    LPARAM lParam = 1; // repeat count
    if (alt)
        lParam |= KF_ALTDOWN_BIT;
    if (e.type == SDL_KEYDOWN && e.repeat)
        lParam |= KF_REPEAT_BIT;
    uint32_t message;
    if (e.type == SDL_KEYDOWN)
        message = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    else
        message = alt ? WM_SYSKEYUP : WM_KEYUP;
    queue(w, message, virtualKeyFor(e.keysym.sym, e.keysym.scancode), lParam);
}

// Only close, focus change and size change produce messages; WM_SIZE carries the new width and
// height packed like a point.
void translateWindowEvent(const SDL_WindowEvent& e) {
    Window* w = findBySdlId(e.windowID);
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: queue(w, WM_CLOSE, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: queue(w, WM_ACTIVATE, WA_ACTIVE, 0); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: queue(w, WM_ACTIVATE, WA_INACTIVE, 0); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        queue(w, WM_SIZE, 0, makePointLParam(e.data1, e.data2));
        break;
    default: break;
    }
}

void translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        translateKey(e.key);
        break;
    case SDL_MOUSEMOTION: {
        Window* w = findBySdlId(e.motion.windowID);
        queue(w, WM_SETCURSOR, 0, HTCLIENT);
        // WM_SETCURSOR with HTCLIENT comes before each move.
        queue(w, WM_MOUSEMOVE, g_heldMouseButtons, makePointLParam(e.motion.x, e.motion.y));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        uint32_t flag = mkFlagForButton(e.button.button);
        if (!flag)
            break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Updated before queueing, so wParam shows the buttons held after this press or release.
        g_heldMouseButtons = down ? (g_heldMouseButtons | flag) : (g_heldMouseButtons & ~flag);
        uint32_t message = flag == MK_LBUTTON ? WM_LBUTTONDOWN : flag == MK_RBUTTON ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
        // Each up code is its down code plus one: 0x201 to 0x202, 0x204 to 0x205, 0x207 to 0x208.
        if (!down)
            message += 1; // the matching up message
        queue(findBySdlId(e.button.windowID), message, g_heldMouseButtons, makePointLParam(e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        // A flipped wheel is negated so a positive count always means the same direction. One
        // notch back gives -120, which as 16 bits is 0xFF88 in the high word of wParam, beside the
        // held buttons in the low word.
        int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        WPARAM high = (WPARAM)(uint16_t)(int16_t)(notches * WHEEL_DELTA);
        queue(findBySdlId(e.wheel.windowID), WM_MOUSEWHEEL, (high << 16) | g_heldMouseButtons, 0);
        break;
    }
    case SDL_WINDOWEVENT:
        translateWindowEvent(e.window);
        break;
    // Quitting asks every window to close, one WM_CLOSE each.
    case SDL_QUIT:
        for (Window* w : g_windows)
            queue(w, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

namespace {

// Set by setDisplayLostHandler; read when the watch is installed and when the connection breaks.
DisplayLostHandler g_displayLostHandler = nullptr;

// Xlib's handler of a broken connection: it must not return (Xlib would
// end the program with code 1), and the display can no longer be used.
int onDisplayConnectionLost(void*) {
    // _exit ends the process at once, without atexit handlers or static destructors.
    const int code = g_displayLostHandler ? g_displayLostHandler() : 1;
    _exit(code);
}

// Installs the handler in the X library SDL loaded for its X11 driver.
void watchDisplayConnection() {
    // Installed only for the x11 driver and only when a handler is set.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!g_displayLostHandler || !driver || std::strcmp(driver, "x11") != 0)
        return;
    // RTLD_NOLOAD answers only a library already loaded and never loads one; the later dlclose
    // drops just the reference this call took.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib)
        return;
    using IOErrorHandler = int (*)(void*);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    // Without the symbol nothing is installed and Xlib keeps its own handler.
    if (auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler")))
        set(&onDisplayConnectionLost);
    dlclose(xlib);
}

// The socket of a local X display that DISPLAY names (":0", ":0.1",
// "unix:0"), or "" for a remote one or none.
std::string localDisplaySocket() {
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return "";
    // The last colon splits host from display: ":0.1" keeps the digits "0" and gives
    // "/tmp/.X11-unix/X0"; "unix:0" is local too; "remote:0" and a DISPLAY whose colon is not
    // followed by a digit give "".
    const char* colon = std::strrchr(display, ':');
    if (!colon || colon[1] < '0' || colon[1] > '9')
        return "";
    const std::string host(display, colon);
    if (!host.empty() && host != "unix")
        return "";
    return std::string(kLocalDisplaySocketPrefix) + std::string(colon + 1, std::strspn(colon + 1, "0123456789"));
}

// One try at the video subsystem with a driver that shows something.
bool openVideo(bool driverAskedByName) {
    if (!initSdlSubsystem(SDL_INIT_VIDEO)) {
        g_windowError = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to a driver whose windows nobody sees;
    // that one serves only when asked for by name.
    const char* chosen = SDL_GetCurrentVideoDriver();
    // Quitting the subsystem again lets the next try start from scratch, since startVideo tests
    // SDL_WasInit.
    for (const char* invisible : kInvisibleVideoDrivers)
        if (!driverAskedByName && chosen && std::strcmp(chosen, invisible) == 0) {
            quitSdlSubsystem(SDL_INIT_VIDEO);
            g_windowError = "no display could be opened (DISPLAY unset, or no display server answers)";
            return false;
        }
    return true;
}

} // namespace

// Takes effect only at the next startVideo, which installs the watch.
void setDisplayLostHandler(DisplayLostHandler handler) {
    g_displayLostHandler = handler;
}

bool startVideo() {
    // A second call returns true without retrying or reinstalling the watch.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A non-empty SDL_VIDEODRIVER hint counts as asked by name: invisible drivers are then
    // accepted and no retry is made.
    const bool askedByName = requested && *requested;
    // An X server resets when its last client leaves and drops the
    // connections that come meanwhile (xvfb-run's does; a desktop's never
    // resets): while the local display's socket is there, it is asked again
    // for a short while.
    const std::string socket = askedByName ? "" : localDisplaySocket();
    const auto deadline = std::chrono::steady_clock::now() + kDisplayResetWait;
    auto pause = kFirstDisplayRetryPause;
    while (!openVideo(askedByName)) {
        // Gives up at once for a remote or missing display, when the socket file is gone, or when
        // the next pause would pass the deadline; g_windowError keeps the reason from the last
        // try.
        if (socket.empty() || access(socket.c_str(), F_OK) != 0 ||
            std::chrono::steady_clock::now() + pause > deadline)
            return false;
        std::this_thread::sleep_for(pause);
        // Doubling capped at the longest pause.
        pause = std::min(pause * 2, kLongestDisplayRetryPause);
    }
    g_windowError.clear();
    // The watch is installed only once video has started.
    watchDisplayConnection();
    return true;
}

// The pointer stays valid until the next change of the error text.
const char* getWindowError() {
    return g_windowError.c_str();
}

void stopVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        quitSdlSubsystem(SDL_INIT_VIDEO);
}

bool registerWindowClass(const char* className) {
    return g_classes.insert(className).second;
}

// False while any live window uses the class, or when the name was never registered.
bool unregisterWindowClass(const char* className) {
    for (Window* w : g_windows)
        if (w->className == className)
            return false; // still in use
    return g_classes.erase(className) == 1;
}

Window* createWindow(const char* className, const char* title, uint32_t style, int x, int y,
                     int width, int height) {
    // Starts video on demand; an unregistered class fails without touching SDL.
    if (!g_classes.count(className) || !startVideo())
        return nullptr;
    // A zero or negative size, CW_USEDEFAULT included, becomes 640×480; x and y pass to SDL
    // unchanged.
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    SDL_Window* sdl = SDL_CreateWindow(title, x, y, width, height, sdlFlagsForStyle(style));
    if (!sdl) {
        g_windowError = SDL_GetError();
        return nullptr;
    }
    g_windowError.clear();
    // Owned through g_windows until destroyWindow deletes it.
    Window* w = new Window();
    w->sdl = sdl;
    w->className = className;
    w->title = title;
    w->style = style;
    g_windows.push_back(w);
    return w;
}

// A pointer not in g_windows is ignored. Its queued messages are erased too, so no later
// peekMessage answers the freed pointer.
void destroyWindow(Window* window) {
    auto it = std::find(g_windows.begin(), g_windows.end(), window);
    if (it == g_windows.end())
        return;
    g_windows.erase(it);
    g_queue.erase(std::remove_if(g_queue.begin(), g_queue.end(),
                                 [window](const Message& m) { return m.window == window; }),
                  g_queue.end());
    SDL_DestroyWindow(window->sdl);
    delete window;
}

bool isWindow(const Window* window) {
    return std::find(g_windows.begin(), g_windows.end(), window) != g_windows.end();
}

SDL_Window* getSdlWindow(const Window* window) {
    return isWindow(window) ? window->sdl : nullptr;
}

// A null proc restores defWindowProc, so sendMessage can always call proc.
void setWindowProc(Window* window, WindowProc proc) { window->proc = proc ? proc : defWindowProc; }
void setWindowUserData(Window* window, void* data) { window->userData = data; }
void* getWindowUserData(const Window* window) { return window->userData; }

// Posted rather than sent, so the close arrives through the queue after the current message; every
// message answers 0.
LRESULT defWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // Alt+F4 asks the window to close, as the system does.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4 && (lParam & KF_ALTDOWN_BIT))
        postMessage(window, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT sendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    // An unknown or destroyed window answers 0 without any call.
    return isWindow(window) ? window->proc(window, message, wParam, lParam) : 0;
}

void postMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    queue(window, message, wParam, lParam);
}

// SDL is polled only when the queue is empty, so posted messages come out before newly read
// events, and all pending SDL events are translated at once. Without video only posted messages
// come out.
bool peekMessage(Message* message) {
    if (g_queue.empty() && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            translate(e);
    }
    if (g_queue.empty())
        return false;
    *message = g_queue.front();
    g_queue.pop_front();
    return true;
}

LRESULT dispatchMessage(const Message& message) {
    return sendMessage(message.window, message.message, message.wParam, message.lParam);
}

void setWindowStyle(Window* window, uint32_t style) {
    // Kept so setWindowPos measures borders for the new style.
    window->style = style;
    SDL_SetWindowBordered(window->sdl, (style & WS_CAPTION) ? SDL_TRUE : SDL_FALSE);
}

void setWindowPos(Window* window, int x, int y, int width, int height) {
    // SDL places and sizes the client area: take the borders off.
    Rect borders{0, 0, 0, 0};
    // With borders of 30 on top and 5 elsewhere, the rect becomes {-5, -30, 5, 5}; an outer
    // 800×600 at (100, 100) then puts the client area at (105, 130), sized 790×565.
    adjustWindowRect(window, &borders, window->style);
    SDL_SetWindowPosition(window->sdl, x - borders.left, y - borders.top);
    SDL_SetWindowSize(window->sdl, width - (borders.right - borders.left),
                      height - (borders.bottom - borders.top));
}

void showWindow(Window* window) { SDL_ShowWindow(window->sdl); }

void setWindowText(Window* window, const char* title) {
    window->title = title;
    SDL_SetWindowTitle(window->sdl, title);
}

void adjustWindowRect(Window* window, Rect* rect, uint32_t style) {
    int top = 0, left = 0, bottom = 0, right = 0;
    // Only styles with caption bits ask SDL for border sizes; a null window or a failed query
    // leaves every border at 0.
    if ((style & WS_CAPTION) && window && SDL_GetWindowBordersSize(window->sdl, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    rect->left -= left;
    rect->top -= top;
    rect->right += right;
    rect->bottom += bottom;
}

void getClientSize(const Window* window, int* width, int* height) {
    // The size in drawable pixels, which SDL can report apart from the window size on high-DPI
    // displays.
    SDL_GL_GetDrawableSize(window->sdl, width, height);
}

namespace {

void applyIcon(Window* window) {
    if (window->iconPixels.empty())
        return;
    // The surface uses iconPixels in place and is freed right after the icon is set; the pixels
    // stay for setPixelFormat to apply them again.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        window->iconPixels.data(), window->iconWidth, window->iconHeight, 32, window->iconWidth * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window->sdl, surface);
    SDL_FreeSurface(surface);
}

} // namespace

void setWindowIcon(Window* window, const uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    // Reads width × height × 4 bytes from rgba, sized in size_t before multiplying.
    window->iconPixels.assign(rgba, rgba + (size_t)width * (size_t)height * 4);
    window->iconWidth = width;
    window->iconHeight = height;
    applyIcon(window);
}

bool getMonitorRect(const Window* window, Rect* rect) {
    // A null window asks for display 0.
    int display = window ? SDL_GetWindowDisplayIndex(window->sdl) : 0;
    SDL_Rect bounds;
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
        return false;
    *rect = Rect{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    return true;
}

bool changeDisplaySettings(Window* window, int x, int y, int width, int height, int bitsPerPixel) {
    int display = SDL_GetWindowDisplayIndex(window->sdl);
    // 16 bits asks for RGB565, anything else RGB888; a refresh rate of 0 takes any.
    SDL_DisplayMode wanted{bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr};
    SDL_DisplayMode closest;
    // The closest mode must match width and height exactly; a mode of another size is refused.
    if (display < 0 || !SDL_GetClosestDisplayMode(display, &wanted, &closest) || closest.w != width ||
        closest.h != height)
        return false;
    SDL_SetWindowPosition(window->sdl, x, y);
    if (SDL_SetWindowDisplayMode(window->sdl, &closest) != 0)
        return false;
    // Real full-screen with a mode change, not a desktop-sized window.
    return SDL_SetWindowFullscreen(window->sdl, SDL_WINDOW_FULLSCREEN) == 0;
}

void restoreDisplaySettings(Window* window) {
    if (isWindow(window))
        SDL_SetWindowFullscreen(window->sdl, 0);
}

int showCursor(bool show) {
    // Each call moves the count by one and returns it: from 0, hiding gives -1 (hidden), showing
    // again gives 0 (shown). Before video starts only the count changes.
    g_cursorCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(g_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g_cursorCount;
}

bool getCursorClientPos(const Window* window, int* x, int* y) {
    if (!isWindow(window))
        return false;
    int gx, gy, wx, wy;
    // Global cursor position minus window position.
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window->sdl, &wx, &wy);
    *x = gx - wx;
    *y = gy - wy;
    return true;
}

void setMouseCapture(Window*, bool capture) {
    // The window argument is not used; SDL captures for whichever window has focus.
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool setPixelFormat(Window* window, const PixelFormat& format) {
    // Once per window: a second call is refused without changing anything.
    if (window->pixelFormatSet)
        return false;
    bool sixteen = format.colorBits == 16;
    // These GL attributes are global in SDL and take effect on the window made below.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, sixteen ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, sixteen ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, sixteen ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // The visual is fixed when an SDL window is made: make it again with the format.
    int x, y, width, height;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &width, &height);
    // Keeps only visibility and borders from the old window, adding OpenGL.
    uint32_t flags = SDL_GetWindowFlags(window->sdl) & (SDL_WINDOW_SHOWN | SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    SDL_Window* remade = SDL_CreateWindow(window->title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!remade)
        return false;
    // The old window goes only after the new one exists, so a failed remake leaves the window as
    // it was.
    SDL_DestroyWindow(window->sdl);
    window->sdl = remade;
    window->pixelFormatSet = true;
    // A remade window has no icon until it is set again from the kept pixels.
    applyIcon(window);
    return true;
}

bool hasPixelFormat(const Window* window) {
    return window->pixelFormatSet;
}

GLContext* createGLContext(Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window->sdl);
    // Null on failure; the caller frees it with deleteGLContext.
    return context ? new GLContext{context} : nullptr;
}

bool makeCurrent(Window* window, GLContext* context) {
    // A null window or context passes null to SDL, which releases the current context.
    return SDL_GL_MakeCurrent(window ? window->sdl : nullptr, context ? context->sdl : nullptr) == 0;
}

void deleteGLContext(GLContext* context) {
    if (!context)
        return;
    SDL_GL_DeleteContext(context->sdl);
    delete context;
}

bool setSwapInterval(int interval) {
    // SDL takes 0 for no wait, 1 for each vertical retrace and -1 for adaptive where offered.
    return SDL_GL_SetSwapInterval(interval) == 0;
}

void swapBuffers(Window* window) {
    if (isWindow(window))
        SDL_GL_SwapWindow(window->sdl);
}

} // namespace os
