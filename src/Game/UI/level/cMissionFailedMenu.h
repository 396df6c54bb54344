#pragma once
// The screen of a lost level, on the scene "MissionFailedScreen" of the set
// it is given (the HUD's). It starts hidden; the HUD shows it when the level
// fails, with the title of the level played once its panel has come in. "restart" plays the level again and "mainMenu" returns to the front
// end, each after the loading screen has shown; the player stats stay as
// they are. The HUD object holds it as a component.

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/level/cLevelTitleLine.h"

class cMissionFailedMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cMissionFailedMenu)
public:
    static constexpr float INTRO_SPEED = 0.5f;

    explicit cMissionFailedMenu(cGlaSet* set);

    void render(zGfx2D* gfx) override;

    // "restart" and "mainMenu", compared exactly.
    void onButton(const zString& action) override;

    // Entered once the loading screen has shown: each posts its flow event.
    int32_t stateRestart(int32_t phase, int32_t argument);
    int32_t stateGoMainMenu(int32_t phase, int32_t argument);

    cLevelTitleLine levelTitle;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
