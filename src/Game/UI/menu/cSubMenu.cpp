/*
 * A menu opened over a parent menu. On entering, it puts the parent into its forwarding state; on
 * closing, it pushes stateClose and pops into it, then hands control back by popping the parent's
 * state and removing itself from its world object. Parents can be greyed along the sub-menu chain,
 * and a page kept attached switches its sort layer and buttons with setActive.
 */
#include "Game/UI/menu/cSubMenu.h"

#include "core/zLog.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerScene.h"

Z_DEFINE_CLASS(cSubMenu, cBaseMenu)

const zRGBA cSubMenu::DIMMED_COLOUR(150, 150, 150, 255);

cSubMenu::cSubMenu(cBaseMenu* parent, cGlaSet* set) : cBaseMenu(set) { construct(parent); }

cSubMenu::cSubMenu(cBaseMenu* parent) { construct(parent); }

// Shared by both constructors. baseLayer is taken here, before any setActive, so the layer can
// always return to it.
void cSubMenu::construct(cBaseMenu* parentMenu) {
    Z_ASSERT(parentMenu, u"a sub menu needs a parent");
    parent = parentMenu;
    dimParent = false;
    baseLayer = getSortLayer();
    replaceHandler(this, &cSubMenu::eventWorldInitialise);
}

void cSubMenu::eventWorldInitialise(zEventWorldInitialise* event) {
    // The offset relative to the parent is taken after the base handler has run and the menu has
    // its place.
    cBaseMenu::eventWorldInitialise(event);
    if (dimParent)
        dimParents(true);
    if (parent)
        parentOffset = zVec2f(getOffset().x - parent->getOffset().x, getOffset().y - parent->getOffset().y);
}

// The fade steps on both ENTER and TICK; the argument is not used.
int32_t cSubMenu::onNotify(int32_t phase, int32_t) {
    switch (phase) {
    case cStatePhase::ENTER:
        if (parent)
            parent->pushStateAndForward();
        stepFadeIn();
        break;
    case cStatePhase::LEAVE:
        onSubMenuClosed();
        break;
    case cStatePhase::TICK:
        stepFadeIn();
        break;
    default:
        break;
    }
    return 0;
}

// With an empty stack the whole machine is popped; otherwise only this menu's top state is popped
// and the parent is asked to pop as well.
int32_t cSubMenu::popState() {
    if (stateMachine.getStackDepth() == 0)
        return popMachine();
    stateMachine.popState();
    return parent ? parent->popState() : 0;
}

void cSubMenu::close() {
    stateMachine.pushState(menuState(&cSubMenu::stateClose), 0);
    stateMachine.setState(&cBaseMenu::statePop);
}

int32_t cSubMenu::stateClose(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // Pending at once, so the same update leaves this state again.
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        if (dimParent)
            dimParents(false);
        // The parent reads this menu through its weak reference first.
        if (parent)
            parent->popState();
        removeFromWorldObject();
    }
    return 0;
}

void cSubMenu::followParent() {
    if (parent && getOffset() != parent->getOffset())
        moveTo(parent->getOffset());
}

// Each ancestor is greyed or restored in turn; the walk goes on only through sub menus, so the
// first ancestor that is not a sub menu is the last one changed.
void cSubMenu::dimParents(bool dim) {
    for (cBaseMenu* menu = parent; menu;) {
        menu->dimmed = dim;
        menu->setColour(dim ? DIMMED_COLOUR : zRGBA(255, 255, 255, 255));
        if (!menu->isKindOf(cSubMenu::getStaticClass()))
            break;
        menu = static_cast<cSubMenu*>(menu)->parent;
    }
}

// Only controllers that are buttons are switched; other controllers keep their own state.
void cSubMenu::setActive(bool value) {
    if (value == active)
        return;
    // One layer lower puts an active page in front of the inactive pages, which stay on baseLayer.
    setSortLayer(value ? baseLayer - 1 : baseLayer);
    if (scene)
        for (const auto& controller : scene->getControllers())
            if (controller->isKindOf(cGlaControllerButton::getStaticClass()))
                static_cast<cGlaControllerButton*>(controller.get())->setEnabled(value);
    active = value;
}
