/*
 * Opens the real window under Xvfb and checks what the screen reports against SDL's and OpenGL's
 * own view of it. The tests cover the title, flags, position and size, the window class's
 * lifetime, fitting to the monitor, and borderless full screen and back. They also cover a refused
 * display mode, clearing and reading back pixels, and following a size the window system imposes.
 * Full screen here is a borderless window over the monitor, and the swap interval follows the
 * mode: 0 windowed, 1 full screen.
 */
#include "ScreenTestSupport.h"

#include "image/zImage.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"

#include <GL/glew.h>

namespace {

using screentest::ScreenFixture;

class ScreenWindowTest : public ScreenFixture {};

TEST_F(ScreenWindowTest, OpensACaptionedWindowWithItsRenderer) {
    makeScreen();
    // A normal start prints nothing to standard error.
    EXPECT_TRUE(messages.empty()) << messages;
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    EXPECT_EQ(screen->getClass()->getName(), zString(u"zScreenWin"));
    EXPECT_EQ(screen->getTitle(), zString(u"Screen Test"));
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, 640, 480));
    EXPECT_EQ(screen->getWindowedRect(), zRecti(0, 0, 640, 480));
    EXPECT_FALSE(screen->isFullscreen());
    // Full-screen sizes of 0 take the monitor's own.
    const zRecti monitor = screen->getMonitorRect();
    EXPECT_GT(monitor.width, 0);
    EXPECT_GT(monitor.height, 0);
    EXPECT_EQ(screen->getFullscreenRect(), monitor);

    ASSERT_NE(context(), nullptr);
    EXPECT_TRUE(context()->isKindOf(zRenderContextWinOGL::getStaticClass()));
    EXPECT_EQ(context()->getScreen(), screen.get());
    EXPECT_TRUE(context()->hasGLContext());
    ASSERT_TRUE(context()->hasRenderer());
    EXPECT_EQ(context()->getRenderer()->getScreen(), screen.get());
    EXPECT_EQ(context()->getRenderer()->getRenderContext(), context());
    EXPECT_EQ(context()->getRenderer()->getViewport(), zRecti(0, 0, 640, 480));
    // The swap interval is 0 in a window; the full-screen tests below expect 1.
    EXPECT_EQ(context()->getSwapInterval(), 0);

    // Shown, titled, captioned, with its outer corner at the desktop's corner.
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow()), "Screen Test");
    EXPECT_TRUE(sdlFlag(SDL_WINDOW_SHOWN));
    EXPECT_FALSE(sdlFlag(SDL_WINDOW_BORDERLESS));
    // The client area sits inside the borders, so with the outer corner at 0,0 the client origin
    // equals the left and top border sizes.
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(sdlWindow(), &top, &left, &bottom, &right);
    expectSdlWindowAt(left, top, 640, 480);
}

TEST_F(ScreenWindowTest, TheWindowClassLivesWithTheWindow) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    EXPECT_STREQ(zScreenWin::kWindowClassName, "QuarnelWindowClass");
    // While the window lives its class stays registered, so a second registration fails. After the
    // screen is destroyed registration succeeds, and the test unregisters again so later windows
    // can register.
    EXPECT_FALSE(os::registerWindowClass("QuarnelWindowClass")); // taken
    screen.reset();
    EXPECT_TRUE(os::registerWindowClass("QuarnelWindowClass")); // given back
    EXPECT_TRUE(os::unregisterWindowClass("QuarnelWindowClass"));
}

TEST_F(ScreenWindowTest, ALargerRequestIsFittedToTheMonitor) {
    startupSettings().windowWidth = 4000;
    startupSettings().windowHeight = 3000;
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    const zRecti monitor = screen->getMonitorRect();
    // The expected size comes from the same fitting function and the monitor Xvfb reports, so the
    // test holds for any screen size.
    int32_t width = 4000, height = 3000;
    zScreenWin::fitToMonitor(width, height, monitor.width, monitor.height);
    EXPECT_LE(width, monitor.width);
    EXPECT_LE(height, monitor.height);
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, width, height));
    EXPECT_EQ(screen->getWindowedRect(), screen->getRect());
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdlWindow(), &ww, &wh);
    EXPECT_EQ(ww, width);
    EXPECT_EQ(wh, height);
}

TEST_F(ScreenWindowTest, FullScreenAtTheMonitorSizeAndBack) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    const zRecti monitor = screen->getMonitorRect();

    screen->setFullscreen(true);
    EXPECT_TRUE(screen->isFullscreen());
    EXPECT_EQ(screen->getRect(), monitor);
    EXPECT_TRUE(sdlFlag(SDL_WINDOW_BORDERLESS));
    // Full screen is a borderless window covering the monitor, with no switch of display mode.
    EXPECT_FALSE(sdlFlag(SDL_WINDOW_FULLSCREEN)); // no display-mode change
    expectSdlWindowAt(monitor.x, monitor.y, monitor.width, monitor.height);
    EXPECT_EQ(context()->getRenderer()->getViewport(), zRecti(0, 0, monitor.width, monitor.height));
    EXPECT_EQ(context()->getSwapInterval(), 1);

    screen->setFullscreen(false);
    EXPECT_FALSE(screen->isFullscreen());
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, 640, 480));
    EXPECT_FALSE(sdlFlag(SDL_WINDOW_BORDERLESS));
    EXPECT_FALSE(sdlFlag(SDL_WINDOW_FULLSCREEN)); // nothing to restore
    expectSdlWindowAt(0, 0, 640, 480);
    EXPECT_EQ(context()->getRenderer()->getViewport(), zRecti(0, 0, 640, 480));
    EXPECT_EQ(context()->getSwapInterval(), 0);
}

TEST_F(ScreenWindowTest, AFullScreenSizeEqualToTheMonitorNeedsNoModeChange) {
    makeScreen();
    const zRecti monitor = screen->getMonitorRect();
    // The first window only supplies the monitor size. It is destroyed before the settings change,
    // and then a second window is made.
    screen.reset();
    startupSettings().fullScreenWidth = monitor.width;
    startupSettings().fullScreenHeight = monitor.height;
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    screen->setFullscreen(true);
    EXPECT_TRUE(screen->isFullscreen());
    EXPECT_EQ(screen->getRect(), monitor);
    EXPECT_FALSE(sdlFlag(SDL_WINDOW_FULLSCREEN));
}

TEST_F(ScreenWindowTest, TheCurrentValueOnlySetsTheSwapIntervalAgain) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();

    // Setting full screen to the mode already in effect still applies that mode's swap interval.
    // In a window it brings setVSync(true) back to 0, in full screen it brings setVSync(false)
    // back to 1, and the rectangle does not change.
    context()->setVSync(true);
    screen->setFullscreen(false);
    EXPECT_EQ(context()->getSwapInterval(), 0);
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, 640, 480));

    screen->setFullscreen(true);
    const zRecti fullscreen = screen->getRect();
    context()->setVSync(false);
    screen->setFullscreen(true);
    EXPECT_EQ(context()->getSwapInterval(), 1);
    EXPECT_TRUE(screen->isFullscreen());
    EXPECT_EQ(screen->getRect(), fullscreen);
}

TEST_F(ScreenWindowTest, ARefusedDisplayModeLeavesTheWindowWindowed) {
    // Xvfb offers only its own screen size.
    startupSettings().fullScreenWidth = 639;
    startupSettings().fullScreenHeight = 477;
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    // 639x477 is not a mode the server offers, so the switch is refused. The screen keeps its
    // windowed rectangle, border and swap interval, while the full-screen rectangle still holds
    // the requested width.
    screen->setFullscreen(true);
    EXPECT_FALSE(screen->isFullscreen());
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, 640, 480));
    EXPECT_EQ(screen->getFullscreenRect().width, 639);
    EXPECT_FALSE(sdlFlag(SDL_WINDOW_BORDERLESS));
    EXPECT_EQ(context()->getSwapInterval(), 0);
    expectSdlWindowAt(0, 0, 640, 480);
}

TEST_F(ScreenWindowTest, DrawsAndPresents) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    zRenderer* renderer = context()->getRenderer();
    ASSERT_NE(renderer, nullptr);

    // After a swap the back buffer is undefined: each frame clears it again.
    renderer->setClearColour(0xFF0000FF);
    renderer->clear(CLEAR_COLOUR | CLEAR_DEPTH | CLEAR_STENCIL);
    screen->present();
    renderer->setClearColour(0xFF804020); // r 0x20, g 0x40, b 0x80
    renderer->clear(CLEAR_COLOUR | CLEAR_DEPTH | CLEAR_STENCIL);

    // Reads back what the second clear left, before it is presented.
    std::unique_ptr<zImage> image(renderer->grabScreen());
    ASSERT_TRUE(image && image->hasData());
    ASSERT_EQ(image->getWidth(), 640);
    ASSERT_EQ(image->getHeight(), 480);
    for (int32_t y : {0, 240, 479}) {
        // Pixels are three bytes each in red, green, blue order, so column 320 starts at byte 960.
        // The top, middle and bottom rows are checked.
        const uint8_t* pixel = image->getRow(y) + 3 * 320;
        EXPECT_EQ(pixel[0], 0x20);
        EXPECT_EQ(pixel[1], 0x40);
        EXPECT_EQ(pixel[2], 0x80);
    }
    screen->present();
}


// The screen and the renderer follow the size the window system gives, not
// the one asked for. SDL's maximum window size stands in for a window
// manager that refuses a size (Xvfb has none and takes any size).
TEST_F(ScreenWindowTest, TheScreenTakesTheSizeTheWindowSystemGives) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    zRenderer* renderer = context()->getRenderer();
    ASSERT_NE(renderer, nullptr);
    const zRecti monitor = screen->getMonitorRect();
    // The screen's size, the renderer's viewport and the GL viewport must all match the drawable
    // size SDL reports.
    const auto expectSizeFromTheWindowSystem = [&](const char* when) {
        int width = -1, height = -1;
        SDL_GL_GetDrawableSize(sdlWindow(), &width, &height);
        EXPECT_EQ(screen->getWidth(), width) << when;
        EXPECT_EQ(screen->getHeight(), height) << when;
        EXPECT_EQ(renderer->getViewport(), zRecti(0, 0, width, height)) << when;
        GLint viewport[4] = {-1, -1, -1, -1};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(zRecti(viewport[0], viewport[1], viewport[2], viewport[3]), zRecti(0, 0, width, height))
            << when;
    };
    expectSizeFromTheWindowSystem("created");

    // Each limit caps the window below the monitor in width, height or both. For example, 800x600
    // makes full screen 800x600 at the monitor's origin rather than the monitor's size.
    const struct {
        int maxWidth, maxHeight;
    } limits[] = {{800, 600}, {monitor.width, 700}, {500, monitor.height}};
    for (const auto& limit : limits) {
        SDL_SetWindowMaximumSize(sdlWindow(), limit.maxWidth, limit.maxHeight);
        screen->setFullscreen(true); // asks for the whole monitor
        ASSERT_TRUE(screen->isFullscreen());
        EXPECT_EQ(screen->getRect(), zRecti(monitor.x, monitor.y, limit.maxWidth, limit.maxHeight));
        expectSizeFromTheWindowSystem("full screen");
        screen->setFullscreen(false);
        expectSizeFromTheWindowSystem("windowed");
    }
    // The last cap is 500 wide, so going back to the windowed 640x480 yields 500x480.
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, 500, 480)); // 640 wide is refused too
}

} // namespace
