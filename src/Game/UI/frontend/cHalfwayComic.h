#pragma once
// Front-end screen 8: the comic page shown halfway through the levels, on
// the scene "HalfwayComic"; its Next leads to the upgrade screen. The front
// end owns it and marks the comic seen when it shows it.

#include "Game/UI/menu/cBaseMenu.h"

class cFrontEnd;

class cHalfwayComic : public cBaseMenu {
    Z_DECLARE_CLASS(cHalfwayComic)
public:
    explicit cHalfwayComic(cFrontEnd* owner);

    void onButton(const zString& action) override;

    // The player stats' halfway-comic-seen flag := true.
    static void markSeen();

    int32_t stateToUpgrades(int32_t phase, int32_t argument);

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
