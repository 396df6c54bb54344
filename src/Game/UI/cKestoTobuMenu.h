#pragma once
// The maker's links page (front-end screen 7). Here it shows its scene; the
// links and the way back come with the credits and links work.

#include "Game/UI/cBaseMenu.h"

class cFrontEnd;

class cKestoTobuMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cKestoTobuMenu)
public:
    static constexpr int32_t SORT_LAYER = -2;

    explicit cKestoTobuMenu(cFrontEnd* owner);

    void onButton(const zString& action) override;


private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
