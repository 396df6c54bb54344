#pragma once
// The drop-slot page of the upgrade screen, on the scene "DropSlotsScreen".
// So far the page shows its scene and takes part in the screen's tabs and
// parking; the loadout it edits comes with the drop-slot work.

#include "Game/UI/cShopPage.h"

class cEditDropSlotsMenu : public cShopPage {
    Z_DECLARE_CLASS(cEditDropSlotsMenu)
public:
    explicit cEditDropSlotsMenu(cBaseMenu* host);

    void onButton(const zString&) override {}

protected:
    void onParking() override {}
    void onUnparked() override {}

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
};
