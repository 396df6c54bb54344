/*
 * The first help page. Its entrance animation plays; once it has run NEXT_APPEARS_AT of its
 * length, it is frozen and the Next-appearing animation plays, and when that stops the Next button
 * is enabled and the menu runs. Next slides out left and adds the help pages as a new component of
 * the owning world object. Back slides out right and goes to the options screen or to returnMenu.
 * It is built either by the front end or standalone with a menu to return to, and in the
 * standalone case it removes itself when it leaves.
 */
#include "Game/UI/frontend/cHelpScreenStarter.h"

#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cHelpScreens.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cPadInput.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cHelpScreenStarter, cBaseMenu)
Z_REGISTER_CLASS(cHelpScreenStarter, nullptr);

using namespace menuElements;

namespace {

const char16_t* const kScene = u"HelpScreenStarter";
const char16_t* const kEntrance = u"EntranceAnimation";
const char16_t* const kNextAppearing = u"NextBtnAppearing";
const char16_t* const kNextButton = u"NextBtn";
const char16_t* const kCloseButton = u"close";

} // namespace

cHelpScreenStarter::cHelpScreenStarter(cFrontEnd* owner) : cBaseMenu(owner) {
    replaceHandler(this, &cHelpScreenStarter::onWorldInitialise);
    replaceHandler(this, &cHelpScreenStarter::onUpdate);
}

// In the standalone form, m_entranceStarted briefly holds enterFromLeft, until world initialise
// reads it to choose the slide side and then resets it.
cHelpScreenStarter::cHelpScreenStarter(cBaseMenu* returnTo, bool hideCloseButton, bool enterFromLeft)
    : cBaseMenu() {
    returnMenu = returnTo;
    m_hideClose = hideCloseButton;
    m_entranceStarted = enterFromLeft;
    replaceHandler(this, &cHelpScreenStarter::onWorldInitialise);
    replaceHandler(this, &cHelpScreenStarter::onUpdate);
}

cGlaControllerScene* cHelpScreenStarter::getEntrancePlayer() const { return player(m_entrance); }

cGlaControllerScene* cHelpScreenStarter::getNextAppearingPlayer() const { return player(m_nextAppearing); }

void cHelpScreenStarter::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        nextAppearingStarted = nextShown = false;
        makeScene(kScene);
        drawBackground = true;
        m_entrance = sceneElement(scene.get(), kEntrance);
        m_nextAppearing = sceneElement(scene.get(), kNextAppearing);
        m_nextButton = button(scene.get(), kNextButton);
        m_closeButton = button(scene.get(), kCloseButton);
        // The entrance starts, while Next stays hidden and disabled until stateEntrance reveals
        // it.
        playOnce(m_entrance, ENTRANCE_SPEED);
        setShown(m_nextAppearing, false);
        setEnabled(m_nextButton, false);
        moveTo(screenCentre());
    }
    eventWorldInitialise(event);
    stateMachine.setState(menuState(&cHelpScreenStarter::stateEntrance));
    // Exactly one slide direction is set, from the stored flag.
    slideInFromLeft = m_entranceStarted;
    slideInFromRight = !m_entranceStarted;
    if (m_entranceStarted)
        placeLeftOfHome();
    else
        placeRightOfHome();
    // Cleared so that the first visible update calls startEntrance.
    m_entranceStarted = false;
}

void cHelpScreenStarter::onUpdate(zEventUpdate*) {
    if (!isVisible()) {
        // Clearing the flag while hidden makes the entrance replay from the start each time the
        // screen becomes visible again.
        m_entranceStarted = false;
        return;
    }
    if (!m_entranceStarted)
        startEntrance();
    else if (m_hideClose)
        setEnabled(m_closeButton, false);
    // When the state machine reports false, the sub-scenes are not advanced that update.
    if (!updateStateMachine())
        return;
    if (scene)
        scene->advanceSubScenes();
}

void cHelpScreenStarter::startEntrance() {
    m_entranceStarted = true;
    nextAppearingStarted = nextShown = false;
    // Shown without a slide, it stands at home: where world initialisation
    // put it for a slide in is no longer in force.
    if (!slideInFromLeft && !slideInFromRight)
        moveTo(homePosition);
    playOnce(m_entrance, ENTRANCE_SPEED);
    setShown(m_nextAppearing, false);
    setEnabled(m_nextButton, false);
    if (m_hideClose)
        setEnabled(m_closeButton, false);
    stateMachine.setState(menuState(&cHelpScreenStarter::stateEntrance));
}

bool cHelpScreenStarter::isEntranceFarEnough() const {
    const cGlaControllerScene* entrance = player(m_entrance);
    // A missing or stopped entrance, or one without frames, counts as far enough, so Next can
    // still appear. For example, frame 59 plus fraction 0.5 of 100 frames gives 0.595, which is
    // compared with NEXT_APPEARS_AT.
    if (!entrance || !entrance->isPlaying())
        return true;
    const cGlaSceneState* state = entrance->getState();
    const int32_t frames = state ? state->frameCount : 0;
    if (frames <= 0)
        return true;
    return ((float)entrance->getFrame() + entrance->getFraction()) / (float)frames >= NEXT_APPEARS_AT;
}

int32_t cHelpScreenStarter::stateEntrance(int32_t phase, int32_t) {
    // Only ticks do work: the slide steps, a click speeds up the entrance, and then the two reveal
    // stages follow.
    if (phase != cStatePhase::TICK)
        return 0;
    stepSlide();
    speedUpOnClick(player(m_entrance), m_lastMouseButton, FAST_ENTRANCE_SPEED);
    if (!isEntranceFarEnough())
        return 0;
    if (!nextAppearingStarted) {
        // The entrance is held at its current frame while Next appears, and held again once Next
        // is shown.
        stopAtCurrentFrame(player(m_entrance));
        setShown(m_nextAppearing, true);
        playOnce(m_nextAppearing, ENTRANCE_SPEED);
        nextAppearingStarted = true;
    } else if (hasStopped(m_nextAppearing) && !nextShown) {
        stopAtCurrentFrame(player(m_entrance));
        setEnabled(m_nextButton, true);
        setShown(m_nextAppearing, false);
        nextShown = true;
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
    return 0;
}

void cHelpScreenStarter::onButton(const zString& action) {
    if (action == u"Next") {
        stateMachine.pushState(menuState(&cHelpScreenStarter::stateNext), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
    } else if (action == u"Back") {
        stateMachine.pushState(menuState(&cHelpScreenStarter::stateBack), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
    }
}

void cHelpScreenStarter::onGamepad() {
    // A gamepad press of A acts as Next; with no pad, nothing happens.
    if (pad && padInput::wasPressed(*pad, padInput::A))
        onButton(u"Next");
}

int32_t cHelpScreenStarter::stateNext(int32_t phase, int32_t) {
    cFrontEnd* front = cFrontEnd::of(*this);
    if (phase == cStatePhase::ENTER) {
        // The page indices are reset so the help pages start at the first page.
        helpPage = helpPreviousPage = 0;
        if (zWorld2Obj* owner = getWorldObj())
            owner->addComponent(front ? new cHelpScreens(front, m_hideClose) : new cHelpScreens(returnMenu, m_hideClose));
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        // Both animations are rewound so that a later showing starts them again.
        for (cGlaControllerScene* animation : {player(m_entrance), player(m_nextAppearing)})
            if (animation)
                animation->rewind();
        setVisible(false);
        // Only the standalone form removes itself; the front end's copy is just hidden.
        if (!front)
            removeFromWorldObject();
    }
    return 0;
}

int32_t cHelpScreenStarter::stateBack(int32_t phase, int32_t) {
    // Everything happens on entry.
    if (phase != cStatePhase::ENTER)
        return 0;
    stateMachine.setState(&cBaseMenu::stateRunning);
    if (cFrontEnd* front = cFrontEnd::of(*this)) {
        // With a front end, the switch happens only if an options screen exists, but this screen
        // is hidden either way.
        if (cBaseMenu* options = front->getScreen(cFrontEnd::SCREEN_OPTIONS))
            front->switchTo(*options, 0, true, false);
        setVisible(false);
    } else {
        // Standalone, the return menu slides in if there is one, and this menu removes itself in
        // both cases.
        if (returnMenu)
            slideInAndShow(*returnMenu, true, false);
        removeFromWorldObject();
    }
    return 0;
}
