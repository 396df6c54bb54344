// The menu's inherited states and the fade and slide steps they run.

#include "Game/UI/menu/cBaseMenu.h"

#include "Game/UI/menu/cMenuHooks.h"
#include "Game/UI/menu/cMenuScreenHost.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "gla/cGlaControllerScene.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <cmath>

// Only ticks act; enter and leave answer 0.
int32_t cBaseMenu::stateRunning(int32_t phase, int32_t) {
    if (phase != cStatePhase::TICK)
        return 0;
    // stepFadeIn passes once the menu is visible, even while it is fading. Input and buttons then
    // wait only for the slide to reach home and for `active`.
    if (!stepFadeIn() || !stepSlide() || !active)
        return 0;
    if (scene) {
        scene->updateInput();
        // While the menu fades in its scene holds the first frame.
        if (alpha == OPAQUE_ALPHA)
            scene->advance();
    }
    if (hasPad)
        onGamepad();
    handleActions();
    return 0;
}

int32_t cBaseMenu::stateForward(int32_t phase, int32_t argument) {
    return onNotify(phase, argument);
}

int32_t cBaseMenu::statePop(int32_t phase, int32_t) {
    // The first tick returns to the stacked state.
    if (phase == cStatePhase::TICK)
        popMachine();
    return 0;
}

int32_t cBaseMenu::stateSlideOut(int32_t phase, int32_t argument) {
    if (phase == cStatePhase::ENTER) {
        // Any other argument keeps the flags already set.
        if (argument == SLIDE_OUT_RIGHT) {
            slideOutRight = true;
            slideOutLeft = false;
        } else if (argument == SLIDE_OUT_LEFT) {
            slideOutLeft = true;
            slideOutRight = false;
        }
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    const zVec2f offset = getOffset();
    if (slideOutLeft) {
        moveTo(zVec2f(offset.x - SLIDE_OUT_STEP, offset.y));
    } else if (slideOutRight) {
        moveTo(zVec2f(offset.x + SLIDE_OUT_STEP, offset.y));
    } else {
        // With neither side set, the state pops at once.
        popMachine();
        return 0;
    }
    // Keeps sliding until the menu is a full width from home: 800 wide at 100 per tick is 8 ticks.
    if (std::fabs(homePosition.x - getOffset().x) < getScreenWidth())
        return 0;
    if (nextScreen != NO_SCREEN && frontEnd) {
        hideSubMenus();
        // The menu returns home and the next screen is shown; the flags are cleared below, so the
        // next tick reaches the pop.
        moveTo(homePosition);
        // The next screen comes in from the side this one left by.
        frontEnd->showScreen(nextScreen, slideOutRight, slideOutLeft, 0);
        nextScreen = NO_SCREEN;
    }
    slideOutLeft = slideOutRight = false;
    return 0;
}

int32_t cBaseMenu::stateLoading(int32_t phase, int32_t argument) {
    switch (phase) {
    case cStatePhase::ENTER: {
        zWorld2Obj* owner = getWorldObj();
        // A loading screen is added only when the menu has a world object.
        if (cBaseMenu* loading = owner ? menuHooks::createLoadingScreen(argument == LOADING_WITH_OBJECTIVES) : nullptr) {
            owner->addComponent(loading);
            loading->setVisible(true);
        }
        tickCount = 0;
        break;
    }
    case cStatePhase::TICK:
        setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
        // Pops after LOADING_TICKS ticks; the leave phase then hides this menu.
        if (++tickCount >= LOADING_TICKS)
            popMachine();
        break;
    case cStatePhase::LEAVE:
        setVisible(false);
        break;
    default:
        break;
    }
    return 0;
}

bool cBaseMenu::stepFadeIn() {
    if (!isVisible())
        return false;
    if (alpha < OPAQUE_ALPHA) {
        // Clamped: at 240 with a step of 20, alpha goes to 255, not 260.
        alpha = std::min(OPAQUE_ALPHA, alpha + fadeInStep);
        setColour(zRGBA(255, 255, 255, (uint8_t)alpha));
    }
    return true;
}

bool cBaseMenu::stepSlide() {
    if (!isVisible())
        return false;
    const zVec2f from = getOffset();
    // Arrival is decided by x alone.
    if (from.x == homePosition.x)
        return true;
    const zVec2f towards(homePosition.x - from.x, homePosition.y - from.y);
    const float length = towards.length();
    const float stride = SLIDE_IN_STEP * getScreenWidth();
    // A stride is a tenth of the width along the unit direction; from 800 px right of home on an
    // 800-wide screen it takes ten 80 px steps. The length is never zero here because x differs.
    const zVec2f to(from.x + towards.x / length * stride, from.y + towards.y / length * stride);
    moveTo(to);
    // Steps of a tenth of the width add up to the width only to within their
    // rounding: what falls short by less than a hair has arrived as well.
    const bool passedGoingRight = homePosition.x > from.x && to.x >= homePosition.x - SLIDE_ARRIVAL_TOLERANCE;
    const bool passedGoingLeft = homePosition.x < from.x && to.x <= homePosition.x + SLIDE_ARRIVAL_TOLERANCE;
    // Not yet home: returns false, which keeps stateRunning from reading input.
    if (!passedGoingRight && !passedGoingLeft)
        return false;
    // Snaps exactly to home so that rounding leaves no drift.
    moveTo(homePosition);
    slideInFromLeft = slideInFromRight = false;
    return true;
}

void cBaseMenu::placeLeftOfHome() {
    moveTo(zVec2f(homePosition.x - getScreenWidth(), homePosition.y));
}

void cBaseMenu::placeRightOfHome() {
    moveTo(zVec2f(homePosition.x + getScreenWidth(), homePosition.y));
}
