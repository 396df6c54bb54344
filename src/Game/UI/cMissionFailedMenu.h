#pragma once
// The screen shown when a level is lost, on the HUD's scene set. The HUD
// builds it hidden and its level-failed state makes it visible; its scene
// and buttons come with the level-end screens.

#include "Game/UI/cBaseMenu.h"

class cMissionFailedMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cMissionFailedMenu)
public:
    explicit cMissionFailedMenu(cGlaSet* set);

    void onButton(const zString&) override {}
};
