#pragma once
// The level's ending as the HUD's states are to play it, for a HUD that does
// not yet: a component of the HUD object that, a moment after the level's
// ending event, brings the level-end menu for a won level (attached to the
// HUD and kept as its level-end menu) or shows the HUD's mission-failed menu
// with the game layer stopped, unless the HUD has done so itself by then.

#include "core/zComponent.h"

#include <cstdint>

class cEventGotEndingLevel;
class zEventUpdate;

class cLevelEndingStandIn : public zComponent {
    Z_DECLARE_CLASS(cLevelEndingStandIn)
public:
    // A little longer than the HUD's one second of a won level's coasting.
    static constexpr float WAIT_SECONDS = 1.5f;

    cLevelEndingStandIn();

private:
    enum class Ending : int32_t { NONE, WON, FAILED, SHOWN };

    void onGotEndingLevel(cEventGotEndingLevel* event);
    void onUpdate(zEventUpdate* event);
    void showEnding();

    Ending m_ending = Ending::NONE;
    float m_waited = 0.0f;
};
