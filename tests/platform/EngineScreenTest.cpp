/*
 * Checks how the platform, its screen and the engine share ownership and settings. The platform
 * owns the screen and deletes it, and the engine draws into that screen and asks it for the
 * startup settings' mode. The engine holds the image codec registries that serve as current until
 * the platform is deleted. Two tests open a real window to read the start log or the debug font.
 */
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2DHost.h"
#include "image/zImage.h"
#include "platform/zPlatformEvents.h"
#include "os/osWindow.h"
#include "platform/zRenderContext.h"
#include "render/zScreen.h"
#include "platform/zScreenWin.h"
#include "render/zRenderer.h"
#include "image/codecs/cImageWriterManager.h"
#include "image/codecs/zImageLoaderManager.h"

#include "platform/EngineTestSupport.h"

#include <cstring>

namespace {

using enginetest::EngineFixture;
using enginetest::writeFile;

// A screen that notes the modes it is asked for and its own deletion.
class NotingScreen : public zScreen {
public:
    // Writes through pointers owned by the test, so the results outlive the screen and its
    // deletion can be seen after the platform is gone.
    NotingScreen(int32_t width, int32_t height, std::vector<bool>* modes, bool* deleted)
        : zScreen(width, height), modes(modes), deleted(deleted) {}
    ~NotingScreen() override { *deleted = true; }
    void setFullscreen(bool on) override { modes->push_back(on); }
    std::vector<bool>* modes;
    bool* deleted;
};

// A full-screen request before any screen is set does nothing; the screen given to setScreen
// survives the requests and is deleted only with the platform.
TEST(PlatformScreenTest, FullScreenRequestSwitchesTheScreenWhichThePlatformOwns) {
    std::vector<bool> modes;
    bool deleted = false;
    {
        zPlatformWin platform;
        zEventSetFullscreen noScreenYet(true);
        platform.sendEvent(&noScreenYet); // nothing to switch
        platform.setScreen(new NotingScreen(640, 480, &modes, &deleted));
        zEventSetFullscreen on(true), off(false);
        platform.sendEvent(&on);
        platform.sendEvent(&off);
        EXPECT_EQ(modes, (std::vector<bool>{true, false}));
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST_F(EngineFixture, EngineDrawsIntoThePlatformsWindowAndAsksForTheSettingsMode) {
    std::vector<bool> modes;
    bool deleted = false;
    // Set before the platform exists, so the engine asks for full screen once, when it starts.
    startupSettings().fullScreen = 1;
    makePlatform();
    m_platform->setScreen(new NotingScreen(1024, 768, &modes, &deleted));
    startEngine();
    EXPECT_EQ(modes, std::vector<bool>{true});
    EXPECT_EQ(m_engine->getWindowScreen(), m_platform->getScreen());
    EXPECT_EQ(m_engine->getCurrentScreen(), m_platform->getScreen());

    EXPECT_EQ(m_engine->getScreenWidth(), 1024);
    // Display scale multiplies the screen size: 1024 * 0.5 = 512 and 768 * 0.75 = 576.
    m_engine->setDisplayScale(0.5f, 0.75f);
    EXPECT_EQ(m_engine->getScreenWidth(), 512);
    EXPECT_EQ(m_engine->getScreenHeight(), 576);
    EXPECT_EQ(m_engine->getScreenSize(), zVec2i(512, 576));
}

TEST_F(EngineFixture, StartLogOfAWindowWithItsRenderer) {
    writeFile(startFile("version.txt"), "repo\ndate\ntime\n");
    startupSettings().windowWidth = 320;
    startupSettings().windowHeight = 240;
    makePlatform();
    // The window's error output is captured so that a missing render context can report it.
    testing::internal::CaptureStderr();
    zScreenWin* window = new zScreenWin();
    const std::string messages = testing::internal::GetCapturedStderr();
    m_platform->setScreen(window);
    ASSERT_NE(window->getRenderContext(), nullptr) << os::getWindowError() << "\n" << messages;
    zRenderer* renderer = window->getRenderContext()->getRenderer();
    ASSERT_NE(renderer, nullptr) << "no OpenGL 2.0 context under this display";

    std::string log = startEngine();
    EXPECT_EQ(m_engine->getRenderer(), renderer);
    // The log must begin with the release line, then give the build, renderer, capability and
    // folder sections in that order.
    size_t version = log.find("Quarnel Release Version: 0.1.0\n");
    size_t build = log.find("Build Info:\n");
    size_t rendererLine = log.find("Renderer: zRenderer_OGL\n    API: ");
    size_t capabilities = log.find("    Z_SUPPORTS_TEXTURE_HALF_FLOAT : ");
    size_t folders = log.find("LaunchPath : ");
    EXPECT_EQ(version, 0u) << log;
    EXPECT_LT(version, build);
    EXPECT_LT(build, rendererLine);
    EXPECT_LT(rendererLine, capabilities);
    EXPECT_LT(capabilities, folders);
    EXPECT_NE(folders, std::string::npos) << log;
    EXPECT_FALSE(window->isFullscreen());

    delete m_platform; // the engine, the file system, then the window
    m_platform = nullptr;
    // Video is stopped only after the platform, and with it the window, is gone.
    os::stopVideo();
}

TEST_F(EngineFixture, WithoutAWindowTheScreenSizeIsZero) {
    startEngine();
    EXPECT_EQ(m_engine->getCurrentScreen(), nullptr);
    EXPECT_EQ(m_engine->getScreenSize(), zVec2i(0, 0));
}

TEST_F(EngineFixture, EngineOwnsTheImageCodecRegistries) {
    startEngine();
    ASSERT_NE(m_engine->getImageLoaders(), nullptr);
    ASSERT_NE(m_engine->getImageWriters(), nullptr);
    EXPECT_EQ(zImageLoaderManager::getCurrent(), m_engine->getImageLoaders());
    EXPECT_EQ(cImageWriterManager::getCurrent(), m_engine->getImageWriters());
    for (const char16_t* extension : {u"png", u"pvr", u"jpg"})
        EXPECT_NE(m_engine->getImageLoaders()->findLoader(extension), nullptr);
    for (const char16_t* extension : {u"png", u"tga"})
        EXPECT_NE(m_engine->getImageWriters()->findWriter(extension), nullptr);

    zImage image(2, 2, 1, 1); // RGBA_8888
    ASSERT_TRUE(image.hasData());
    std::memset(image.getData(), 0x7F, image.getDataSize());
    zString folder = getFileSystem()->getDataDirectory();
    EXPECT_TRUE(m_engine->writeImage(image, folder + u"/shot.png"));
    EXPECT_TRUE(std::filesystem::exists(startFile("shot.png")));
    // No writer handles bmp, so the write fails and no file appears.
    EXPECT_FALSE(m_engine->writeImage(image, folder + u"/shot.bmp"));
    EXPECT_FALSE(std::filesystem::exists(startFile("shot.bmp")));

    delete m_platform;
    m_platform = nullptr;
    // Deleting the platform leaves neither registry current.
    EXPECT_EQ(zImageLoaderManager::getCurrent(), nullptr);
    EXPECT_EQ(cImageWriterManager::getCurrent(), nullptr);
}

} // namespace

// The font is built once and shared with zGfx2DHost. Every printable ASCII code from 32 to 126 has
// a glyph, and two lines take twice the line height.
TEST_F(EngineFixture, TheDebugFontIsBuiltOnceOnItsPage) {
    makePlatform();
    testing::internal::CaptureStderr();
    zScreenWin* window = new zScreenWin();
    const std::string messages = testing::internal::GetCapturedStderr();
    m_platform->setScreen(window);
    ASSERT_NE(window->getRenderContext(), nullptr) << os::getWindowError() << "\n" << messages;
    startEngine();
    zFont* font = m_engine->getDebugFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(m_engine->getDebugFont(), font);
    ASSERT_NE(zGfx2DHost::getInstance(), nullptr);
    EXPECT_EQ(zGfx2DHost::getInstance()->getDebugFont(), font); // what debug views draw with
    ASSERT_NE(font->getTexture(), nullptr);
    for (uint32_t code = 32; code <= 126; ++code)
        EXPECT_NE(font->getGlyph(code), nullptr) << code;
    EXPECT_GT(font->getTextWidth(u"Frame rate: 30"), 0);
    EXPECT_EQ(font->getTextHeight(u"a\nb"), 2 * font->getLineHeight());
}
