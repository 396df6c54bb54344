/*
 * Runs the front end's main screen on the scene "MainNew". World initialisation builds the scene,
 * finds the Play button, the numbered buttons and their intro animations, and enters an intro
 * state that keeps the buttons disabled until every animation has stopped; a click speeds them up.
 * Finishing the intro enables the buttons, loops the Play glow and may open the money popup once.
 * Buttons and pad lead to states that usually pair a pushState of the follow-up with a setState of
 * a transitional state such as the slide-out. Play then goes to the level select, the help starter
 * or a loading screen, depending on the player stats.
 */
#include "Game/UI/frontend/cMainMenu.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/frontend/cShowingMoneyPopup.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cPadInput.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerSceneElement.h"
#include "platform/zEngine.h"
#include "platform/zPlatformServices.h"
#include "world2D/zWorld2Obj.h"

#include <string>

Z_DEFINE_CLASS(cMainMenu, cBaseMenu)
Z_REGISTER_CLASS(cMainMenu, nullptr);

using namespace menuElements;

namespace {

const char16_t* const kScene = u"MainNew";
const char16_t* const kPlayButton = u"PlayBtn";
const char16_t* const kPlayAnimation = u"PlayAnimation";
const char16_t* const kPlayGlow = u"PlayGlow";
const char16_t* const kButtonStem = u"button";
const char16_t* const kButtonAnimStem = u"buttonAnim";
// The screen value that the links page and the options screen get from here.
const int32_t kOpenedFromMainMenu = 1;

// numbered(u"button", 2) gives "button2".
zString numbered(const char16_t* stem, size_t index) { return stem + toWide(std::to_string(index)); }

} // namespace

// Routes the world initialisation and update events to this class's handlers; a countdown of 0
// means no overlay is pending.
cMainMenu::cMainMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    replaceHandler(this, &cMainMenu::onWorldInitialise);
    replaceHandler(this, &cMainMenu::onUpdate);
    overlayCountdown = 0;
    m_lastMouseButton = NO_MOUSE_BUTTON;
}

// ---- Handlers -----------------------------------------------------------------

void cMainMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        drawBackground = true;
        makeScene(kScene);
        moveTo(screenCentre());
        findElements();
        // Play starts disabled, which isIntroFinished and the hidden check in onUpdate read as the
        // intro still running.
        setEnabled(m_playButton, false);
    }
    eventWorldInitialise(event);
    overlayCountdown = 0;
    stateMachine.setState(menuState(&cMainMenu::stateIntro), 0);
}

void cMainMenu::findElements() {
    m_playButton = button(scene.get(), kPlayButton);
    m_playAnimation = sceneElement(scene.get(), kPlayAnimation);
    for (size_t i = 0; i < BUTTON_COUNT; ++i) {
        // Buttons from REQUIRED_BUTTONS on are looked up as not required and may be missing; later
        // loops skip a missing one and its animation.
        const bool required = i < REQUIRED_BUTTONS;
        m_buttons[i] = button(scene.get(), numbered(kButtonStem, i), required);
        m_buttonAnims[i] = sceneElement(scene.get(), numbered(kButtonAnimStem, i), required);
    }
    // The glow lives in the up look of the Play button.
    const auto& looks = m_playButton ? m_playButton->getLooks() : decltype(m_playButton->getLooks()){};
    m_playGlow = looks.empty() ? nullptr : sceneElement(looks.front().get(), kPlayGlow);
    if (looks.empty() && scene)
        logText(zString(u"Menu: no ") + kPlayGlow + u" without the button [" + kPlayButton + u"]");
}

void cMainMenu::onUpdate(zEventUpdate*) {
    if (!isVisible()) {
        // Hidden before its intro ended (the front end opened on another
        // screen): it comes back ready.
        if (m_playButton && !m_playButton->isEnabled())
            finishIntro();
        return;
    }
    // Counts down once per visible update; on reaching zero, the social overlay is shown again if
    // an achievement system exists.
    if (overlayCountdown > 0 && --overlayCountdown == 0 && zAchievementSystem::getInstance())
        cFrontEnd::showSocialOverlay(true);
    // When the state machine reports false, the sub-scenes are not advanced this update.
    if (!updateStateMachine())
        return;
    if (scene)
        scene->advanceSubScenes();
}

void cMainMenu::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    if (zEngine* engine = zEngine::getInstance())
        gfx->setFont(engine->getDebugFont());
}

// ---- Intro --------------------------------------------------------------------

void cMainMenu::setButtonsEnabled(bool enabled) {
    setEnabled(m_playButton, enabled);
    for (cGlaControllerButton* other : m_buttons)
        setEnabled(other, enabled);
}

// Entering shows and starts the intro animations once. Each tick slides, lets a click speed up the
// Play animation, and when all have stopped ends the intro.
int32_t cMainMenu::stateIntro(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        setButtonsEnabled(false);
        setShown(m_playAnimation, true);
        playOnce(m_playAnimation, INTRO_SPEED);
        for (size_t i = 0; i < BUTTON_COUNT; ++i) {
            // The optional fourth copy plays only with its button.
            if (i >= REQUIRED_BUTTONS && !m_buttons[i])
                continue;
            setShown(m_buttonAnims[i], true);
            playOnce(m_buttonAnims[i], INTRO_SPEED);
        }
    } else if (phase == cStatePhase::TICK) {
        stepSlide();
        skipIntroOnClick();
        if (isIntroFinished()) {
            finishIntro();
            if (gDisplaySettings && gDisplaySettings->showMoneyPopup) {
                // The flag is cleared before opening, so the popup appears only once.
                gDisplaySettings->showMoneyPopup = false;
                openMoneyPopup();
            }
        }
    }
    return 0;
}

bool cMainMenu::isIntroFinished() const {
    // Once finishIntro has enabled Play this returns false, so the intro cannot finish twice; a
    // missing Play button means it never finishes here.
    if (!m_playButton || m_playButton->isEnabled())
        return false;
    if (!hasStopped(m_playAnimation))
        return false;
    for (size_t i = 0; i < BUTTON_COUNT; ++i) {
        if (i >= REQUIRED_BUTTONS && !m_buttons[i])
            continue;
        if (!hasStopped(m_buttonAnims[i]))
            return false;
    }
    return true;
}

void cMainMenu::finishIntro() {
    setButtonsEnabled(true);
    for (cGlaControllerSceneElement* copy : m_buttonAnims)
        setShown(copy, false);
    setShown(m_playAnimation, false);
    playLooping(m_playGlow, GLOW_SPEED);
    stateMachine.setState(&cBaseMenu::stateRunning);
}

void cMainMenu::skipIntroOnClick() { speedUpOnClick(player(m_playAnimation), m_lastMouseButton, FAST_INTRO_SPEED); }

void cMainMenu::openMoneyPopup() {
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // The popup becomes the sub-menu and a component of the same world object, sorted
    // POPUP_LAYERS_IN_FRONT layers below this menu. stateForward runs with stateRunning pushed
    // after it.
    auto* popup = new cShowingMoneyPopup(this);
    subMenu = popup;
    popup->setSortLayer(getSortLayer() - POPUP_LAYERS_IN_FRONT);
    owner->addComponent(popup);
    stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    stateMachine.setState(&cBaseMenu::stateForward);
}

// ---- Buttons ------------------------------------------------------------------

void cMainMenu::slideOutThen(State state) {
    // Hides the social overlay, then queues the follow-up under a leftward slide-out.
    cFrontEnd::showSocialOverlay(false);
    stateMachine.pushState(state, 0);
    stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
}

void cMainMenu::onButton(const zString& action) {
    if (action == u"Play") {
        slideOutThen(menuState(&cMainMenu::statePlay));
    } else if (action == u"Kesto") {
        slideOutThen(menuState(&cMainMenu::stateOpenLinks));
    } else if (action == u"GameCentre") {
        // Without an achievement system the button does nothing. Otherwise the social overlay is
        // hidden while achievements show, and the countdown in onUpdate brings it back.
        if (zAchievementSystem* achievements = zAchievementSystem::getInstance()) {
            cFrontEnd::showSocialOverlay(false);
            achievements->showAchievements(true);
            overlayCountdown = OVERLAY_DELAY;
        }
    } else if (action == u"Options") {
        slideOutThen(menuState(&cMainMenu::stateOpenOptions));
    } else if (action == u"Exit") {
        if (zEngine* engine = zEngine::getInstance())
            engine->quit();
    }
}

void cMainMenu::onGamepad() {
    if (!pad)
        return;
    // The pad skips the slide-out: statePlay is pushed and statePop runs.
    if (padInput::wasPressed(*pad, padInput::START) || padInput::wasPressed(*pad, padInput::A)) {
        cFrontEnd::showSocialOverlay(false);
        stateMachine.pushState(menuState(&cMainMenu::statePlay), 0);
        stateMachine.setState(&cBaseMenu::statePop);
    } else if (padInput::wasPressed(*pad, padInput::B)) {
        if (zEngine* engine = zEngine::getInstance())
            engine->quit();
    }
}

// ---- Leaving ------------------------------------------------------------------

bool cMainMenu::isFirstLevelCompleted() {
    // False without stats or with no levels.
    return gPlayerStats && !gPlayerStats->levels.empty() && gPlayerStats->levels.front()->completed;
}

void cMainMenu::switchTo(cBaseMenu* screen, int32_t value, bool fromLeft, bool fromRight) {
    cFrontEnd* front = cFrontEnd::of(*this);
    // Does nothing when the front end or the screen is missing.
    if (front && screen)
        front->switchTo(*screen, value, fromLeft, fromRight);
}

int32_t cMainMenu::statePlay(int32_t phase, int32_t) {
    const bool helpSeen = gPlayerStats && gPlayerStats->helpFlag;
    cFrontEnd* front = cFrontEnd::of(*this);
    if (phase == cStatePhase::ENTER) {
        // When help has been seen but the first level is not yet completed, a loading screen for
        // the current level is added directly and slides in from the right. Running is set first,
        // so the leave below only hides this menu.
        if (helpSeen && !isFirstLevelCompleted()) {
            stateMachine.setState(&cBaseMenu::stateRunning);
            zWorld2Obj* owner = getWorldObj();
            if (!owner)
                return 0;
            auto* loading = new cLoadingScreen(true);
            loading->setLevelEvent(zEventLoadLevel(cFrontEnd::getLevelsFile(),
                                                   gPlayerStats ? gPlayerStats->getCurrentLevelName() : zString()));
            owner->addComponent(loading);
            loading->setVisible(true);
            loading->slideInFromRight = true;
            loading->placeRightOfHome();
        } else {
            // Otherwise the menu waits in stateWaitVisible until it is shown again, with running
            // pushed to follow.
            stateMachine.pushState(&cBaseMenu::stateRunning, 0);
            stateMachine.setState(menuState(&cMainMenu::stateWaitVisible));
        }
    } else if (phase == cStatePhase::LEAVE) {
        // The leave picks the next screen: the level select sliding from the right once the first
        // level is completed, otherwise the help starter if help is unseen, otherwise only hiding
        // this menu.
        if (isFirstLevelCompleted())
            switchTo(front ? front->getLevelSelect() : nullptr, 0, false, true);
        else if (!helpSeen)
            switchTo(front ? front->getHelpStarter() : nullptr, 0, false, false);
        else
            setVisible(false);
    }
    return 0;
}

int32_t cMainMenu::stateOpenLinks(int32_t phase, int32_t) { return openScreen(phase, cFrontEnd::SCREEN_LINKS); }

int32_t cMainMenu::stateOpenOptions(int32_t phase, int32_t) { return openScreen(phase, cFrontEnd::SCREEN_OPTIONS); }

int32_t cMainMenu::openScreen(int32_t phase, int32_t number) {
    if (phase == cStatePhase::ENTER) {
        // The leave follows within the same update.
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        cFrontEnd* front = cFrontEnd::of(*this);
        // The target screen gets the value 1 as its caller mark, and this menu is hidden.
        switchTo(front ? front->getScreen(number) : nullptr, kOpenedFromMainMenu, false, true);
        setVisible(false);
    }
    return 0;
}

int32_t cMainMenu::stateWaitVisible(int32_t phase, int32_t) {
    // Pops the machine on the first tick in which the menu is visible again.
    if (phase == cStatePhase::TICK && isVisible())
        popMachine();
    return 0;
}
