#pragma once
// A fixture for tests that open the real window under Xvfb: start-up settings
// of a small window, restored afterwards, and the window's SDL state.

#include "os/osWindow.h"
#include "platform/zRenderContextWinOGL.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace screentest {

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved = startupSettings();
        zStartupSettings& settings = startupSettings();
        settings.applicationName = u"Screen Test";
        settings.windowWidth = 640;
        settings.windowHeight = 480;
        settings.fullScreenWidth = 0;
        settings.fullScreenHeight = 0;
        settings.colorBits = 32;
        settings.depthBits = 16;
        settings.stencilBits = 8;
    }
    void TearDown() override {
        screen.reset();
        startupSettings() = saved;
        os::stopVideo();
    }

    // Makes the window; its messages (standard error when headless) are kept.
    void makeScreen() {
        ::testing::internal::CaptureStderr();
        screen.reset(new zScreenWin());
        messages = ::testing::internal::GetCapturedStderr();
    }
    zRenderContextWinOGL* context() const {
        return static_cast<zRenderContextWinOGL*>(screen->getRenderContext());
    }
    // What the window layer and the screen said when no window was made.
    std::string whyNoWindow() const { return std::string(os::getWindowError()) + "\n" + messages; }
    SDL_Window* sdlWindow() const { return os::getSdlWindow(screen->getWindow()); }
    bool sdlFlag(uint32_t flag) const { return (SDL_GetWindowFlags(sdlWindow()) & flag) != 0; }
    void expectSdlWindowAt(int x, int y, int width, int height) const {
        int wx = -1, wy = -1, ww = -1, wh = -1;
        SDL_GetWindowPosition(sdlWindow(), &wx, &wy);
        SDL_GetWindowSize(sdlWindow(), &ww, &wh);
        EXPECT_EQ(wx, x);
        EXPECT_EQ(wy, y);
        EXPECT_EQ(ww, width);
        EXPECT_EQ(wh, height);
    }
    bool saysOnce(const std::string& text) const {
        size_t first = messages.find(text);
        return first != std::string::npos && messages.find(text, first + 1) == std::string::npos;
    }

    zStartupSettings saved;
    std::unique_ptr<zScreenWin> screen;
    std::string messages;
};

} // namespace screentest
