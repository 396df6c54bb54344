#pragma once
// A page of the upgrade screen: a sub menu on the front end's set that lies
// on its host's scene, follows the host while it slides, takes input only
// while the host's tab makes it active, and parks when the shop is left for
// the main menu: it hides itself and rebuilds its contents from the player
// stats when the host shows it again.

#include "Game/UI/menu/cSubMenu.h"

class cShopPage : public cSubMenu {
    Z_DECLARE_CLASS(cShopPage)
public:
    // Inactive until the host's tab state activates it.
    explicit cShopPage(cBaseMenu* host);

    // Parks from the next update on.
    void park();
    // Moves the page (and its scene's input origin) and makes that its home,
    // so that its own slide step leaves it there.
    void placeAt(const zVec2f& at);
    // The page's offset := the host's offset plus parentOffset.
    void followHost();
    // Follows the host, draws the menu, then the page's own drawing with
    // alpha blending; the font and blend mode are left as they were.
    void render(zGfx2D* gfx) override;

    int32_t stateParking(int32_t phase, int32_t argument);
    int32_t stateParked(int32_t phase, int32_t argument);

protected:
    // On entering the parking state: what the page keeps goes to the stats.
    virtual void onParking() = 0;
    // On leaving the parked state: the page rebuilds from the stats.
    virtual void onUnparked() = 0;
    // The page's own drawing, moved to the page's offset, at its sort layer,
    // in the base colour (the menu's colour at its fade).
    virtual void drawPage(zGfx2D* gfx, const zRGBA& base) = 0;
};
