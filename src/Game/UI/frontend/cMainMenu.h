#pragma once
// The main menu (front-end screen 1) on the scene "MainNew": an intro in
// which animated copies of the buttons come in while the real ones stay
// disabled, then Play, the links page, the achievements screen, Options and
// Exit by mouse, keyboard focus or pad. Play leads to the level select, to
// the first-time help, or through the loading screen into the current
// level. After the intro it opens the money popup once when the display
// settings ask for it. The front end owns it.

#include "Game/UI/menu/cBaseMenu.h"

#include <array>

class cFrontEnd;
class cGlaControllerButton;
class cGlaControllerSceneElement;

class cMainMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cMainMenu)
public:
    // The intro animations play at this speed; a click plays the Play
    // button's at the fast one.
    static constexpr float INTRO_SPEED = 0.5f;
    static constexpr float FAST_INTRO_SPEED = 6.0f;
    static constexpr float GLOW_SPEED = 0.5f;
    // Visible updates after "GameCentre" before the social overlay shows again.
    static constexpr int32_t OVERLAY_DELAY = 5;
    // "button0" to "button2" and the optional "button3", with their
    // animated copies "buttonAnim0" to "buttonAnim3".
    static constexpr size_t BUTTON_COUNT = 4;
    static constexpr size_t REQUIRED_BUTTONS = 3;
    static constexpr int32_t NO_MOUSE_BUTTON = -1;
    // The popup lies this many layers in front of the menu.
    static constexpr int32_t POPUP_LAYERS_IN_FRONT = 2;

    explicit cMainMenu(cFrontEnd* owner);

    // The base's drawing, then the engine's debug font is left set.
    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;
    void onGamepad() override;

    int32_t stateIntro(int32_t phase, int32_t argument);
    int32_t statePlay(int32_t phase, int32_t argument);
    int32_t stateOpenLinks(int32_t phase, int32_t argument);
    int32_t stateOpenOptions(int32_t phase, int32_t argument);
    int32_t stateWaitVisible(int32_t phase, int32_t argument);
    // A mouse button newly pressed speeds the Play button's intro up once.
    void skipIntroOnClick();

    // Whether every intro animation has stopped while Play is still disabled.
    bool isIntroFinished() const;
    // Whether the first level of the list has been completed.
    static bool isFirstLevelCompleted();

    cGlaControllerButton* getPlayButton() const { return m_playButton; }
    cGlaControllerButton* getButton(size_t index) const { return m_buttons[index]; }
    cGlaControllerSceneElement* getButtonAnimation(size_t index) const { return m_buttonAnims[index]; }
    cGlaControllerSceneElement* getPlayAnimation() const { return m_playAnimation; }
    cGlaControllerSceneElement* getPlayGlow() const { return m_playGlow; }

    int32_t overlayCountdown = 0;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    // Finds the scene's elements (missing ones are logged once).
    void findElements();
    void setButtonsEnabled(bool enabled);
    // Buttons on, copies hidden, the glow looping; then stateRunning.
    void finishIntro();
    void openMoneyPopup();
    // Leaves for the state X after sliding off to the left.
    void slideOutThen(State state);
    // The leave of stateOpenLinks and stateOpenOptions: the front-end screen
    // of that number slides in from the right.
    int32_t openScreen(int32_t phase, int32_t number);
    // Hides the front end's screens and shows this one instead.
    void switchTo(cBaseMenu* screen, int32_t value, bool fromLeft, bool fromRight);

    cGlaControllerButton* m_playButton = nullptr;
    std::array<cGlaControllerButton*, BUTTON_COUNT> m_buttons{};
    std::array<cGlaControllerSceneElement*, BUTTON_COUNT> m_buttonAnims{};
    cGlaControllerSceneElement* m_playAnimation = nullptr;
    cGlaControllerSceneElement* m_playGlow = nullptr;

    int32_t m_lastMouseButton = NO_MOUSE_BUTTON;
};
