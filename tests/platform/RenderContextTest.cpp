/*
 * Tests how the OpenGL render context behaves when it cannot get what it asks for: a screen with
 * no window, a pixel format no visual matches, a window that already has a pixel format, no OpenGL
 * 2.0, a second window, and a window the video driver cannot make. Each test builds the screen
 * through the fixture's makeScreen, or builds the context directly, while catching standard error.
 * It then checks the printed messages and that the screen, context and renderer stay usable or
 * empty as expected.
 */
#include "ScreenTestSupport.h"

#include "os/osMessageBox.h"
#include "render/zRenderer.h"

#include <cstdlib>

namespace {

using screentest::ScreenFixture;

class RenderContextTest : public ScreenFixture {};

TEST_F(RenderContextTest, ClassRecords) {
    // The base context class is abstract, while the Windows OpenGL one is concrete, keeps its own
    // name and reports the base as its parent.
    EXPECT_TRUE(zRenderContext::getStaticClass()->isAbstract());
    EXPECT_EQ(zRenderContextWinOGL::getStaticClass()->getName(), zString(u"zRenderContextWinOGL"));
    EXPECT_FALSE(zRenderContextWinOGL::getStaticClass()->isAbstract());
    EXPECT_EQ(zRenderContextWinOGL::getStaticClass()->getBase(), zRenderContext::getStaticClass());
    EXPECT_EQ(zScreenWin::getStaticClass()->getBase(), zScreen::getStaticClass());
}

TEST_F(RenderContextTest, AScreenThatIsNotAWindowGetsNoRenderer) {
    zScreen offscreen(64, 64);
    ::testing::internal::CaptureStderr();
    // A bare zScreen has no window, so choosing a pixel format fails. create still returns an
    // object, which must hold no screen, no GL context and no renderer.
    std::unique_ptr<zRenderContextWinOGL> context(zRenderContextWinOGL::create(&offscreen));
    std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Quarnel Error"), std::string::npos);
    EXPECT_NE(text.find("ChoosePixelFormat() failed."), std::string::npos);
    EXPECT_EQ(context->getScreen(), nullptr);
    EXPECT_FALSE(context->hasGLContext());
    EXPECT_FALSE(context->hasRenderer());
    context->setVSync(true); // no context: nothing to set, nothing breaks
    // The requested value is still recorded: the interval reads 1 with no GL context behind it.
    EXPECT_EQ(context->getSwapInterval(), 1);
}

TEST_F(RenderContextTest, ANonMatchingPixelFormatLeavesAWindowWithoutRenderer) {
    startupSettings().depthBits = 200; // no visual has it
    makeScreen();
    // saysOnce requires the text exactly once, so a failure reported twice also fails the test.
    EXPECT_TRUE(saysOnce("ChoosePixelFormat() failed.")) << messages;
    EXPECT_NE(messages.find("Quarnel Error"), std::string::npos);
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    ASSERT_NE(context(), nullptr);
    EXPECT_FALSE(context()->hasGLContext());
    EXPECT_FALSE(context()->hasRenderer());
    // The window still switches modes and presents; nothing draws.
    screen->setFullscreen(true);
    EXPECT_TRUE(screen->isFullscreen());
    screen->setFullscreen(false);
    screen->present();
    EXPECT_EQ(screen->getRect(), zRecti(0, 0, 640, 480));
}

TEST_F(RenderContextTest, APixelFormatIsSetOnceAWindow) {
    makeScreen();
    ASSERT_TRUE(context()->hasRenderer());
    ::testing::internal::CaptureStderr();
    // A second context on a window whose pixel format is already set fails at SetPixelFormat.
    // Unlike the windowless case, it still keeps the screen pointer.
    std::unique_ptr<zRenderContextWinOGL> second(zRenderContextWinOGL::create(screen.get()));
    std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("SetPixelFormat() failed."), std::string::npos);
    EXPECT_EQ(second->getScreen(), screen.get());
    EXPECT_FALSE(second->hasRenderer());
    // Destroying the failed context first shows that its teardown does not reach the window's
    // working context.
    second.reset();
    // The window's own context is untouched.
    EXPECT_TRUE(context()->hasRenderer());
}

// The display may answer a 16-bit request with a deeper visual; the
// renderer works either way.
TEST_F(RenderContextTest, SixteenBitColourGivesARenderer) {
    startupSettings().colorBits = 16;
    startupSettings().depthBits = 0;
    startupSettings().stencilBits = 0;
    makeScreen();
    EXPECT_TRUE(messages.empty()) << messages;
    EXPECT_TRUE(context()->hasRenderer());
}

TEST_F(RenderContextTest, WithoutOpenGL2TheProgramEndsWithItsOwnCode) {
    // The threadsafe style runs the death test in a freshly started process, and the environment
    // variable is set inside the statement, so only that process sees the lowered OpenGL version.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("MESA_GL_VERSION_OVERRIDE", "1.5", 1);
            zScreenWin window;
        },
        ::testing::ExitedWithCode(zRenderContextWinOGL::kExitCodeNoOpenGL2), "Requires openGL 2\\.0\\.");
    // A zero code could not be told apart from a normal exit.
    EXPECT_NE(zRenderContextWinOGL::kExitCodeNoOpenGL2, 0);
}

TEST_F(RenderContextTest, ASecondWindowFailsCleanly) {
    makeScreen();
    ASSERT_TRUE(screen->hasWindow()) << whyNoWindow();
    ::testing::internal::CaptureStderr();
    {
        zScreenWin second;
        // The first window holds the class, so registering it fails here. This screen has no
        // window and no context, and full screen and present on it must do nothing harmful.
        EXPECT_FALSE(second.hasWindow());
        EXPECT_EQ(second.getRenderContext(), nullptr);
        second.setFullscreen(true);
        EXPECT_FALSE(second.isFullscreen());
        second.present();
    }
    std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Failed to register the window class"), std::string::npos);
    // The class is the first window's: the second leaves it alone.
    EXPECT_EQ(text.find("UnregisterClass"), std::string::npos);
    EXPECT_TRUE(screen->hasWindow());
    EXPECT_TRUE(context()->hasRenderer());
}

TEST_F(RenderContextTest, AWindowThatCannotBeMadeFailsCleanly) {
    // Stopping video first makes the next window start the video layer again, this time with the
    // bogus driver.
    os::stopVideo();
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned.
    std::string kept = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    makeScreen();
    if (previous)
        setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");

    EXPECT_TRUE(saysOnce("Failed to create the window")) << messages;
    EXPECT_EQ(messages.find("UnregisterClass() failed."), std::string::npos) << messages;
    EXPECT_FALSE(screen->hasWindow());
    EXPECT_EQ(screen->getRenderContext(), nullptr);
    // The class went with the failed window: a new window can be made.
    screen.reset();
    makeScreen();
    EXPECT_TRUE(screen->hasWindow()) << messages;
}

} // namespace
