/*
 * Runs the engine against a real window and OpenGL context to check where each frame draws, what
 * the window's pixels show and how the platform's message loop ends. WindowFixture sets a 640 by
 * 360 window, makes the screen, points the window procedure at the platform, then starts the
 * engine with the case's resolution list. When the window size is missing from that list, the
 * engine draws into an off-screen target and copies it into the window between letter-box bars.
 * Applications built on RecordingApplication note what they see in update and draw, and
 * windowColours reads the window back.
 */
#include "files/zFileSystem.h"
#include "gfx2d/zGfx2D.h"
#include "image/zImage.h"
#include "os/osWindow.h"
#include "platform/zEngineEvents.h"
#include "platform/zScreenWin.h"
#include "render/zRenderEnums.h"
#include "render/zRenderTarget.h"
#include "render/zRenderer.h"

#include "platform/FrameTestSupport.h"

#include <filesystem>

namespace {

using frametest::RecordingApplication;

// Notes the surface each draw goes to.
class TargetNotingApplication : public RecordingApplication {
public:
    static zApplication* create() { return new TargetNotingApplication(); }
    void update(zTimeInfo& time) override {
        // Notes the current screen before the recording base runs.
        updateScreens.push_back(zEngine::getInstance()->getCurrentScreen());
        RecordingApplication::update(time);
    }
    void draw() override {
        drawScreens.push_back(zEngine::getInstance()->getCurrentScreen());
        RecordingApplication::draw();
    }
    std::vector<zScreen*> updateScreens, drawScreens;
};

// The real window with its OpenGL context, its procedure set to the platform's.
class WindowFixture : public frametest::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        zStartupSettings& settings = startupSettings();
        settings.windowWidth = 640; // fits the smallest virtual screen
        settings.windowHeight = 360;
        settings.colorBits = 32;
    }
    void TearDown() override {
        // The base TearDown deletes the platform, and the engine with it, before video is stopped.
        FrameFixture::TearDown();
        os::stopVideo();
    }
    void startWithWindow(std::vector<std::pair<int32_t, int32_t>> resolutions) {
        makePlatform();
        // Messages from building the screen are kept so a failed window can report them.
        testing::internal::CaptureStderr();
        screen = new zScreenWin();
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(screen->hasWindow()) << os::getWindowError() << "\n" << messages;
        ASSERT_NE(screen->getRenderContext(), nullptr);
        // The user data is set before the procedure is replaced, so the platform's static
        // procedure can reach the platform.
        os::setWindowUserData(screen->getWindow(), m_platform);
        os::setWindowProc(screen->getWindow(), &zPlatformWin::staticWindowProc);
        // The screen is handed to the platform before the engine is made.
        startWith(screen, std::move(resolutions));
        ASSERT_NE(m_engine->getRenderer(), nullptr);
    }
    std::string documents() const { return toNarrow(getFileSystem()->getDocumentsDirectory()); }

    zScreenWin* screen = nullptr;
};

TEST_F(WindowFixture, AnUnsupportedWindowSizeDrawsIntoALetterBoxedTarget) {
    startWithWindow({{1024, 768}});
    ASSERT_EQ(screen->getWidth(), 640);
    ASSERT_EQ(screen->getHeight(), 360);
    zRenderTarget* target = m_engine->getScreenTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getWidth(), 1024);
    EXPECT_EQ(target->getHeight(), 768);
    EXPECT_NE(target->getColourTexture(), nullptr);
    // The scale is the smaller of 640/1024 and 360/768, which is 0.46875. That gives a 480 by 360
    // picture and (640 − 480) / 2 = 80 pixels of bar on each side.
    EXPECT_EQ(m_engine->getLetterBoxScale(), zVec2f(0.46875f, 0.46875f));
    EXPECT_EQ(m_engine->getLetterBoxOffset(), zVec2f(80.0f, 0.0f));

    m_engine->createApplication(&TargetNotingApplication::create);
    TargetNotingApplication* application = static_cast<TargetNotingApplication*>(RecordingApplication::s_last);
    m_engine->update();
    // One update runs two fixed steps, each with the target as the current screen.
    EXPECT_EQ(application->updateScreens, (std::vector<zScreen*>{target, target}));
    EXPECT_EQ(m_engine->getCurrentScreen(), screen); // between frames
    EXPECT_TRUE(m_engine->render());
    // The single draw also goes into the target.
    EXPECT_EQ(application->drawScreens, std::vector<zScreen*>{target});
    EXPECT_EQ(m_engine->getCurrentScreen(), screen);
    EXPECT_EQ(m_engine->getRenderer()->getScreen(), screen);

    // Back to a supported size: the target goes.
    m_engine->postEvent(new zEventScreenSize(640, 360));
    delete m_platform; // the engine deletes the target with the context still alive
    m_platform = nullptr;
}

TEST_F(WindowFixture, TheWindowSizeInTheListDrawsStraightIntoTheWindow) {
    startWithWindow({{1024, 768}, {640, 360}});
    // A window size that is in the list needs no target.
    EXPECT_EQ(m_engine->getScreenTarget(), nullptr);
    m_engine->update();
    EXPECT_EQ(m_engine->getCurrentScreen(), screen);
}

TEST_F(WindowFixture, ScreenshotsTakeTheNextFreeName) {
    startWithWindow({});
    // The documents folder lies inside the scratch home, so screenshots stay inside the test
    // folders.
    ASSERT_EQ(documents().rfind(m_root.file("home"), 0), 0u) << documents();
    std::filesystem::remove_all(documents()); // made again when missing
    m_engine->requestScreenshot();
    m_engine->requestScreenshot();
    m_engine->update();
    // Two requests in one update take the first two free numbers.
    EXPECT_TRUE(std::filesystem::exists(documents() + "/screenshot_000.png"));
    EXPECT_TRUE(std::filesystem::exists(documents() + "/screenshot_001.png"));
    EXPECT_FALSE(std::filesystem::exists(documents() + "/screenshot_002.png"));
    EXPECT_GT(std::filesystem::file_size(documents() + "/screenshot_001.png"), 0u);
}

TEST_F(WindowFixture, OnlyTheQuitFlagEndsTheLoop) {
    startWithWindow({});
    RecordingApplication* application = startApplication();
    int x = 0, y = 0;
    ASSERT_TRUE(os::getCursorClientPos(screen->getWindow(), &x, &y));
    const bool inside = x >= 0 && x < 640 && y >= 0 && y < 360;
    // The flag is set opposite to where the cursor is, so only run can make it match.
    m_platform->setMouseInside(!inside);

    os::postMessage(screen->getWindow(), os::WM_QUIT, 0, 0);
    os::postMessage(screen->getWindow(), os::WM_CLOSE, 0, 0);
    // The loop keeps going past WM_QUIT until the close sets the quit flag.
    m_platform->run();
    EXPECT_TRUE(m_engine->isQuitting());
    ASSERT_GE(application->draws, 1);
    // Every draw follows two fixed steps.
    EXPECT_EQ(application->steps.size(), 2u * application->draws);
    EXPECT_EQ(m_platform->isMouseInside(), inside);
    EXPECT_EQ(m_engine->isMouseInside(), inside);

    const int draws = application->draws;
    m_platform->run(); // already quitting: returns at once
    EXPECT_EQ(application->draws, draws);
}

TEST_F(WindowFixture, AltF4ClosesThroughTheDefaultProcedure) {
    startWithWindow({});
    // The key is sent straight to the procedure with a repeat count of 1 and the Alt bit set, and
    // quitting waits until run handles what the default procedure produces.
    os::sendMessage(screen->getWindow(), os::WM_SYSKEYDOWN, os::VK_F4, 1 | os::KF_ALTDOWN_BIT);
    EXPECT_FALSE(m_engine->isQuitting());
    m_platform->run();
    EXPECT_TRUE(m_engine->isQuitting());
    EXPECT_TRUE(m_engine->isKeyDown(9));
}


// The window's colour in a few places, packed as the renderer's clear colour
// (red in the lowest byte); the image's rows come bottom first.
std::vector<uint32_t> windowColours(zRenderer& renderer) {
    std::unique_ptr<zImage> image(renderer.grabScreen());
    std::vector<uint32_t> colours;
    // Answers an empty list when no image can be grabbed.
    if (!image || !image->hasData())
        return colours;
    const int32_t width = image->getWidth(), height = image->getHeight();
    for (const zVec2i at : {zVec2i(0, 0), zVec2i(width / 2, height / 2), zVec2i(width - 1, height - 1)}) {
        // Rows come bottom first, so window row y is image row height − 1 − y.
        const uint8_t* rgb = image->getRow(height - 1 - at.y) + 3 * at.x;
        // Packs blue, green and red so red lands in the lowest byte, as the clear colour does.
        colours.push_back(0xFF000000u | (uint32_t)rgb[2] << 16 | (uint32_t)rgb[1] << 8 | rgb[0]);
    }
    return colours;
}

// Notes what the window shows when it is asked to draw.
class PeekingApplication : public RecordingApplication {
public:
    static zApplication* create() { return new PeekingApplication(); }
    void draw() override {
        // The colours are read before anything is drawn this frame.
        seen = windowColours(*zEngine::getInstance()->getRenderer());
        RecordingApplication::draw();
    }
    std::vector<uint32_t> seen;
};

TEST_F(WindowFixture, EachFrameStartsFromTheClearColour) {
    startWithWindow({});
    ASSERT_EQ(m_engine->getScreenTarget(), nullptr);
    m_engine->createApplication(&PeekingApplication::create);
    PeekingApplication* application = static_cast<PeekingApplication*>(RecordingApplication::s_last);
    zRenderer* renderer = m_engine->getRenderer();

    const uint32_t leftOver = 0xFF0000FF; // red
    for (const uint32_t background : {0xFF804020u, 0xFF000000u, 0xFFFFFFFFu}) {
        // Something else is in the back buffer when the frame begins.
        renderer->setClearColour(leftOver);
        renderer->clear(CLEAR_COLOUR);
        renderer->setClearColour(background);
        m_engine->update();
        ASSERT_TRUE(m_engine->render());
        const std::vector<uint32_t> everywhere(3, background);
        EXPECT_EQ(application->seen, everywhere) << std::hex << background; // before it draws
        EXPECT_EQ(windowColours(*renderer), everywhere) << std::hex << background;
        // Presenting swaps buffers, so the next pass starts from a different one.
        screen->present();
    }
}

// Fills the upper half of what it draws into with green and the lower half with red.
class HalvesApplication : public RecordingApplication {
public:
    static zApplication* create() { return new HalvesApplication(); }
    void draw() override {
        zEngine* engine = zEngine::getInstance();
        if (!batcher)
            batcher.reset(new zGfx2D(engine->getRenderer()));
        // Uses the engine's screen size, which is the target's size when one exists and not the
        // window's.
        const float width = (float)engine->getScreenWidth(), half = (float)engine->getScreenHeight() / 2;
        batcher->colour = zRGBA(0, 255, 0, 255);
        batcher->fillRectAt(0, 0, width, half, ALIGN_LEFT_TOP);
        batcher->colour = zRGBA(255, 0, 0, 255);
        batcher->fillRectAt(0, half, width, half, ALIGN_LEFT_TOP);
        // Flushes before counting the draw, so the rectangles are in the picture.
        batcher->flush();
        RecordingApplication::draw();
    }
    std::unique_ptr<zGfx2D> batcher;
};

TEST_F(WindowFixture, TheTargetIsCopiedIntoTheWindowBetweenLetterBoxBars) {
    startupSettings().windowWidth = 1280; // fitted to smaller virtual screens, keeping 16:9
    startupSettings().windowHeight = 720;
    startWithWindow({{1024, 768}});
    ASSERT_NE(m_engine->getScreenTarget(), nullptr);
    ASSERT_NE(m_engine->getScreenBatcher(), nullptr);
    const int32_t width = screen->getWidth(), height = screen->getHeight();
    const int32_t bar = (int32_t)m_engine->getLetterBoxOffset().x;
    // A bar wider than 4 keeps the points two pixels off the picture's edge inside the bar.
    ASSERT_GT(bar, 4);
    EXPECT_EQ(m_engine->getLetterBoxOffset().y, 0.0f);

    m_engine->createApplication(&HalvesApplication::create);
    zRenderer* renderer = m_engine->getRenderer();
    // This is blue in the red-lowest packing, and the bars show the clear colour. If the window
    // stays 1280 by 720, the scale is 720/768 = 0.9375, the picture is 960 wide and each bar is
    // 160.
    const uint32_t blue = 0xFFFF0000u;
    renderer->setClearColour(blue);
    // The first frame is presented: the driver may size the window's buffers only then.
    for (int frame = 0; frame < 2; ++frame) {
        if (frame)
            screen->present();
        m_engine->update();
        ASSERT_TRUE(m_engine->render());
    }

    std::unique_ptr<zImage> image(renderer->grabScreen());
    ASSERT_EQ(image->getWidth(), width);
    const auto colourAt = [&](int32_t x, int32_t y) {
        // Window rows are flipped the same way as in windowColours.
        const uint8_t* rgb = image->getRow(height - 1 - y) + 3 * x;
        return zRGBA(rgb[0], rgb[1], rgb[2], 255);
    };
    const zRGBA barColour(0, 0, 255, 255), top(0, 255, 0, 255), bottom(255, 0, 0, 255);
    const struct {
        const char* where;
        int32_t x, y;
        zRGBA colour;
    } points[] = {
        {"left bar", bar / 2, height / 4, barColour},
        {"right bar", width - bar / 2, height * 3 / 4, barColour},
        {"just left of the picture", bar - 2, height / 4, barColour},
        {"just right of the picture", width - bar + 1, height / 4, barColour},
        {"picture's left edge, upper half", bar + 1, height / 4, top},
        {"picture's right edge, lower half", width - bar - 2, height * 3 / 4, bottom},
        {"picture's top row", width / 2, 0, top},
        {"picture's bottom row", width / 2, height - 1, bottom},
    };
    for (const auto& p : points)
        EXPECT_EQ(colourAt(p.x, p.y), p.colour) << p.where << " (" << p.x << ", " << p.y << ")";
}

} // namespace
