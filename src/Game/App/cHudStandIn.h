#pragma once
// The HUD's part in a level's start and end, until the HUD itself exists:
// the briefing (the objective loading screen, which lets the game layer run
// on Play) and the level's ending event, which brings the level-end menu for
// a won level and the mission-failed menu (the game layer stopped) for a
// lost one. The flow puts it in the "HUD" layer.

#include "world2D/zWorld2Obj.h"

class cEventGotEndingLevel;

class cHudStandIn : public zWorld2Obj {
    Z_DECLARE_CLASS(cHudStandIn)
public:
    cHudStandIn();

private:
    void onGotEndingLevel(cEventGotEndingLevel* event);

    bool m_ended = false;
};
