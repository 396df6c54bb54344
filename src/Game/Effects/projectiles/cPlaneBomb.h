#pragma once
// A bomb from a plane's bomb bay: it drops from 40 units at 40 per second,
// drifting along the plane's heading, its shadow pushed out by how far it
// was released from the plane; landing makes the plane-bomb explosion of
// its side and level, and the bomb goes on the next update. The bomb bay
// gives it its team and the plane as owner, places and adds it.

#include "Game/Base/objects/cDepthObject.h"

class zEventWorldInitialise;

class cPlaneBomb : public cDepthObject {
    Z_DECLARE_CLASS(cPlaneBomb)
public:
    static constexpr int32_t SPRITE_SORT_LAYER = 5;
    static constexpr float START_HEIGHT = 40.0f;
    static constexpr float START_SPEED = -40.0f;
    static constexpr float MIN_SCALE = 0.0125f;
    // The shadow factor is this less the release offset from the plane times SHADOW_FACTOR_PER_OFFSET.
    static constexpr float SHADOW_FACTOR = 0.0045f;
    static constexpr float SHADOW_FACTOR_PER_OFFSET = 0.00025f;

    cPlaneBomb(uint32_t level, float driftX, float driftY);

    void onLanded() override;
    void onWorldInitialisePlaneBomb(zEventWorldInitialise* event);
    void onUpdatePlaneBomb(zEventUpdate* event) { cDepthObject::onUpdate(event); }

    int32_t weaponLevel;
};
