#pragma once
// The options screen's information pages on the front-end set: the reset
// page (two lines of text on how to start afresh; its "Reset" action does
// nothing, so its scene offers no button for it), the
// credits (red and grey lines of text) and the legal page (four lines and
// three buttons that open the publisher's documents in the web browser).
// Each is made hidden by the options screen, lies at its offset and slides
// with it; the options screen's world object holds them.

#include "Game/UI/menu/cSubMenu.h"

class cOptionsMenu;

class cResetMenu : public cSubMenu {
    Z_DECLARE_CLASS(cResetMenu)
public:
    static constexpr int32_t SORT_LAYER = -2;

    explicit cResetMenu(cOptionsMenu* parent);

    void render(zGfx2D* gfx) override;
    // "Reset" changes nothing.
    void onButton(const zString& action) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};

class cCreditsMenu : public cSubMenu {
    Z_DECLARE_CLASS(cCreditsMenu)
public:
    static constexpr int32_t SORT_LAYER = -2;
    // "RedTB1" to "RedTB8" and "GreyTB1" to "GreyTB17".
    static constexpr int32_t RED_LINES = 8;
    static constexpr int32_t GREY_LINES = 17;
    static constexpr float RED_TEXT_SCALE = 0.375f;
    static constexpr float GREY_TEXT_SCALE = 0.75f;

    explicit cCreditsMenu(cOptionsMenu* parent);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
};

class cEULAMenu : public cSubMenu {
    Z_DECLARE_CLASS(cEULAMenu)
public:
    static constexpr int32_t SORT_LAYER = -2;

    explicit cEULAMenu(cOptionsMenu* parent);

    void render(zGfx2D* gfx) override;
    // "EULA", "Private" and "Terms" open the licence, privacy and terms
    // addresses; each button is offered only while its address is set.
    void onButton(const zString& action) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
};
