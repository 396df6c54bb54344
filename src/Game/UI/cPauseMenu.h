#pragma once
// The in-game pause screen. The HUD's paused state refreshes and shows it,
// stops and hides the game layer, and resumes play once the menu reports
// that it closed. So far the menu closes on Escape: it lets the game layer
// run and show again, hides itself and sets `closed`. Its map, objective
// list and buttons come with the pause screen.

#include "Game/UI/cBaseMenu.h"

class cPauseMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cPauseMenu)
public:
    cPauseMenu();

    void onButton(const zString&) override {}
    // The objective lines shown; the HUD calls it each time it pauses.
    void refreshObjectives() {}

    // Set when the menu closed; the HUD resumes play when it sees it.
    bool closed = false;
    // Clicks, the pad and Escape are ignored in the next visible update.
    bool skipInput = false;

private:
    void onUpdate(zEventUpdate* event);
    void close();
};
