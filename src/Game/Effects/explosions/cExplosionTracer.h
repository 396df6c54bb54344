#pragma once
// A short burning streak flung out of an explosion: it flies off fast,
// slows and curls by a fixed small turn per update, and its trail fades
// from full alpha to nothing over about a third of a second, when it
// deletes itself. The explosion places it and adds it to its layer.

#include "Game/Base/objects/cVorlashObject.h"

class zEventUpdate;
class zTracerSprite;

class cExplosionTracer : public cVorlashObject {
    Z_DECLARE_CLASS(cExplosionTracer)
public:
    static constexpr float SPEED = 30.0f;
    // Velocity kept per update.
    static constexpr float SLOWING = 0.9f;
    // The spin is drawn within plus or minus this (5 degrees).
    static constexpr float MAX_SPIN = 0.0873f;
    // Life gained per second; the tracer ends at 1.
    static constexpr float AGEING = 3.0f;
    static constexpr float TRAIL_WIDTH = 0.1f;
    static constexpr float TRAIL_LENGTH = 1.0f;

    explicit cExplosionTracer(const zVec2f& direction);

    void onUpdate(zEventUpdate* event);

    const zVec2f& getVelocity() const { return m_velocity; }
    float getLife() const { return m_life; }
    float getSpin() const { return m_spin; }
    zTracerSprite* getTrail() const { return m_trail; }

private:
    zVec2f m_velocity;
    zTracerSprite* m_trail;
    float m_life = 0.0f;
    float m_spin;
};
