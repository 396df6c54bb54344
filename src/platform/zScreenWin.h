#pragma once
// The program's window: fitted to the monitor, shown captioned or covering
// the monitor, presented by swapping buffers. It owns its render context.

#include "core/zString.h"
#include "os/osWindow.h"
#include "render/zScreen.h"

class zScreenWin : public zScreen {
    Z_DECLARE_CLASS(zScreenWin)
public:
    static const char kWindowClassName[];

    // Always yields an object; without a window when creation failed (the
    // reason was shown in a message box).
    zScreenWin();
    ~zScreenWin() override;
    zScreenWin(const zScreenWin&) = delete;
    zScreenWin& operator=(const zScreenWin&) = delete;

    void setFullscreen(bool on) override;
    void present() override;
    // Presents a ready RGBA picture (rows from the top) at (left, top) on
    // black, past the renderer; false, presenting nothing, where the window
    // system cannot take one that way.
    bool presentPicture(const uint8_t* rgba, int32_t width, int32_t height, int32_t left, int32_t top);
    // Frames presented so far.
    uint32_t getPresentCount() const { return m_presentCount; }

    bool hasWindow() const { return m_window != nullptr; }
    os::Window* getWindow() const { return m_window; }
    const zString& getTitle() const { return m_title; }
    const zRecti& getMonitorRect() const { return m_monitorRect; }
    const zRecti& getWindowedRect() const { return m_windowedRect; }
    const zRecti& getFullscreenRect() const { return m_fullscreenRect; }

    // The client size fitted into the monitor, keeping the aspect (single
    // precision, truncated): first to the width, then to the height. Empty
    // sizes and an unknown (empty) monitor leave the size as it is.
    static void fitToMonitor(int32_t& width, int32_t& height, int32_t monitorWidth,
                             int32_t monitorHeight);
    // The outer rectangle moved right and down so that no edge is negative.
    static os::Rect placeAtDesktopCorner(os::Rect outer);
    // An error box captioned "Quarnel Error", over the owner when there is one.
    static void showError(os::Window* owner, const zString& text);

private:
    bool createWindow();
    void readMonitorRect();
    void applyWindowMode();
    // The renderer draws over the whole client area.
    void applyViewport();
    void readClientSize();
    bool changeDisplayMode(const zRecti& rect);
    // True when full screen runs in a display mode of its own.
    bool hasOwnDisplayMode() const;
    void release();

    os::Window* m_window = nullptr;
    uint32_t m_presentCount = 0;
    bool m_classRegistered = false;
    zString m_title;
    zRecti m_monitorRect;
    zRecti m_windowedRect;
    zRecti m_fullscreenRect;
};
