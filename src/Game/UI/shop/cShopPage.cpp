/*
 * Runs a shop page's parking cycle on its menu state machine and draws it. Parking enters
 * stateParking through the pop state, stores the page through onParking, and settles hidden in
 * stateParked with stateRunning beneath. The first update that finds the page visible again pops
 * back to running, and leaving stateParked rebuilds the page through onUnparked.
 */
#include "Game/UI/shop/cShopPage.h"

#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"

Z_DEFINE_ABSTRACT_CLASS(cShopPage, cSubMenu)

cShopPage::cShopPage(cBaseMenu* host) : cSubMenu(host) {
    active = false;
    baseLayer = getSortLayer();
}

void cShopPage::park() {
    stateMachine.pushState(menuState(&cShopPage::stateParking), 0);
    stateMachine.setState(&cBaseMenu::statePop);
}

void cShopPage::placeAt(const zVec2f& at) {
    homePosition = at;
    if (at != getOffset())
        moveTo(at);
}

void cShopPage::followHost() {
    if (parent)
        placeAt(zVec2f(parent->getOffset().x + parentOffset.x, parent->getOffset().y + parentOffset.y));
}

void cShopPage::render(zGfx2D* gfx) {
    followHost();
    cSubMenu::render(gfx);
    // The font and blend mode are saved here and set back after popState, whatever drawPage
    // changed.
    zFont* const previousFont = gfx->getFont();
    const int32_t previousBlend = gfx->getBlendMode();
    gfx->pushState();
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->translate(getOffset().x, getOffset().y);
    gfx->layer = getSortLayer();
    const zRGBA base = zRGBA::modulate(getColour(), zRGBA(255, 255, 255, (uint8_t)alpha));
    gfx->colour = base;
    drawPage(gfx, base);
    gfx->popState();
    gfx->setBlendMode(previousBlend);
    gfx->setFont(previousFont);
}

int32_t cShopPage::stateParking(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        onParking();
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(menuState(&cShopPage::stateParked));
    } else if (phase == cStatePhase::LEAVE) {
        setVisible(false);
    }
    return 0;
}

int32_t cShopPage::stateParked(int32_t phase, int32_t) {
    if (phase == cStatePhase::LEAVE) {
        onUnparked();
    } else if (phase == cStatePhase::TICK && isVisible()) {
        // Only the page's own stack: the host holds nothing to return to here.
        popMachine();
    }
    return 0;
}
