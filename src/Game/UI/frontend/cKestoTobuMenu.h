#pragma once
// The maker's links screen (front-end screen 7) on the scene "KestoTobu": a
// title and two buttons that open the game's web site and the maker's page
// for the device family in the web browser, each offered only while its
// address is set; Back slides the screen out to the right and brings the
// main menu in from the left. The front end owns it.

#include "Game/UI/menu/cBaseMenu.h"

class cFrontEnd;

class cKestoTobuMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cKestoTobuMenu)
public:
    static constexpr int32_t SORT_LAYER = -2;

    explicit cKestoTobuMenu(cFrontEnd* owner);

    void onButton(const zString& action) override;

    int32_t stateLinksBack(int32_t phase, int32_t argument);

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
};
