// Pictures put straight into a window and read back from it, through the X
// library that SDL's X11 driver loaded: no GL is involved, so the driver
// compiles and allocates nothing for them.

#include "os/osWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstring>

namespace os {

namespace {

// A usable visual has depth 24 or more; pixels travel as 32-bit units with red in bits 16–23,
// green in 8–15 and blue in 0–7.
constexpr int kTrueColourDepth = 24;
constexpr int kBitsPerUnit = 32;
constexpr unsigned long kRedMask = 0xff0000ul;
constexpr unsigned long kGreenMask = 0x00ff00ul;
constexpr unsigned long kBlueMask = 0x0000fful;
constexpr int kRedShift = 16;
constexpr int kGreenShift = 8;
constexpr size_t kBytesPerPixel = 4;

// The calls used here, from the X library already loaded; empty when there is none.
struct XCalls {
    // Each call is looked up with dlsym in libX11 once SDL has loaded it; a call that cannot be
    // found stays null.
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&XCreateImage) createImage = nullptr;
    decltype(&XPutImage) putImage = nullptr;
    decltype(&XGetImage) getImage = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XSetForeground) setForeground = nullptr;
    decltype(&XFillRectangle) fillRectangle = nullptr;

    // A null handle leaves every call null, so complete() answers false.
    explicit XCalls(void* xlib) {
        if (!xlib)
            return;
        getWindowAttributes = reinterpret_cast<decltype(getWindowAttributes)>(dlsym(xlib, "XGetWindowAttributes"));
        createImage = reinterpret_cast<decltype(createImage)>(dlsym(xlib, "XCreateImage"));
        putImage = reinterpret_cast<decltype(putImage)>(dlsym(xlib, "XPutImage"));
        getImage = reinterpret_cast<decltype(getImage)>(dlsym(xlib, "XGetImage"));
        sync = reinterpret_cast<decltype(sync)>(dlsym(xlib, "XSync"));
        setForeground = reinterpret_cast<decltype(setForeground)>(dlsym(xlib, "XSetForeground"));
        fillRectangle = reinterpret_cast<decltype(fillRectangle)>(dlsym(xlib, "XFillRectangle"));
    }
    // All seven calls are needed; any missing one makes both picture functions answer false.
    bool complete() const {
        return getWindowAttributes && createImage && putImage && getImage && sync && setForeground && fillRectangle;
    }
};

// The X window of an SDL window on the X11 driver, with a true-colour visual
// of 8 bits a channel (red highest); false otherwise.
bool findXWindow(Window* window, const XCalls& x, ::Display*& display, ::Window& xWindow,
                 XWindowAttributes& attributes) {
    SDL_Window* sdl = getSdlWindow(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Fails for an unknown window, an incomplete set of calls, or a driver other than X11.
    if (!sdl || !x.complete() || !SDL_GetWindowWMInfo(sdl, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    xWindow = info.info.x11.window;
    // XGetWindowAttributes answers 0 on failure.
    if (!x.getWindowAttributes(display, xWindow, &attributes) || !attributes.visual)
        return false;
    const Visual& visual = *attributes.visual;
    // Only the channel masks and depth are checked; this layout is what the packing and unpacking
    // below rely on.
    return attributes.depth >= kTrueColourDepth && visual.red_mask == kRedMask && visual.green_mask == kGreenMask &&
           visual.blue_mask == kBlueMask;
}

// Opens the loaded X library for the call's length.
class LoadedXlib {
public:
    // m_handle is declared before calls, so it is set first and XCalls is built from it.
    LoadedXlib() : m_handle(dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)), calls(m_handle) {}
    ~LoadedXlib() {
        if (m_handle)
            dlclose(m_handle);
    }
    LoadedXlib(const LoadedXlib&) = delete;
    LoadedXlib& operator=(const LoadedXlib&) = delete;

private:
    void* m_handle;

public:
    const XCalls calls;
};

} // namespace

bool putWindowPicture(Window* window, const uint8_t* rgba, int width, int height, int left, int top) {
    LoadedXlib xlib;
    ::Display* display = nullptr;
    ::Window xWindow = 0;
    XWindowAttributes attributes;
    if (!rgba || width <= 0 || height <= 0 || !findXWindow(window, xlib.calls, display, xWindow, attributes))
        return false;
    // Each RGBA pixel becomes 0x00RRGGBB with alpha dropped: (255, 128, 0, a) gives 0x00FF8000.
    std::vector<uint32_t> pixels((size_t)width * (size_t)height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = rgba + i * kBytesPerPixel;
        pixels[i] = (uint32_t)p[0] << kRedShift | (uint32_t)p[1] << kGreenShift | (uint32_t)p[2];
    }
    // The image points into pixels without copying; a bitmap pad of 32 and 0 bytes per line let
    // Xlib work out each row's length.
    XImage* image = xlib.calls.createImage(display, attributes.visual, (unsigned)attributes.depth, ZPixmap, 0,
                                           reinterpret_cast<char*>(pixels.data()), (unsigned)width,
                                           (unsigned)height, kBitsPerUnit, 0);
    if (!image)
        return false;
    GC gc = DefaultGC(display, DefaultScreen(display));
    // The whole window is painted black first, then the picture goes at (left, top).
    xlib.calls.setForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    xlib.calls.fillRectangle(display, xWindow, gc, 0, 0, (unsigned)attributes.width, (unsigned)attributes.height);
    xlib.calls.putImage(display, xWindow, gc, image, 0, 0, left, top, (unsigned)width, (unsigned)height);
    // Waits until the server has handled the drawing, while pixels is still alive.
    xlib.calls.sync(display, False);
    // The pixels are ours, not the image's.
    image->data = nullptr;
    // With data cleared, only the image structure is freed.
    XDestroyImage(image);
    return true;
}

// Reads the whole window at its present size, one pixel at a time.
bool readWindowPicture(Window* window, std::vector<uint8_t>& rgba, int& width, int& height) {
    LoadedXlib xlib;
    ::Display* display = nullptr;
    ::Window xWindow = 0;
    XWindowAttributes attributes;
    if (!findXWindow(window, xlib.calls, display, xWindow, attributes))
        return false;
    width = attributes.width;
    // Width and height are set before the read, so they hold the window size even when it fails.
    height = attributes.height;
    XImage* image = xlib.calls.getImage(display, xWindow, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    rgba.assign((size_t)width * (size_t)height * kBytesPerPixel, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each pixel is split back by the masks, and alpha is always 255.
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* p = rgba.data() + ((size_t)y * (size_t)width + (size_t)x) * kBytesPerPixel;
            p[0] = (uint8_t)((pixel & kRedMask) >> kRedShift);
            p[1] = (uint8_t)((pixel & kGreenMask) >> kGreenShift);
            p[2] = (uint8_t)(pixel & kBlueMask);
            p[3] = UINT8_MAX;
        }
    XDestroyImage(image);
    return true;
}

} // namespace os
