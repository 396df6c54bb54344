#pragma once
// The upgrade screen (front-end screens 3 and 4): the shop between levels,
// opened on its upgrades page or its drop-slot page. Here it shows its scene
// and keeps the page to open; the pages and buttons come with the shop work.

#include "Game/UI/cBaseMenu.h"

class cFrontEnd;

class cEditMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cEditMenu)
public:
    // The page that takes input.
    enum Tab : int32_t { TAB_UPGRADES = 0, TAB_DROP_SLOTS = 1 };
    // The shared background lies this many layers behind the screen.
    static constexpr int32_t BACKGROUND_LAYERS_BEHIND = 100;

    explicit cEditMenu(cFrontEnd* owner);

    void onButton(const zString& action) override;

    int32_t currentTab = TAB_UPGRADES;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
