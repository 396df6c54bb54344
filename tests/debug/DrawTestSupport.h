/*
 * Runs the engine into a real window with the debug setting and reads the window back for pixel
 * checks. DrawFixture's SetUp fixes the window size, 32-bit colour and debug before start() makes
 * the platform and the window. start() captures stderr so a window failure can report it, routes
 * the window to the platform, starts the engine and clears to kBackground. drawFrame then updates,
 * renders and grabs one Picture. Picture flips rows so y 0 is the top, and compares colours by
 * their packed value.
 */
#pragma once
// The engine drawing into a real window under Xvfb with the debug screen
// made, and the window's pixels read back.

#include "debug/zDbgScreen.h"
#include "core/math/zRecti.h"
#include "image/zImage.h"
#include "os/osWindow.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderer.h"

#include "platform/FrameTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>

namespace drawtest {

const zRGBA kBackground(0, 0, 0, 255);

// The window's pixels, read back; rows come bottom first.
class Picture {
public:
    // Takes ownership of the grabbed image.
    explicit Picture(zRenderer& renderer) : m_image(renderer.grabScreen()) {}
    bool valid() const { return m_image && m_image->hasData(); }
    zRGBA at(int32_t x, int32_t y) const {
        // Image rows run bottom first, so y 0 reads row height - 1. Each pixel is three bytes and
        // alpha is set to 255.
        const uint8_t* rgb = m_image->getRow(m_image->getHeight() - 1 - y) + 3 * x;
        return zRGBA(rgb[0], rgb[1], rgb[2], 255);
    }
    // Pixels of the box that differ from the colour.
    int32_t countOther(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const zRGBA& colour) const {
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                if (at(x, y).toPacked() != colour.toPacked())
                    ++count;
        return count;
    }

    // The smallest box (right and bottom exclusive) of the pixels that differ
    // from the colour; empty when none does.
    zRecti bounds(const zRGBA& colour) const {
        // Starts from an inverted box, so the first differing pixel sets all four edges. If none
        // differs, x1 stays at or below x0.
        int32_t x0 = m_image->getWidth(), y0 = m_image->getHeight(), x1 = 0, y1 = 0;
        for (int32_t y = 0; y < m_image->getHeight(); ++y)
            for (int32_t x = 0; x < m_image->getWidth(); ++x)
                if (at(x, y).toPacked() != colour.toPacked()) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
        return x1 > x0 ? zRecti(x0, y0, x1 - x0, y1 - y0) : zRecti(0, 0, 0, 0);
    }

private:
    std::unique_ptr<zImage> m_image;
};

// Leaves alpha out, since at() always fixes it at 255.
inline std::string describe(const zRGBA& c) {
    return formatStringNarrow("(%d, %d, %d)", c.r, c.g, c.b);
}

class DrawFixture : public frametest::FrameFixture {
protected:
    static constexpr int32_t WIDTH = 640;
    static constexpr int32_t HEIGHT = 360;

    // These settings must be in place before start(), which makes the window and engine.
    void SetUp() override {
        FrameFixture::SetUp();
        zStartupSettings& settings = startupSettings();
        settings.windowWidth = WIDTH;
        settings.windowHeight = HEIGHT;
        settings.colorBits = 32;
        settings.debug = 1;
    }
    void TearDown() override {
        FrameFixture::TearDown();
        // Stops video after the base teardown has removed the engine.
        os::stopVideo();
    }
    void start() {
        makePlatform();
        testing::internal::CaptureStderr();
        zScreenWin* window = new zScreenWin();
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(window->hasWindow()) << os::getWindowError() << "\n" << messages;
        // Makes the platform the window's user data and its static procedure the window procedure.
        os::setWindowUserData(window->getWindow(), m_platform);
        os::setWindowProc(window->getWindow(), &zPlatformWin::staticWindowProc);
        startWith(window, {});
        ASSERT_NE(m_engine->getRenderer(), nullptr);
        ASSERT_NE(m_engine->getDebugOverlay(), nullptr);
        ASSERT_EQ(m_engine->getScreenWidth(), WIDTH);
        // Untouched pixels then equal kBackground, which the pixel counts compare against.
        m_engine->getRenderer()->setClearColour(kBackground.toPacked());
        startApplication();
    }
    Picture drawFrame() {
        m_engine->update();
        EXPECT_TRUE(m_engine->render());
        return Picture(*m_engine->getRenderer());
    }
    zDbgScreen* screen() const { return m_engine->getDebugOverlay(); }
};

} // namespace drawtest
