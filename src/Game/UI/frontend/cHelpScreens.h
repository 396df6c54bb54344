#pragma once
// One page of the help on the scene "HelpScreen<helpPage>", with Next, Prev
// and Back. Each page is a new object that takes the page to show and the
// side to come in from from helpPage and helpPreviousPage. The first-time
// help of the front end has a seventh page on which the player picks the
// difficulty, and ends by loading the current level; later the front-end
// help ends on the level select, and the options screen's help returns to
// the options screen. Either help read to its end marks it seen in the
// player stats, so Play opens it no more. The world object of the starter holds the pages.

#include "Game/Base/settings/cDifficulty.h"
#include "Game/UI/menu/cBaseMenu.h"

class cFrontEnd;
class cGlaControllerButton;
class cGlaControllerSprite;

// The page shown, from 0, and the page shown before it.
extern int32_t helpPage;
extern int32_t helpPreviousPage;

class cHelpScreens : public cBaseMenu {
    Z_DECLARE_CLASS(cHelpScreens)
public:
    static constexpr int32_t PAGE_COUNT = 6;
    // With the difficulty page of the first-time help.
    static constexpr int32_t FIRST_TIME_PAGE_COUNT = 7;
    static const char16_t* const EASY_LABEL;
    static const char16_t* const HARD_LABEL;
    // The labels are drawn at half size at twice the buttons' positions.
    static constexpr float LABEL_SCALE = 0.5f;
    // The choice not taken stays readable on its plate (contrast above 3:1).
    static constexpr uint8_t UNSELECTED_ALPHA = 190;

    // A page of the front-end help.
    cHelpScreens(cFrontEnd* owner, bool hideCloseButton);
    // A page of the help that returns to that menu.
    cHelpScreens(cBaseMenu* returnTo, bool hideCloseButton);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;
    void onGamepad() override;

    int32_t statePageNext(int32_t phase, int32_t argument);
    int32_t statePagePrev(int32_t phase, int32_t argument);
    int32_t stateClose(int32_t phase, int32_t argument);

    // Whether EASY is the choice shown.
    bool isEasyChosen() const;

    int32_t pageCount = PAGE_COUNT;
    bool fromFrontEnd = false;
    bool showDifficulty = false;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void chooseDifficulty(int32_t difficulty);
    // A page of the same kind for the page now in helpPage, added beside this one.
    void addPage();
    // Both pages back to 0 and this page taken away.
    void closeHelp();

    cGlaControllerSprite* m_easyOn = nullptr;
    cGlaControllerSprite* m_easyOff = nullptr;
    cGlaControllerSprite* m_hardOn = nullptr;
    cGlaControllerSprite* m_hardOff = nullptr;

    zVec2f m_easyButtonPos;
    zVec2f m_hardButtonPos;
    bool m_hideClose = false;

    cBaseMenu* m_returnMenu = nullptr; // not owned
};
