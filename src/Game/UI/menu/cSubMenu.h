#pragma once
// A menu opened over another one, its parent: a popup, a confirmation box or
// a page of a bigger screen. The parent waits in stateForward while it is
// open and resumes, told through onSubMenuClosed, when it closes; on the way
// the parents may be greyed out. Pages that stay attached are switched on
// and off with setActive. The parent outlives it; it takes itself off its
// world object when it closes.

#include "Game/UI/menu/cBaseMenu.h"

class cSubMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cSubMenu)
public:
    // The colour of dimmed parents.
    static const zRGBA DIMMED_COLOUR;

    // The parent is never none.
    cSubMenu(cBaseMenu* parent, cGlaSet* set);
    // On the front end's set.
    explicit cSubMenu(cBaseMenu* parent);

    // A plain sub menu ignores its buttons.
    void onButton(const zString&) override {}
    // Entering stateForward keeps the parent forwarding too.
    int32_t onNotify(int32_t phase, int32_t argument) override;
    // Returns to the top of the stack, then lets the parent return too.
    int32_t popState() override;

    // Active pages lie one layer in front and take input; only a change acts.
    void setActive(bool active);
    // Takes the parent's offset when it differs, so a page slides with the
    // screen it lies on.
    void followParent();
    // Greys (or restores) the parent and every sub-menu ancestor above it.
    void dimParents(bool dim);
    // Entered through statePop; leaving it hands control back to the parent.
    int32_t stateClose(int32_t phase, int32_t argument);

    void eventWorldInitialise(zEventWorldInitialise* event);

    // The offset relative to the parent's, taken at world initialisation.
    zVec2f parentOffset;
    // The sort layer at construction.
    int32_t baseLayer = 0;
    cBaseMenu* parent; // not owned
    bool dimParent = false;

protected:
    // Closes on the next update.
    void close();

private:
    void construct(cBaseMenu* parentMenu);
};
