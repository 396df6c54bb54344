#pragma once
// The game as it runs, on the demo pack's resource tree: the application
// with its real flow and screens, driven one engine frame at a time with
// scripted mouse and pad input. The music service notes its volume and what
// it plays; an achievement service notes what it is sent and asked.

#include "Game/App/cTestApp.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicSystem.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerScene.h"
#include "platform/zEngineEvents.h"
#include "platform/zJoystick.h"
#include "platform/zPlatformServices.h"
#include "platform/zRenderContext.h"
#include "platform/zScreenWin.h"
#include "platform/zServiceEvents.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include "platform/FrameTestSupport.h"
#include "support/FileTestSupport.h"

#include <GL/glew.h>

#include <filesystem>
#include <string>
#include <vector>

namespace frontendtest {

class RecordingMusic : public zMusicSystem {
public:
    zMusicStream* createMusicStream(const zString& name) override {
        auto* stream = new zMusicStream();
        stream->setAssetName(name);
        return stream;
    }
    void play(zMusicStream* stream) override { played.push_back(stream ? toNarrow(stream->getAssetName()) : ""); }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void setVolume(float value) override { volume = value; }

    std::vector<std::string> played;
    float volume = -1.0f;
};

// Notes the overlay requests, achievements and hook calls it gets.
class RecordingAchievements : public zAchievementSystem {
public:
    RecordingAchievements() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<RecordingAchievements, zEventShowLumiqorSlim>(this, &RecordingAchievements::onOverlay)));
        registerEventHandler(addEventHandler(
            new zEventHandlerT<RecordingAchievements, zEventSetAchievement>(this, &RecordingAchievements::onSet)));
    }
    void showAchievements(bool show) override { notes.push_back(show ? "achievements shown" : "achievements"); }
    void showLeaderboard(const zString& name) override { notes.push_back("leaderboard " + toNarrow(name)); }

    std::vector<std::string> notes;

private:
    void onOverlay(zEventShowLumiqorSlim* event) { notes.push_back(event->show ? "overlay on" : "overlay off"); }
    void onSet(zEventSetAchievement* event) {
        notes.push_back("set " + toNarrow(event->name) + " " + std::to_string((int)event->progress));
    }
};

// A pad whose values the test sets; poll keeps them.
class HandPad : public zJoystick {
public:
    HandPad() { m_connected = true; }
    void poll() override {}
    void press(int input) {
        m_previous[input] = m_current[input];
        m_current[input] = 1.0f;
    }
    void hold() {
        for (int i = 0; i < kInputCount; ++i)
            m_previous[i] = m_current[i];
    }
};

class FrontEndFixture : public frametest::FrameFixture {
protected:
    static constexpr int32_t kWidth = 1024;
    static constexpr int32_t kHeight = 768;

    void SetUp() override {
        FrameFixture::SetUp();
        forgetLevelList();
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", startFile("res"));
    }
    void TearDown() override {
        forgetLevelList();
        FrameFixture::TearDown();
        startupSettings() = zStartupSettings();
    }

    // The engine on a screen of that logical size.
    // A platform made beforehand (with its file system) is kept.
    void startEngineOnly(const zString& commandLine = u"quarnel", int32_t width = kWidth, int32_t height = kHeight) {
        if (!m_platform)
            makePlatform();
        m_platform->setScreen(new frametest::SizedScreen(width, height));
        startEngine(commandLine, width, height);
    }
    // The engine and the game in a real window of that size under the test
    // display; the drawing buffers already take the window's size.
    void startGameInWindow(int32_t width, int32_t height, const zString& commandLine = u"quarnel -nosplash") {
        startupSettings().windowWidth = width;
        startupSettings().windowHeight = height;
        m_windowHeight = height;
        makePlatform();
        auto* window = new zScreenWin();
        m_platform->setScreen(window);
        ASSERT_TRUE(window->getRenderContext() && window->getRenderContext()->hasRenderer())
            << "no OpenGL 2.0 context under this display";
        startEngine(commandLine, width, height);
        // As the program's start-up does: the first present sizes the buffers.
        window->present();
        ASSERT_EQ(m_engine->getScreenWidth(), width);
        game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
        ASSERT_NE(game, nullptr);
    }
    // The window's pixel at screen coordinates (top-left origin) after a drawn frame.
    zRGBA drawnPixel(int x, int y) {
        m_engine->render();
        uint8_t p[4] = {};
        glReadPixels(x, m_windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return zRGBA(p[0], p[1], p[2], p[3]);
    }
    // The engine and the game, which asks for the screen the options name.
    void startGame(const zString& commandLine = u"quarnel -nosplash") {
        startEngineOnly(commandLine);
        game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
        ASSERT_NE(game, nullptr);
    }
    // One engine frame: the input posted so far, then a game update.
    void frame() { m_engine->update(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    zWorld2Layer* hudLayer() const { return game->getWorld()->getLayers().at(1); }
    cFrontEnd* frontEnd() const {
        return static_cast<cFrontEnd*>(hudLayer()->getFirstObjectOfClass(cFrontEnd::getStaticClass()));
    }
    cMainMenu* mainMenu() const { return frontEnd() ? frontEnd()->getMainMenu() : nullptr; }
    // The front end's screen of that number as the visible one, or "none"/"several".
    std::vector<cBaseMenu*> visibleScreens() const {
        std::vector<cBaseMenu*> shown;
        for (cBaseMenu* screen : frontEnd()->getScreens())
            if (screen->isVisible())
                shown.push_back(screen);
        return shown;
    }
    // The components of the front end of that class.
    template <typename T>
    std::vector<T*> componentsOf() const {
        std::vector<zComponent*> found;
        frontEnd()->findComponents(T::getStaticClass(), found);
        std::vector<T*> typed;
        for (zComponent* component : found)
            typed.push_back(static_cast<T*>(component));
        return typed;
    }

    // The screen point of a control of a menu's scene.
    static zVec2i screenPointOf(const cBaseMenu& menu, const cGlaControllerGuiObject& control) {
        return zVec2i((int32_t)(menu.getOffset().x + control.positionX),
                      (int32_t)(menu.getOffset().y + control.positionY));
    }
    void mouseDown(const zVec2i& at) { m_engine->postEvent(new zMouseButtonEvent(at.x, at.y, MOUSE_LEFT, MOUSE_LEFT)); }
    void mouseUp(const zVec2i& at) { m_engine->postEvent(new zMouseButtonEvent(at.x, at.y, 0, MOUSE_LEFT)); }
    // Presses and releases the control, one frame each.
    void click(const cBaseMenu& menu, const cGlaControllerGuiObject& control) {
        const zVec2i at = screenPointOf(menu, control);
        mouseDown(at);
        frame();
        mouseUp(at);
        frame();
    }

    // Frames until the condition holds, at most the count; whether it held.
    template <typename Condition>
    bool framesUntil(Condition condition, int most = 600) {
        for (int i = 0; i < most; ++i) {
            if (condition())
                return true;
            frame();
        }
        return condition();
    }

    // Runs the main menu's intro to its end.
    void finishIntro() {
        ASSERT_TRUE(framesUntil([this] { return mainMenu()->getPlayButton()->isEnabled(); }));
    }

    cTestApp* game = nullptr;
    RecordingMusic* music = nullptr;

private:
    // The engine on the screen already set, with the mixer and the noting music service.
    void startEngine(const zString& commandLine, int32_t width, int32_t height) {
        new zAudioSystem_Software();
        music = new RecordingMusic();
        zEngineStartParams params;
        params.commandLine = commandLine;
        params.supportedResolutions = {{width, height}};
        testing::internal::CaptureStderr();
        m_engine = m_platform->createEngine(params);
        testing::internal::GetCapturedStderr();
    }

    int32_t m_windowHeight = kHeight;
};

} // namespace frontendtest
