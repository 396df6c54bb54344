// The whole road of the game as a player takes it, in the program's own main
// loop on the demo pack, with scripted input pushed into SDL's event queue:
// splash, main menu, Play, level select, Play, loading screen, the level
// "demo1", Escape past the briefing, the debug menu's "End Level", the
// level-end menu (a click hurries its reveal), "MainMenu", the main menu
// again. The saved progress moves on by one level.

#include "Game/App/cGamePartsImpl.h"
#include "Game/App/cTestApp.h"
#include "Game/App/cWorldController.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/cKeyCodes.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cLevelEndMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaTouchInput.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "platform/zScreenWin.h"
#include "support/FileTestSupport.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Wall-clock time after which the drive gives up, well inside the test
// process's time limit. Not a count of updates: how many updates the drive
// takes varies with the machine's load.
constexpr std::chrono::seconds kMostTime{240};
// A click or key a menu missed (it came the very update the menu arrived,
// say) is made again after this many updates with nothing changed, as a
// player would; each retry is reported.
constexpr int kUpdatesBeforeRetry = 180;

enum class Stage { SPLASH, MAIN_MENU, LEVEL_SELECT, LOADING, BRIEFING, PLAYING, LEVEL_END, LEAVING, DONE };

const char* stageName(Stage stage) {
    static const char* const names[] = {"splash",  "main menu", "level select", "loading", "briefing",
                                        "playing", "level end", "leaving",      "done"};
    return names[(int)stage];
}

// What the drive saw and did, for the test to read after the loop.
struct Drive {
    Stage stage = Stage::SPLASH;
    std::vector<std::string> seen;
    int updates = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    bool seeded = false;
    int32_t seededSelectedLevel = -1;
    std::string levelLoaded;
    int32_t savedSelectedLevel = -1;
    std::vector<std::string> retries;
};
Drive* gDrive = nullptr;

// The game with a hand on the mouse and keyboard: after each update it
// looks at the screen and pushes the next input into SDL's queue.
class DrivenGame : public cTestApp {
public:
    DrivenGame() : cTestApp(std::make_unique<cGamePartsImpl>()) { seed(); }

    void update(zTimeInfo& time) override {
        cTestApp::update(time);
        ++gDrive->updates;
        // A press counts down only once the game holds it: a loaded machine
        // may run several updates between two reads of the queue, and a
        // press let go before it was read would go unseen. One the game never
        // shows is let go after a while, and the drive makes it again.
        if (m_releaseIn > 0) {
            if ((pressHeld() && --m_releaseIn == 0) || ++m_pressAge >= kUpdatesBeforeRetry)
                release();
        } else {
            drive();
        }
        if (std::chrono::steady_clock::now() - gDrive->started >= kMostTime || gDrive->stage == Stage::DONE)
            zEngine::getInstance()->quit();
    }

private:
    // The progress the drive starts from, through the save file: the help
    // seen, the first level done, the tutorial pages shown.
    void seed() {
        gPlayerStats->helpFlag = true;
        gPlayerStats->tutorialShown.fill(true);
        gPlayerStats->getCurrentLevel()->completed = true;
        gPlayerStats->selectedLevel = 0;
        gPlayerStats->save();
        gPlayerStats->setDefaults();
        gPlayerStats->load();
        gDrive->seeded = gPlayerStats->helpFlag && gPlayerStats->levels.size() == (size_t)getLevelCount() &&
                         gPlayerStats->levels[0]->completed && gPlayerStats->tutorialShown[4];
        gDrive->seededSelectedLevel = gPlayerStats->selectedLevel;
    }

    zWorld2Layer* hud() const { return getWorld()->getLayers().at(1); }
    template <typename T>
    T* firstComponent() const {
        T* found = nullptr;
        hud()->forEachObject([&](zWorld2Obj* object) {
            std::vector<zComponent*> components;
            object->findComponents(T::getStaticClass(), components);
            if (!found && !components.empty())
                found = static_cast<T*>(components.front());
        });
        return found;
    }
    cFrontEnd* frontEnd() const {
        return static_cast<cFrontEnd*>(hud()->getFirstObjectOfClass(cFrontEnd::getStaticClass()));
    }

    void advance(Stage next) {
        gDrive->stage = next;
        // A retried input comes back to the stage it had reached.
        if (gDrive->seen.empty() || gDrive->seen.back() != stageName(next))
            gDrive->seen.push_back(stageName(next));
        m_waiting = 0;
    }

    // While the screen the last input was for still waits as it did, after
    // a while the input goes again from the stage before.
    void retryIfStill(bool unchanged, Stage before) {
        m_waiting = unchanged ? m_waiting + 1 : 0;
        if (m_waiting < kUpdatesBeforeRetry)
            return;
        gDrive->retries.push_back(std::string(stageName(before)) + " at update " + std::to_string(gDrive->updates));
        gDrive->stage = before;
        m_waiting = 0;
    }
    static bool isRunning(const cBaseMenu* menu) {
        return menu && menu->isVisible() && menu->stateMachine.getCurrentState() == &cBaseMenu::stateRunning &&
               menu->getOffset().x == menu->homePosition.x;
    }

    void drive() {
        cFrontEnd* menus = frontEnd();
        switch (gDrive->stage) {
        case Stage::SPLASH:
            if (menus && menus->getMainMenu()->isVisible())
                advance(Stage::MAIN_MENU);
            break;
        case Stage::MAIN_MENU: {
            cMainMenu* menu = menus ? menus->getMainMenu() : nullptr;
            if (isRunning(menu) && menu->getPlayButton() && menu->getPlayButton()->isEnabled()) {
                clickOn(*menu, *menu->getPlayButton());
                advance(Stage::LEVEL_SELECT);
            }
            break;
        }
        case Stage::LEVEL_SELECT: {
            cLevelSelectMenu* select = menus ? menus->getLevelSelect() : nullptr;
            if (isRunning(select) && select->getScrollVelocity().x == 0.0f) {
                if (cGlaControllerButton* play = select->scene->findButton(u"Play")) {
                    clickOn(*select, *play);
                    advance(Stage::LOADING);
                }
                break;
            }
            retryIfStill(menus && isRunning(menus->getMainMenu()), Stage::MAIN_MENU);
            break;
        }
        case Stage::LOADING: {
            auto* flow = static_cast<cWorldController*>(getWorld()->findComponent(cWorldController::getStaticClass()));
            if (!menus && flow) {
                gDrive->levelLoaded = toNarrow(flow->getLevelName());
                advance(Stage::BRIEFING);
                break;
            }
            retryIfStill(menus && isRunning(menus->getLevelSelect()) && !firstComponent<cLoadingScreen>(),
                         Stage::LEVEL_SELECT);
            break;
        }
        case Stage::BRIEFING: {
            cLoadingScreen* briefing = firstComponent<cLoadingScreen>();
            if (briefing && briefing->readyCount > cLoadingScreen::READY_UPDATES) {
                key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
                m_pendingKey = true;
                m_releaseIn = 2;
                advance(Stage::PLAYING);
            }
            break;
        }
        case Stage::PLAYING:
            if (cLevelEndMenu* end = firstComponent<cLevelEndMenu>()) {
                (void)end;
                mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
                m_releaseIn = 2;
                advance(Stage::LEVEL_END);
                break;
            }
            if (cLoadingScreen* briefing = firstComponent<cLoadingScreen>()) {
                retryIfStill(briefing->readyCount > cLoadingScreen::READY_UPDATES, Stage::BRIEFING);
                break;
            }
            // The first level is won by play: the debug menu's "End Level" wins it.
            if (gHud && !m_levelEnded) {
                gHud->debugEndLevel();
                m_levelEnded = true;
            }
            break;
        case Stage::LEVEL_END: {
            cLevelEndMenu* end = firstComponent<cLevelEndMenu>();
            if (end && end->stateMachine.getCurrentState() == &cBaseMenu::stateRunning) {
                if (cGlaControllerButton* leave = end->scene->findButton(u"MainMenu")) {
                    clickOn(*end, *leave);
                    advance(Stage::LEAVING);
                }
            }
            break;
        }
        case Stage::LEAVING:
            if (menus && menus->getMainMenu()->isVisible()) {
                cPlayerStats saved;
                saved.load();
                gDrive->savedSelectedLevel = saved.selectedLevel;
                advance(Stage::DONE);
                break;
            }
            retryIfStill(isRunning(firstComponent<cLevelEndMenu>()), Stage::LEVEL_END);
            break;
        case Stage::DONE:
            break;
        }
    }

    // What the menus read: the key, or a touch held in any slot.
    bool pressHeld() const {
        if (m_pendingKey)
            return zEngine::getInstance()->isKeyDown(keyCode::ESCAPE);
        const cGlaTouchInput* input = cGlaTouchInput::getInstance();
        for (int32_t touch = 0; input && touch < cGlaTouchInput::kTouchCount; ++touch)
            if (input->isMouseButtonDown(touch))
                return true;
        return false;
    }
    SDL_Window* window() const {
        auto* screen = static_cast<zScreenWin*>(zEngine::getInstance()->getWindowScreen());
        return os::getSdlWindow(screen->getWindow());
    }
    void mouse(uint32_t type, int x, int y) {
        m_mouseAt[0] = x;
        m_mouseAt[1] = y;
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window());
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        SDL_Event press{};
        press.type = type;
        press.button.windowID = SDL_GetWindowID(window());
        press.button.button = SDL_BUTTON_LEFT;
        press.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        press.button.x = x;
        press.button.y = y;
        SDL_PushEvent(&press);
    }
    void key(uint32_t type, SDL_Keycode code, SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window());
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = scancode;
        SDL_PushEvent(&e);
    }
    // Presses on the control now and lets go two updates later.
    void clickOn(const cBaseMenu& menu, const cGlaControllerGuiObject& control) {
        mouse(SDL_MOUSEBUTTONDOWN, (int)(menu.getOffset().x + control.positionX),
              (int)(menu.getOffset().y + control.positionY));
        m_releaseIn = 2;
    }
    void release() {
        m_releaseIn = 0;
        m_pressAge = 0;
        if (m_pendingKey) {
            key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
            m_pendingKey = false;
        } else {
            mouse(SDL_MOUSEBUTTONUP, m_mouseAt[0], m_mouseAt[1]);
        }
    }

    int m_releaseIn = 0;
    int m_waiting = 0;
    int m_pressAge = 0;
    bool m_pendingKey = false;
    bool m_levelEnded = false;
    int m_mouseAt[2] = {0, 0};
};

zApplication* createDrivenGame() { return new DrivenGame(); }

// The game pauses when its window loses the focus, and other tests' windows
// on the shared test display take it as they open: the drive keeps that
// news out of its queue.
int dropFocusLoss(void*, SDL_Event* event) {
    return !(event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}

class WholeFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(getcwd(m_previousFolder, sizeof(m_previousFolder)), m_previousFolder);
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", m_home.home.file("res"));
        ASSERT_EQ(chdir(m_home.home.path().c_str()), 0);
        forgetLevelList();
        gDrive = &m_drive;
        SDL_SetEventFilter(&dropFocusLoss, nullptr);
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        gDrive = nullptr;
        forgetLevelList();
        ASSERT_EQ(chdir(m_previousFolder), 0);
    }

    filestest::ScratchHome m_home;
    char m_previousFolder[4096];
    Drive m_drive;
};

TEST_F(WholeFlowTest, SplashMenusLevelLevelEndAndBackToTheMainMenuWithTheProgressSaved) {
    ASSERT_EQ(runPlatform(u"quarnel", &createDrivenGame), 0);
    EXPECT_TRUE(m_drive.seeded) << "the seeded progress came back from the save file";
    const std::vector<std::string> road = {"main menu", "level select", "loading", "briefing", "playing",
                                           "level end", "leaving",   "done"};
    EXPECT_EQ(m_drive.seen, road) << "stopped at " << stageName(m_drive.stage) << " after " << m_drive.updates
                                  << " updates, "
                                  << std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::steady_clock::now() - m_drive.started)
                                         .count()
                                  << " s";
    EXPECT_EQ(m_drive.levelLoaded, "demo1");
    for (const std::string& retry : m_drive.retries)
        std::printf("an input had no effect and was made again from %s\n", retry.c_str());

    EXPECT_EQ(m_drive.savedSelectedLevel, m_drive.seededSelectedLevel + 1) << "as the save file holds it";
}

} // namespace
