#pragma once
// The help's title page on the scene "HelpScreenStarter": an entrance
// animation, then the Next button appears and leads to the first help page.
// Front-end screen 5 (the first-time help, owned by the front end), or made
// by the options screen and by the first page's Prev, which hand it the menu
// to return to; such a starter takes itself away when it is left.

#include "Game/UI/menu/cBaseMenu.h"

class cFrontEnd;
class cGlaControllerButton;
class cGlaControllerSceneElement;

class cHelpScreenStarter : public cBaseMenu {
    Z_DECLARE_CLASS(cHelpScreenStarter)
public:
    static constexpr float ENTRANCE_SPEED = 0.5f;
    static constexpr float FAST_ENTRANCE_SPEED = 6.0f;
    // Share of the entrance after which the Next button starts to appear.
    static constexpr float NEXT_APPEARS_AT = 0.4f;

    // Front-end screen 5: "close" stays disabled.
    explicit cHelpScreenStarter(cFrontEnd* owner);
    // Returns to that menu; enters from the left when asked.
    cHelpScreenStarter(cBaseMenu* returnTo, bool hideCloseButton, bool enterFromLeft);

    void onButton(const zString& action) override;
    void onGamepad() override;

    int32_t stateEntrance(int32_t phase, int32_t argument);
    int32_t stateNext(int32_t phase, int32_t argument);
    int32_t stateBack(int32_t phase, int32_t argument);

    cGlaControllerScene* getEntrancePlayer() const;
    cGlaControllerScene* getNextAppearingPlayer() const;
    cGlaControllerButton* getNextButton() const { return m_nextButton; }
    cGlaControllerButton* getCloseButton() const { return m_closeButton; }

    bool nextAppearingStarted = false;
    bool nextShown = false;
    cBaseMenu* returnMenu = nullptr; // not owned

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    // Entrance from its start, Next hidden and disabled, "close" as asked.
    void startEntrance();
    // The entrance has reached the point where Next appears, or ended.
    bool isEntranceFarEnough() const;

    cGlaControllerSceneElement* m_entrance = nullptr;
    cGlaControllerSceneElement* m_nextAppearing = nullptr;
    cGlaControllerButton* m_nextButton = nullptr;
    cGlaControllerButton* m_closeButton = nullptr;

    // Given as the enter-from-the-left flag; after world initialisation,
    // whether the entrance has started.
    bool m_entranceStarted = false;
    int32_t m_lastMouseButton = -1;
    bool m_hideClose = true;
};
