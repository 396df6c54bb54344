#pragma once
// Portability layer: top-level windows, their message procedure and the
// message queue, over SDL. SDL events arrive as the window messages a
// Windows window procedure expects, with Windows virtual-key codes.

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace os {

struct Window;

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WindowProc = LRESULT (*)(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

enum : uint32_t {
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SETCURSOR = 0x0020,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MOUSEWHEEL = 0x020A,
};

enum : uint32_t { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_MBUTTON = 0x0010 };
enum : uint32_t { HTCLIENT = 1 };
enum : uint32_t { SC_SCREENSAVE = 0xF140, SC_MONITORPOWER = 0xF170 };
enum : uint32_t { WA_INACTIVE = 0, WA_ACTIVE = 1 };
constexpr int WHEEL_DELTA = 120;

// A point in an lParam: x in the low word, y in the high word, 16 bits each.
// Reading sign-extends, so positions left of or above the client area (a
// drag that leaves the window) stay negative.
constexpr LPARAM makePointLParam(int x, int y) {
    return (LPARAM)(((uint32_t)(uint16_t)y << 16) | (uint16_t)x);
}
constexpr int32_t getXLParam(LPARAM lParam) {
    return (int16_t)(uint16_t)((uintptr_t)lParam & 0xFFFF);
}
constexpr int32_t getYLParam(LPARAM lParam) {
    return (int16_t)(uint16_t)(((uintptr_t)lParam >> 16) & 0xFFFF);
}

// Key-message lParam bits.
constexpr LPARAM KF_ALTDOWN_BIT = 1 << 29;
constexpr LPARAM KF_REPEAT_BIT = 1 << 30;

// Windows virtual-key codes the engine maps.
enum : uint32_t {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
    VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F1 = 0x70, VK_F4 = 0x73, VK_F24 = 0x87,
};

// Window styles.
enum : uint32_t {
    WS_POPUP = 0x80000000,
    WS_VISIBLE = 0x10000000,
    WS_CAPTION = 0x00C00000,
    WS_SYSMENU = 0x00080000,
};

// Width or height that lets the system choose.
constexpr int CW_USEDEFAULT = (int)0x80000000;

struct Rect {
    int32_t left, top, right, bottom;
};

struct Message {
    Window* window;
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
};

// Video must be started before windows exist; false when no display works,
// also when SDL could only fall back to a driver that shows nothing and no
// driver was asked for by name (SDL_VIDEODRIVER).
bool startVideo();
// Why video failed to start or the last window could not be made; empty
// after a success.
const char* getWindowError();
void stopVideo();

// Runs when the connection to the display is lost while the program runs
// (the display server ended); the program then ends with the exit code the
// handler answers. Without a handler the window system ends it (code 1).
// Takes effect for the X11 video driver, from the next startVideo on.
using DisplayLostHandler = int (*)();
void setDisplayLostHandler(DisplayLostHandler handler);

bool registerWindowClass(const char* className);
bool unregisterWindowClass(const char* className);

// A window of a registered class; hidden until shown. Null on failure.
Window* createWindow(const char* className, const char* title, uint32_t style, int x, int y,
                     int width, int height);
void destroyWindow(Window* window);
bool isWindow(const Window* window);
// The SDL window behind a window (message-box owners), or null.
SDL_Window* getSdlWindow(const Window* window);

void setWindowProc(Window* window, WindowProc proc);
void setWindowUserData(Window* window, void* data);
void* getWindowUserData(const Window* window);
LRESULT defWindowProc(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
LRESULT sendMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);
void postMessage(Window* window, uint32_t message, WPARAM wParam, LPARAM lParam);

// Translates pending SDL events into messages; false when none is waiting.
bool peekMessage(Message* message);
LRESULT dispatchMessage(const Message& message);

void setWindowStyle(Window* window, uint32_t style);
// Places the window's outer rectangle (borders and caption included).
void setWindowPos(Window* window, int x, int y, int width, int height);
void showWindow(Window* window);
void setWindowText(Window* window, const char* title);
// Widens a client rectangle to the outer rectangle for a style.
void adjustWindowRect(Window* window, Rect* rect, uint32_t style);
// The drawing size of the client area as the window system has it now.
void getClientSize(const Window* window, int* width, int* height);
// Sets a 32-bit RGBA icon, rows top first.
void setWindowIcon(Window* window, const uint8_t* rgba, int width, int height);

// The full rectangle of the monitor nearest to the window (or the first one).
bool getMonitorRect(const Window* window, Rect* rect);
// Full-screen display mode; false when refused.
bool changeDisplaySettings(Window* window, int x, int y, int width, int height, int bitsPerPixel);
void restoreDisplaySettings(Window* window);

// Cursor.
int showCursor(bool show);
bool getCursorClientPos(const Window* window, int* x, int* y);
void setMouseCapture(Window* window, bool capture);

// OpenGL contexts on a window.
struct PixelFormat {
    int colorBits;
    int depthBits;
    int stencilBits;
};
struct GLContext;

// Applies the pixel format to the window (at most once per window); false
// when refused or when no visual matches.
bool setPixelFormat(Window* window, const PixelFormat& format);
bool hasPixelFormat(const Window* window);
GLContext* createGLContext(Window* window);
bool makeCurrent(Window* window, GLContext* context);
void deleteGLContext(GLContext* context);
bool setSwapInterval(int interval);
void swapBuffers(Window* window);

// Shows an RGBA picture (rows from the top) with its corner at (left, top)
// in a window that is black around it, at once and past GL: the window
// system shows it until the next swap. False where the window system offers
// no such way (only X11 with a true-colour visual of 8 bits a channel does).
bool putWindowPicture(Window* window, const uint8_t* rgba, int width, int height, int left, int top);
// What the window shows now, as RGBA rows from the top; false as above.
bool readWindowPicture(Window* window, std::vector<uint8_t>& rgba, int& width, int& height);

} // namespace os
