#pragma once
// The mission-complete screen on the HUD set's "MissionCompleteScreen". The
// HUD adds it to its object, visible, when a level has been won; the HUD
// rests in its objectives intro while it exists. The settling of the run,
// the results and the buttons come with the level-end screens.

#include "Game/UI/cBaseMenu.h"

class cLevelEndMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cLevelEndMenu)
public:
    static const char16_t* const SCENE;

    cLevelEndMenu();

    void onButton(const zString&) override {}

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
