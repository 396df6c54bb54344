#pragma once
// The tutorial card of the HUD: a title and a text from the tuning record
// on the scene "TutorialScreen" of the HUD set. The HUD sets the page and
// shows the card; it is hidden until then.

#include "core/zString.h"
#include "world2D/zRenderable2.h"

class zFont;

class cTutorialPopup : public zRenderable2 {
    Z_DECLARE_CLASS(cTutorialPopup)
public:
    explicit cTutorialPopup(zFont* textFont);

    void setPage(const zString& pageTitle, const zString& pageText);
    void show();

    void render(zGfx2D*) override {}

    zString title;
    zString text;
    zFont* font; // not owned
};
