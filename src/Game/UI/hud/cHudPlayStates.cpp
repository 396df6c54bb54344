// The HUD's per-update entry and its play states: keyboard and mouse, pad,
// and a power dragged from the slot bar. The states read the devices through
// the input part and hand powers to the power part.

#include "Game/UI/hud/cHud.h"

#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/menu/cPadInput.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/zEventUpdate.h"

void cHud::onInputUpdate(zEventInputUpdate* event) {
    // The step length is stored before the states run.
    m_timeStep = event->timeStep;
    resumeRunClock();
    // The tank is found before the device switch and the states, so all of them see this step's
    // tank.
    findPlayerTank();
    switchPlayDevice();
    states.update();
    // Announcements are served after the states, so a card shown this step holds fire from the
    // next step on.
    m_announcements.serveQueues(event->timeStep);
}

void cHud::switchPlayDevice() {
    const StateMachine::State current = states.getCurrentState();
    // Both checks read the state from before either switch, so at most one switch happens per
    // step.
    if (current == &cHud::statePlayingMouse && m_input.padWantsPlay()) {
        m_input.enablePad();
        setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
        states.setState(&cHud::statePlayingPad);
    }
    if (current == &cHud::statePlayingPad && m_input.pointerWantsPlay()) {
        setMouseCursorMode(cMouseRenderable::MODE_POINTER);
        states.setState(&cHud::statePlayingMouse);
    }
}

bool cHud::cardShown() const { return tutorialPopup && tutorialPopup->isVisible(); }

bool cHud::pauseRequested() {
    // Pause needs a tank. The current play state is pushed so that it can be restored afterwards.
    if (!m_input.pausePressed() || !playerTank.get())
        return false;
    states.pushCurrentState();
    states.setState(&cHud::statePaused);
    return true;
}

int32_t cHud::statePlayingMouse(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        slotBar->showButtonHints = false;
        // A press already held on entering never fires.
        m_input.forgetFirePress();
    }
    // ENTER and LEAVE do nothing more. A pause, a pointer taken by the status cluster, or no tank
    // in play ends the step.
    if (phase != cStatePhase::TICK || pauseRequested() || statusCluster->handlePointer() || !tankInPlay())
        return 0;
    const zVec2f mouse = m_input.mousePoint();
    slotBar->hitTest(mouse);
    const zVec2f drive = m_input.keyboardDrive();
    // A new left press over the slot bar starts a drag instead of firing. The play state is pushed
    // so that the drag can pop back to it.
    if (m_input.keyPressed(keyCode::MOUSE_LEFT) && slotBar->isPointerInside()) {
        states.pushCurrentState();
        states.setState(&cHud::stateDragPower);
        return 0;
    }
    // A press made while a card is up is marked as not in play, so it never fires, even after the
    // card goes.
    const bool fire = m_input.mouseFireHeld(!cardShown());
    // The mouse aims at the world point under the pointer, with no aim assist.
    m_input.applyTankInput(drive, screenToWorld(mouse) - m_input.aimOrigin(), fire, false);
    cPlayerTank* player = playerTankInPlay();
    if (player && (m_input.keyPressed(keyCode::Q) || m_input.keyPressed(keyCode::MOUSE_RIGHT)))
        player->switchWeapon(slotBar->nextGunPower(player->gunIndex));
    return 0;
}

int32_t cHud::stateDragPower(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    // Losing the tank mid-drag returns to the pushed play state.
    if (!tankInPlay()) {
        states.popState();
        return 0;
    }
    const zVec2f point = m_input.mousePoint();
    const zVec2f world = screenToWorld(point);
    slotBar->hitTest(point);
    // When dragPower reports the drag over, the state pops, but the tank still gets this step's
    // aim below.
    if (!m_powers.dragPower(zVec2i((int32_t)point.x, (int32_t)point.y), m_input.keyDown(keyCode::MOUSE_LEFT)))
        states.popState();
    // During a drag the tank stops driving but keeps its gun on the pointer without firing.
    m_input.applyTankInput(zVec2f(), world - m_input.aimOrigin(), false, false);
    return 0;
}

int32_t cHud::statePlayingPad(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        slotBar->showButtonHints = true;
        m_powers.hideReticule(false);
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        m_powers.cancelPadAim();
        return 0;
    }
    // The cursor is hidden on every tick, not only on entry.
    setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
    if (pauseRequested())
        return 0;
    cPlacedPower* pending = m_powers.pendingPower();
    if (!pending) {
        m_powers.hideReticule(true);
        m_powers.usePadSlotButtons();
        // While a card is up the gun holds its fire.
        const bool fire = !cardShown() && (m_input.padValue(padInput::RIGHT_SHOULDER) != 0.0f ||
                                           m_input.padValue(padInput::RIGHT_TRIGGER) > 0.0f);
        m_input.applyTankInput(m_input.leftStick(), m_input.rightStick(), fire, true);
        return 0;
    }
    // An instant power goes off at the reticule at once. Any other power is aimed with the right
    // stick while the left stick still drives.
    if (pending->isInstant()) {
        m_powers.startInstantPadPower(*pending);
        return 0;
    }
    m_powers.aimPendingPadPower(*pending);
    m_input.applyTankInput(m_input.leftStick(), zVec2f(), false, true);
    return 0;
}
