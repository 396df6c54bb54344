#pragma once
// The options screen on the scene "optionsMenu": a row of tabs switching
// between its pages (settings, control options and, in the front end, the
// reset, legal and credits pages), the page's title above them, a Help tab
// that leaves for the help screens, and Back. The pages are sub menus made
// hidden with the screen and shown one at a time. The front end owns one as
// its screen 6; the pause menu makes its own in play, where only the
// settings and control options pages exist. The world object holds the
// screen and, once it is initialised, its pages.

#include "Game/UI/menu/cBaseMenu.h"

#include <vector>

class cControlOptionsMenu;
class cCreditsMenu;
class cEULAMenu;
class cFrontEnd;
class cGlaControllerToggleButton;
class cResetMenu;
class cSubMenu;
class cVolumeMenu;
class zFont;

class cOptionsMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cOptionsMenu)
public:
    static constexpr float TITLE_SCALE = 0.75f;

    // The front end's screen, with all five pages.
    explicit cOptionsMenu(cFrontEnd* owner);
    // The in-game screen of the pause menu, which it shows again on Back.
    explicit cOptionsMenu(cBaseMenu* pauseMenu);
    // Pages never given to the world object go with the screen.
    ~cOptionsMenu() override;

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;

    // Every tab that exists enabled and unchecked (no message).
    void resetTabs();
    void hidePages();

    int32_t stateSettingsPage(int32_t phase, int32_t argument);
    int32_t stateControlsPage(int32_t phase, int32_t argument);
    int32_t stateResetPage(int32_t phase, int32_t argument);
    int32_t stateLegalPage(int32_t phase, int32_t argument);
    int32_t stateCreditsPage(int32_t phase, int32_t argument);
    int32_t stateHelp(int32_t phase, int32_t argument);
    int32_t stateBack(int32_t phase, int32_t argument);

    bool showControlsFirst = false;
    zString title;
    cControlOptionsMenu* controlsPage = nullptr;
    cVolumeMenu* settingsPage = nullptr;
    cResetMenu* resetPage = nullptr;
    cEULAMenu* legalPage = nullptr;
    cCreditsMenu* creditsPage = nullptr;

    cGlaControllerToggleButton* getTab(const zString& elementName) const;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void makePages(bool withFrontEndPages, bool withLegalPage);
    // The existing pages in the order they join the world object.
    std::vector<cSubMenu*> pages() const;
    // The enter and leave of the page state of that tab row.
    int32_t runPageState(int32_t phase, size_t row, cSubMenu* page);
    // Schedules the state after the current one returns through statePop.
    void openPage(State state);

    bool m_pagesAttached = false;

    bool m_openedLatch = false;
    zFont* m_titleFont = nullptr; // not owned
    zVec2f m_titlePosition;

    cBaseMenu* m_pauseMenu = nullptr; // not owned
};
