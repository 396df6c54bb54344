#pragma once
// The front end: the world object that owns its seven screens as components
// (main menu, level select, upgrade screen, help starter, options, links
// page, halfway comic), shows one at a time, sets the sound volumes, plays
// the menu music and offers the "Game Kit" debug page for the achievement
// service. The flow builds it with the front-end resources loaded and adds
// it to the "HUD" layer; the screens take their scenes from that set, which
// outlives them.

#include "Game/UI/menu/cMenuScreenHost.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "world2D/zWorld2Obj.h"

#include <array>
#include <cstdint>

class cBaseMenu;
class cEditMenu;
class cHalfwayComic;
class cHelpScreenStarter;
class cKestoTobuMenu;
class cLevelSelectMenu;
class cMainMenu;
class cOptionsMenu;

class cFrontEnd : public zWorld2Obj, public cMenuScreenHost {
    Z_DECLARE_CLASS(cFrontEnd)
public:
    // The numbers of showScreen.
    enum Screen : int32_t {
        SCREEN_MAIN_MENU = 1,
        SCREEN_LEVEL_SELECT = 2,
        SCREEN_UPGRADES = 3,
        SCREEN_DROP_SLOTS = 4,
        SCREEN_HELP = 5,
        SCREEN_OPTIONS = 6,
        SCREEN_LINKS = 7,
        SCREEN_HALFWAY_COMIC = 8,
    };
    static constexpr int32_t SCREEN_COUNT = 7;
    // The achievement that the debug page's toggle sets, and its two progresses.
    static const char16_t* const DEBUG_ACHIEVEMENT;
    static constexpr float ACHIEVEMENT_DONE = 100.0f;
    static constexpr float ACHIEVEMENT_UNDONE = 0.0f;
    static const char16_t* const LEADERBOARD;

    cFrontEnd();
    ~cFrontEnd() override;

    // Hides every screen and shows the numbered one (1 to 8), which slides
    // in from the side asked for and gets the value; 1 also asks the social
    // overlay to show, 3 and 4 open the upgrade screen on its two pages. Any
    // other number is logged and changes nothing.
    void showScreen(int32_t number, bool fromLeft, bool fromRight, int32_t value) override;
    void hideAllScreens();
    // Hides every screen, then shows this one as showScreen does (no extra
    // effect of its number).
    void switchTo(cBaseMenu& screen, int32_t value, bool fromLeft, bool fromRight);

    // The screen of a showScreen number, or none.
    cBaseMenu* getScreen(int32_t number) const;
    const std::array<cBaseMenu*, SCREEN_COUNT>& getScreens() const { return m_screens; }
    cMainMenu* getMainMenu() const { return m_mainMenu; }
    cLevelSelectMenu* getLevelSelect() const { return m_levelSelect; }
    cEditMenu* getEditMenu() const { return m_editMenu; }
    cHelpScreenStarter* getHelpStarter() const { return m_helpStarter; }
    cOptionsMenu* getOptionsMenu() const { return m_optionsMenu; }
    cKestoTobuMenu* getLinksMenu() const { return m_linksMenu; }
    cHalfwayComic* getHalfwayComic() const { return m_halfwayComic; }

    // The front end that owns the screen, or none.
    static cFrontEnd* of(const cBaseMenu& screen);
    // Asks the achievement service's social overlay to show or hide; nothing
    // without a service.
    static void showSocialOverlay(bool show);
    // The levels file that play from the front end loads.
    static const char16_t* getLevelsFile();

    // The "Game Kit" page's rows.
    void debugShowAchievements();
    void debugShowLeaderboard();
    void debugUnlockAchievement(bool unlocked);

private:
    // Shows the screen with the value and slides; nothing else.
    static void bringIn(cBaseMenu& screen, int32_t value, bool fromLeft, bool fromRight);
    template <typename T>
    T* addScreen(T* screen, size_t index);

    cMainMenu* m_mainMenu = nullptr;
    cLevelSelectMenu* m_levelSelect = nullptr;
    cEditMenu* m_editMenu = nullptr;
    cHelpScreenStarter* m_helpStarter = nullptr;
    cOptionsMenu* m_optionsMenu = nullptr;
    cKestoTobuMenu* m_linksMenu = nullptr;
    cHalfwayComic* m_halfwayComic = nullptr;
    // The seven in their order; components of this object, which holds them.
    std::array<cBaseMenu*, SCREEN_COUNT> m_screens{};
    zDbgHelper m_debugHelper;
};
