#pragma once
// The menus as the running game has them: a 1024 x 768 window under Xvfb
// with the engine, its frame and its input; an application that steps and
// draws a world of the layers "Main", "HUD" and "Mouse"; the desktop's
// display settings; player stats; and the common resources read from the
// demo pack. The start folder's "res/" holds the pack's folders and a level
// list the test writes. Input goes in as the window's messages, so it takes
// the engine's own path to the menus. The cases of one suite share the
// window, the engine, the application and the common resources; each case
// gets a new world, settings, stats, level list and scratch folders.

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/menu/cBaseMenu.h"
#include "assets/zAssetManager.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicSystem_Software.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaControllerScene.h"
#include "gla/support/GlaControlSupport.h"
#include "image/zImage.h"
#include "os/osWindow.h"
#include "platform/zApplication.h"
#include "platform/zEngineEvents.h"
#include "platform/zScreenWin.h"
#include "platform/zStartupSettings.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "render/zSprite.h"
#include "render/zTextureCreation.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include "debug/DrawTestSupport.h"
#include "game/support/GameWorld.h"
#include "platform/EngineReuse.h"
#include "platform/FrameTestSupport.h"
#include "support/FileTestSupport.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace menutest {

constexpr int32_t kWidth = 1024;
constexpr int32_t kHeight = 768;
constexpr int32_t kDesktopType = 17;
constexpr int32_t kDesktopFamily = 1;
constexpr float kStep = 1.0f / 60.0f;
// Mouse movement and buttons reach the touch slots.
constexpr uint32_t kMouseEmulation = 4;

// Steps and draws one world as the desktop game has it: "Main", then "HUD"
// and "Mouse", each with a camera at the screen's top-left corner, so that
// their objects draw in screen pixels.
class WorldApplication : public zApplication, public gametest::GameWorld {
public:
    static WorldApplication*& last() {
        static WorldApplication* s_last = nullptr;
        return s_last;
    }
    static zApplication* create() { return new WorldApplication(); }

    WorldApplication() {
        last() = this;
        rebuild();
    }
    ~WorldApplication() override {
        world.reset();
        if (last() == this)
            last() = nullptr;
    }
    // A new world of the three layers in place of the last one.
    void rebuild() {
        buildWorld();
        mouse = new zWorld2Layer();
        mouse->setName(u"Mouse");
        world->addLayer(mouse);
        for (zWorld2Layer* drawn : {hud, mouse}) {
            auto* camera = new zWorld2Camera();
            camera->setAnchor(0.0f, 0.0f);
            camera->setRenderer(new zWorld2CameraRendererDefault());
            drawn->addObject(camera);
        }
        world->initialise();
    }
    void update(zTimeInfo& time) override {
        if (!world)
            return;
        zEventUpdate step;
        step.timeStep = time.timeStep;
        step.stepsPerSecond = time.stepsPerSecond;
        step.timeScale = time.timeScale;
        world->update(&step);
    }
    void draw() override {
        if (world)
            world->render();
    }

    zWorld2Layer* mouse = nullptr; // owned by the world
};

// A menu of the tests: it shows the named scene and notes its buttons,
// closed sub menus and pad ticks; a hook may act on a button.
class NotingMenu : public cBaseMenu {
public:
    NotingMenu(cGlaSet* set, const zString& sceneName) : cBaseMenu(set), m_sceneName(sceneName) {
        replaceHandler(this, &NotingMenu::onInitialise);
    }

    void onButton(const zString& action) override {
        buttons.push_back(toNarrow(action));
        if (onAction)
            onAction(action);
    }
    void onSubMenuClosed() override {
        ++closedCount;
        if (onClosed)
            onClosed();
    }
    void onGamepad() override { ++padTicks; }
    void hideSubMenus() override { ++hideCount; }

    std::vector<std::string> buttons;
    int closedCount = 0;
    int padTicks = 0;
    int hideCount = 0;
    std::function<void(const zString&)> onAction;
    std::function<void()> onClosed;

private:
    void onInitialise(zEventWorldInitialise* event) {
        makeScene(m_sceneName);
        eventWorldInitialise(event);
    }

    zString m_sceneName;
};

// What the cases of one suite share, made by its first case and kept until
// the suite ends or a case asks for another window: the scratch folders
// with the demo pack linked in, the platform with its mixer and music, the
// window and its engine, the settings the engine started with, the
// application, and the common resources with their atlas.
struct MenuSuite {
    struct Shape {
        int32_t width;
        int32_t height;
        bool debugScreen;
        bool operator==(const Shape& other) const {
            return width == other.width && height == other.height && debugScreen == other.debugScreen;
        }
    };
    // What a fixture above shares as well; it goes first.
    struct Extra {
        virtual ~Extra() = default;
    };

    explicit MenuSuite(const Shape& shape) : shape(shape) {}
    ~MenuSuite() {
        extra.reset();
        if (gCommonResources == commonResources)
            gCommonResources = nullptr;
        delete commonResources;
        commonAssets.reset();
        delete platform;
        os::stopVideo();
    }

    const Shape shape;
    TempDir root;
    zPlatformWin* platform = nullptr;
    zEngine* engine = nullptr;
    WorldApplication* app = nullptr;
    std::unique_ptr<enginetest::EngineSettings> settings;
    std::unique_ptr<zAssetManager> commonAssets;
    cCommonResources* commonResources = nullptr;
    std::unique_ptr<Extra> extra;
    // A case left the engine in a state the next one must not inherit.
    bool spent = false;
};

// The window, engine, application, settings, stats and common resources.
class MenuFixture : public frametest::FrameFixture {
public:
    static void TearDownTestSuite() { endSuite(); }

protected:
    void SetUp() override {
        const MenuSuite::Shape shape{windowWidth, windowHeight, withDebugScreen};
        if (suite() && (suite()->spent || !(suite()->shape == shape)))
            endSuite();
        if (!suite())
            suite() = new MenuSuite(shape);
        FrameFixture::SetUp();
        zStartupSettings& settings = startupSettings();
        settings.windowWidth = windowWidth;
        settings.windowHeight = windowHeight;
        settings.colorBits = 32;
        settings.debug = withDebugScreen ? 1 : 0;
        clearScratch();
        linkDemoPack();
        writeLevelList(R"({"levels": [{"map_scene": "demo1", "level_name": "First"},
                                      {"map_scene": "demo2", "level_name": "Second"}]})");
        if (!suite()->engine) {
            startSuite();
            if (HasFatalFailure()) {
                // The next case starts again from nothing.
                suite()->spent = true;
                return;
            }
        }
        m_platform = suite()->platform;
        m_engine = suite()->engine;
        commonAssets = suite()->commonAssets.get();
        gCommonResources = suite()->commonResources;

        enginetest::releaseInput(*m_engine);
        suite()->settings->restore(*m_engine);
        m_engine->enableAbility(kMouseEmulation, true);
        m_engine->getRenderer()->setClearColour(drawtest::kBackground.toPacked());
        enginetest::stopChannels(*m_engine);

        displaySettings.reset(new cDisplaySettings(*m_engine, kDesktopType, kDesktopFamily));
        gDisplaySettings = displaySettings.get();
        gPlayerStats = new cPlayerStats();

        app = suite()->app;
        app->rebuild();
        holder = new zWorld2Obj();
        app->hud->addObject(holder);
    }
    void TearDown() override {
        if (app)
            app->world.reset();
        for (zSprite* sprite : m_sprites)
            sprite->releaseRef();
        m_sprites.clear();
        delete gPlayerStats;
        gPlayerStats = nullptr;
        gDisplaySettings = nullptr;
        displaySettings.reset();
        forgetLevelList();
        if (m_engine && !enginetest::unplugPads(*m_engine))
            suite()->spent = true;
        // The suite owns the platform and its engine.
        m_platform = nullptr;
        m_engine = nullptr;
        FrameFixture::TearDown();
    }

    const TempDir& scratch() const override { return suite()->root; }

    // "res/" of the start folder: the demo pack's folders (those not linked
    // yet), and its own level list.
    void linkDemoPack() {
        const std::filesystem::path pack = std::filesystem::path(QUARNEL_DEMO_PACK) / "res";
        const std::filesystem::path res = startFile("res");
        std::filesystem::create_directories(res);
        for (const auto& entry : std::filesystem::directory_iterator(pack)) {
            const std::filesystem::path link = res / entry.path().filename();
            if (entry.path().filename() != "level_information.zdf" && !std::filesystem::is_symlink(link))
                std::filesystem::create_symlink(entry.path(), link);
        }
    }
    void writeLevelList(const std::string& text) {
        filestest::writeText(startFile("res/level_information.zdf"), text);
        forgetLevelList();
    }

    // One engine frame: input, one fixed step of the world.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            m_engine->update();
    }
    // One world update of the given length, outside the engine's frame.
    void step(float seconds) {
        zEventUpdate event;
        event.timeStep = seconds;
        event.stepsPerSecond = 1.0f / seconds;
        event.timeScale = 1.0f;
        app->world->update(&event);
    }
    drawtest::Picture draw() {
        EXPECT_TRUE(m_engine->render());
        return drawtest::Picture(*m_engine->getRenderer());
    }

    // The window's messages.
    void send(uint32_t message, os::WPARAM wParam, os::LPARAM lParam) {
        m_platform->windowProc(nullptr, message, wParam, lParam);
    }
    void pressKey(uint32_t virtualKey) { send(os::WM_KEYDOWN, virtualKey, 1); }
    void releaseKey(uint32_t virtualKey) { send(os::WM_KEYUP, virtualKey, 1); }
    void moveMouse(int32_t x, int32_t y) { send(os::WM_MOUSEMOVE, 0, os::makePointLParam(x, y)); }
    // Press and release of the left button at the point, a frame each.
    void click(int32_t x, int32_t y) {
        send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, os::makePointLParam(x, y));
        frame();
        send(os::WM_LBUTTONUP, 0, os::makePointLParam(x, y));
        frame();
    }

    // A sprite of one colour on a texture of its own, kept until the tear-down.
    zSprite* solidSprite(int32_t width, int32_t height, const zRGBA& colour) {
        zImage image(width, height, RGBA_8888, 1);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                image.setPixel(x, y, colour);
        zTextureCreation options;
        options.filter = TEXTURE_FILTER_NEAREST;
        auto* sprite = new zSprite();
        sprite->set(nullptr, m_engine->getRenderer()->createTexture(&image, options), 0, 0, width, height);
        sprite->addRef();
        m_sprites.push_back(sprite);
        return sprite;
    }

    // The menu on the holder object, in the initialised "HUD" layer.
    template <typename Menu>
    Menu* add(Menu* menu) {
        holder->addComponent(menu);
        return menu;
    }

    // Set before SetUp runs: the window's size, and the engine's debug screen.
    int32_t windowWidth = kWidth;
    int32_t windowHeight = kHeight;
    bool withDebugScreen = false;

    std::unique_ptr<cDisplaySettings> displaySettings;
    zAssetManager* commonAssets = nullptr; // the suite's
    WorldApplication* app = nullptr;
    zWorld2Obj* holder = nullptr;

    // The current suite's shared parts (made by SetUp).
    static MenuSuite*& suite() {
        static MenuSuite* s_suite = nullptr;
        return s_suite;
    }

private:
    static void endSuite() {
        delete suite();
        suite() = nullptr;
    }

    // The platform, window, engine, application and common resources of the suite.
    void startSuite() {
        MenuSuite& shared = *suite();
        makePlatform();
        shared.platform = m_platform;
        new zAudioSystem_Software();
        new zMusicSystem_Software();
        testing::internal::CaptureStderr();
        zScreenWin* window = new zScreenWin();
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(window->hasWindow()) << os::getWindowError() << "\n" << messages;
        startWith(window, {{windowWidth, windowHeight}});
        shared.engine = m_engine;
        ASSERT_NE(m_engine->getRenderer(), nullptr);
        // As the program's start-up does: the first present makes the
        // drawing buffers take the window's size.
        window->present();
        ASSERT_EQ(m_engine->getScreenWidth(), windowWidth);
        shared.settings = std::make_unique<enginetest::EngineSettings>(*m_engine);

        // The resources load as the desktop's display settings ask.
        cDisplaySettings loading(*m_engine, kDesktopType, kDesktopFamily);
        gDisplaySettings = &loading;
        shared.commonAssets = std::make_unique<zAssetManager>();
        shared.commonAssets->pushCurrent();
        shared.commonResources = new cCommonResources();
        shared.commonAssets->buildSpriteAtlas();
        shared.commonAssets->popCurrent();
        gDisplaySettings = nullptr;

        m_engine->createApplication(&WorldApplication::create);
        shared.app = WorldApplication::last();
        ASSERT_NE(shared.app, nullptr);
    }
    // The scratch folders emptied of what a case wrote: the home folder, the
    // start folder but "res/", and in "res/" all but the links to the pack.
    void clearScratch() {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(scratch().file("home")))
            fs::remove_all(entry.path());
        for (const auto& entry : fs::directory_iterator(startFolder()))
            if (entry.path().filename() != "res")
                fs::remove_all(entry.path());
        if (fs::is_directory(startFile("res")))
            for (const auto& entry : fs::directory_iterator(startFile("res")))
                if (!entry.is_symlink())
                    fs::remove_all(entry.path());
    }
    std::vector<zSprite*> m_sprites;
};


// Menu scenes built in memory: buttons whose looks span (-50, -20) to
// (50, 20) around their position (up, down and disabled frames).
class SceneKit {
public:
    SceneKit() {
        cGlaSceneState* look = scenes.addSceneState(u"Look", 3);
        look->bounds = zAABB2f(-50, -20, 50, 20);
    }
    struct Button {
        const char16_t* name;
        const char16_t* action;
        float x, y;
    };
    cGlaSceneState* addMenu(const zString& name, const std::vector<Button>& buttons, int32_t frames = 1) {
        cGlaSceneState* state = scenes.addSceneState(name, frames);
        for (const Button& button : buttons)
            controls.addControl(*state, button.name, u"Button", u"Button", u"Look", button.action, button.x,
                                button.y);
        return state;
    }

    glatest::SceneBuilder scenes;
    glatest::ControlBuilder controls{scenes};
};

} // namespace menutest
