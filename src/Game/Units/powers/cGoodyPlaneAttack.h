#pragma once
// The air-strike (item 5, "Lancaster" bombers) and supply-drop (item 6,
// "Dakota" transports) powers: from a second after the commit, one plane a
// second, three in all, start below the view fanned out across its width.
// Bombers fly a run up the screen; each transport heads for a free drop
// point in the view, and one that finds none is not launched but counts.
// The power goes at the first update after the last launch, at once when
// cancelled, and when the player tank is gone; planes fly on by themselves.

#include "Game/Units/powers/cPowerAttack.h"
#include "core/zString.h"

class zEventUpdate;
class zEventWorldInitialise;

class cGoodyPlaneAttack : public cPowerAttack {
    Z_DECLARE_CLASS(cGoodyPlaneAttack)
public:
    static constexpr int32_t PLANE_COUNT = 3;
    static constexpr float LAUNCH_INTERVAL = 1.0f;
    // The start lies this many camera half heights below the view's centre.
    static constexpr float START_DEPTH = 3.0f;
    static const char16_t* const BOMBER_MODEL;
    static const char16_t* const TRANSPORT_MODEL;

    // Kind 5 or 6; another kind has no plane model.
    explicit cGoodyPlaneAttack(int32_t kind);

    void activateAt(const zVec2f&) override {}

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    zVec2f startPoint;
    zString planeModel;
    bool isSupply = false;

private:
    void launch(int32_t plane);

    zWeakRefT<zWorld2Obj> m_lastPlane;
    int32_t m_planesLaunched = 0;
    int32_t m_planeCount = PLANE_COUNT;
    zVec2f m_launchPoint;
    float m_launchTimer = LAUNCH_INTERVAL;
    float m_launchInterval = LAUNCH_INTERVAL;

    zVec2f m_flightDirection{0.0f, -1.0f};
};
