#pragma once
// The options screen (front-end screen 6). Here it shows its scene; the
// pages and tabs come with the options work.

#include "Game/UI/cBaseMenu.h"

class cFrontEnd;

class cOptionsMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cOptionsMenu)
public:
    explicit cOptionsMenu(cFrontEnd* owner);

    void onButton(const zString& action) override;


private:
    void onWorldInitialise(zEventWorldInitialise* event);
};
