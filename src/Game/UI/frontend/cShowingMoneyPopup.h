#pragma once
// The popup that the main menu opens once when money waits to be announced:
// the scene "GotSomeMoneyPopup" over the greyed main menu, closed by its
// button "button" (action "Close"). The main menu's world object holds it
// until it closes.

#include "Game/UI/menu/cSubMenu.h"

class cMainMenu;

class cShowingMoneyPopup : public cSubMenu {
    Z_DECLARE_CLASS(cShowingMoneyPopup)
public:
    explicit cShowingMoneyPopup(cMainMenu* parent);

    void onButton(const zString& action) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
