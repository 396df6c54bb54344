#pragma once
// The screen shown when the player's tank has been destroyed, on the HUD's
// scene set. The HUD builds it hidden with its other menus; showing it on
// the tank's destruction, and its buttons, come with the respawn screen.

#include "Game/UI/cBaseMenu.h"

class cRespawnMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cRespawnMenu)
public:
    explicit cRespawnMenu(cGlaSet* set);

    void onButton(const zString&) override {}
};
