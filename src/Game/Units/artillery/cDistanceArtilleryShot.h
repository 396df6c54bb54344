#pragma once
// The mark on the ground where a long-range shell is about to land: a red
// ring that fades in and closes onto the point while a disc grows under it.
// When the flight time is up it becomes an artillery explosion on the enemy
// side and goes on the next update. The watchtowers and the shooting zones
// place the marks and add them to the layer.

#include "Game/Base/objects/cVorlashObject.h"

class zEventUpdate;
class zEventWorldInitialise;
class zRenderableSprite;

class cDistanceArtilleryShot : public cVorlashObject {
    Z_DECLARE_CLASS(cDistanceArtilleryShot)
public:
    static constexpr int32_t SORT_LAYER = 54;
    static constexpr int32_t ADDITIVE_BLEND = 2;
    // The ring fades in over this share of the flight.
    static constexpr float FADE_IN_SHARE = 0.3f;
    static constexpr uint8_t RING_ALPHA = 128;
    // The ring starts at this many times the disc's final size.
    static constexpr float RING_START_FACTOR = 3.0f;

    explicit cDistanceArtilleryShot(float flightTime);

    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);

    zRenderableSprite* getDisc() const { return m_disc; }
    zRenderableSprite* getRing() const { return m_ring; }

    float flightTime;
    float elapsed = 0.0f;
    bool exploded = false;
    // The disc's width over the ring's; 1 without the ring's picture.
    float sizeRatio = 1.0f;

private:
    void explode();

    zRenderableSprite* m_disc;
    zRenderableSprite* m_ring;

    float m_startSize = 0.0f;
    float m_endSize = 1.0f;
};
