/*
 * Owns the front-end screens as components, each held at its ScreenIndex slot in m_screens. The
 * public showScreen numbers 1 to 8 map onto those slots through kScreenOfNumber, and numbers 3 and
 * 4 share the edit menu. The constructor applies the saved volumes, starts the menu music, builds
 * every screen with only the main menu visible, and fills the debug page. showScreen and switchTo
 * both hide every screen and pass the chosen one to bringIn, which stores the value and slides the
 * screen in. Only showScreen adds per-number side effects. The debug rows and the social overlay
 * reach the achievement service only when one exists.
 */
#include "Game/UI/frontend/cFrontEnd.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/UI/frontend/cHalfwayComic.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cKestoTobuMenu.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/shop/cEditMenu.h"
#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"
#include "core/zEventHandlerT.h"
#include "core/zLog.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"

Z_DEFINE_CLASS(cFrontEnd, zWorld2Obj)
Z_REGISTER_CLASS(cFrontEnd, nullptr);

const char16_t* const cFrontEnd::DEBUG_ACHIEVEMENT = u"achievement1";
const char16_t* const cFrontEnd::LEADERBOARD = u"Leaderboard";

namespace {

const char16_t* const kDebugPage = u"Game Kit";
const char16_t* const kLevelsFileDesktop = u"res/levelsCOMPUTER/levels.cgla";
const char16_t* const kLevelsFileOther = u"res/levels/levels.cgla";

// Indices of the screens in their order.
enum ScreenIndex : size_t {
    // These indices must match the addScreen calls in the constructor and the slots of m_screens.
    MAIN_MENU,
    LEVEL_SELECT,
    EDIT_MENU,
    HELP_STARTER,
    OPTIONS,
    LINKS,
    HALFWAY_COMIC,
};

// The screen index of each showScreen number, from 1.
const size_t kScreenOfNumber[] = {MAIN_MENU, LEVEL_SELECT, EDIT_MENU, EDIT_MENU,
                                  HELP_STARTER, OPTIONS, LINKS, HALFWAY_COMIC};
// A showScreen number maps to entry number - kFirstNumber of kScreenOfNumber. For example,
// SCREEN_DROP_SLOTS (4) reads entry 3, EDIT_MENU. The table has kLastNumber - kFirstNumber + 1 = 8
// entries, one more than there are screens.
constexpr int32_t kFirstNumber = cFrontEnd::SCREEN_MAIN_MENU;
constexpr int32_t kLastNumber = cFrontEnd::SCREEN_HALFWAY_COMIC;

} // namespace

cFrontEnd::cFrontEnd() {
    setMouseCursorMode(cMouseRenderable::MODE_POINTER);

    // Without saved stats the class defaults are used. The volumes are set before the menu music
    // starts playing.
    const float sfxVolume = gPlayerStats ? gPlayerStats->sfxVolume : cPlayerStats::DEFAULT_SFX_VOLUME;
    const float musicVolume = gPlayerStats ? gPlayerStats->musicVolume : cPlayerStats::DEFAULT_MUSIC_VOLUME;
    if (zAudioSystem* audio = zAudioSystem::getInstance())
        audio->setMasterVolume(sfxVolume);
    if (zMusicSystem* music = zMusicSystem::getInstance()) {
        music->setVolume(musicVolume);
        if (gCommonResources && gCommonResources->menuMusic)
            music->play(gCommonResources->menuMusic);
    }

    // Each addScreen records the screen at its index and makes it a component of this object. The
    // typed member keeps direct access to the concrete screen.
    m_mainMenu = addScreen(new cMainMenu(this), MAIN_MENU);
    m_levelSelect = addScreen(new cLevelSelectMenu(this), LEVEL_SELECT);
    m_editMenu = addScreen(new cEditMenu(this), EDIT_MENU);
    m_helpStarter = addScreen(new cHelpScreenStarter(this), HELP_STARTER);
    m_optionsMenu = addScreen(new cOptionsMenu(this), OPTIONS);
    m_linksMenu = addScreen(new cKestoTobuMenu(this), LINKS);
    m_halfwayComic = addScreen(new cHalfwayComic(this), HALFWAY_COMIC);
    // Only the main menu starts visible. The loop dereferences every slot, so all seven must have
    // been filled above.
    for (cBaseMenu* screen : m_screens)
        screen->setVisible(screen == m_mainMenu);

    m_debugHelper.setName(kDebugPage);
    m_debugHelper.addElement(
        new zDbgButtonMethod<cFrontEnd>(u"Show Achievements", this, &cFrontEnd::debugShowAchievements));
    m_debugHelper.addElement(
        new zDbgButtonMethod<cFrontEnd>(u"Show Leaderboard", this, &cFrontEnd::debugShowLeaderboard));
    m_debugHelper.addElement(
        new zDbgToggleButtonMethod<cFrontEnd>(u"Unlock Achievement", this, &cFrontEnd::debugUnlockAchievement));
}

// The debug page goes with its block; the screens with the components.
cFrontEnd::~cFrontEnd() = default;

template <typename T>
T* cFrontEnd::addScreen(T* screen, size_t index) {
    // index must be below SCREEN_COUNT, because std::array's operator[] does not check it.
    m_screens[index] = screen;
    addComponent(screen);
    return screen;
}

cBaseMenu* cFrontEnd::getScreen(int32_t number) const {
    // Numbers outside 1 to 8 are rejected before indexing, so kScreenOfNumber is never read out of
    // range.
    if (number < kFirstNumber || number > kLastNumber)
        return nullptr;
    return m_screens[kScreenOfNumber[number - kFirstNumber]];
}

void cFrontEnd::showScreen(int32_t number, bool fromLeft, bool fromRight, int32_t value) {
    cBaseMenu* screen = getScreen(number);
    if (!screen) {
        logPrintfNarrow("Front end: there is no screen %d (1 to 8); the screens stay as they are", (int)number);
        return;
    }
    // Screens are hidden before the per-number effects, so the edit menu's tab is set while it is
    // hidden and before it slides in.
    hideAllScreens();
    if (number == SCREEN_MAIN_MENU)
        showSocialOverlay(true);
    else if (number == SCREEN_UPGRADES)
        m_editMenu->currentTab = cEditMenu::TAB_UPGRADES;
    else if (number == SCREEN_DROP_SLOTS)
        m_editMenu->currentTab = cEditMenu::TAB_DROP_SLOTS;
    else if (number == SCREEN_HALFWAY_COMIC)
        cHalfwayComic::markSeen();
    // The value reaches the screen as screenValue.
    bringIn(*screen, value, fromLeft, fromRight);
}

void cFrontEnd::hideAllScreens() {
    for (cBaseMenu* screen : m_screens)
        screen->setVisible(false);
}

void cFrontEnd::switchTo(cBaseMenu& screen, int32_t value, bool fromLeft, bool fromRight) {
    hideAllScreens();
    bringIn(screen, value, fromLeft, fromRight);
}

void cFrontEnd::bringIn(cBaseMenu& screen, int32_t value, bool fromLeft, bool fromRight) {
    screen.screenValue = value;
    menuElements::slideInAndShow(screen, fromLeft, fromRight);
}

// Gives null when the screen's frontEnd host is not a cFrontEnd.
cFrontEnd* cFrontEnd::of(const cBaseMenu& screen) { return dynamic_cast<cFrontEnd*>(screen.frontEnd); }

void cFrontEnd::showSocialOverlay(bool show) {
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance()) {
        zEventShowLumiqorSlim event(show);
        achievements->sendEvent(&event);
    }
}

const char16_t* cFrontEnd::getLevelsFile() {
    return gDisplaySettings && gDisplaySettings->isDesktop ? kLevelsFileDesktop : kLevelsFileOther;
}

void cFrontEnd::debugShowAchievements() {
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance())
        achievements->showAchievements(true);
}

void cFrontEnd::debugShowLeaderboard() {
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance())
        achievements->showLeaderboard(LEADERBOARD);
}

void cFrontEnd::debugUnlockAchievement(bool unlocked) {
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance()) {
        // The toggle's state becomes progress ACHIEVEMENT_DONE or ACHIEVEMENT_UNDONE on
        // DEBUG_ACHIEVEMENT, sent as an event.
        zEventSetAchievement event(DEBUG_ACHIEVEMENT, unlocked ? ACHIEVEMENT_DONE : ACHIEVEMENT_UNDONE);
        achievements->sendEvent(&event);
    }
}
