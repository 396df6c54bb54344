#pragma once
// The level select (front-end screen 2): the player picks the level and the
// difficulty before play. Here it shows its scene; the strip of levels, the
// results and its buttons come with the level-select work.

#include "Game/UI/cBaseMenu.h"

class cFrontEnd;

class cLevelSelectMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cLevelSelectMenu)
public:
    explicit cLevelSelectMenu(cFrontEnd* owner);

    void onButton(const zString& action) override;


private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
