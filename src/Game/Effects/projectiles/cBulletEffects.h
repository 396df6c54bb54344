#pragma once
// What bullets leave where they strike: a ricochet spark that flies off a
// hard surface (cBulletHit), a small spinning puff where a bullet meets its
// own side (cBulletPuff) and the burst of dust, sparks, a bullet hole and a
// plume where a plane's bullet strikes the ground (cBulletHittingGround).
// They deal no damage and have no body; the creator places them and adds
// them to its layer, and they delete themselves.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"

class zEventUpdate;
class zEventWorldInitialise;
class zRenderableParticleSystem;
class zRenderableSprite;
class zSprite;
class zTracerSprite;

class cBulletHit : public cVorlashObject {
    Z_DECLARE_CLASS(cBulletHit)
public:
    static constexpr float SPEED = 40.0f;
    // Velocity kept per update.
    static constexpr float SLOWING = 0.8f;
    // Age gained per second; the spark ends at 1 (0.25 s).
    static constexpr float AGEING = 4.0f;
    static constexpr float THICK_WIDTH = 0.1f;
    static constexpr float THIN_WIDTH = 0.05f;
    static constexpr float TRAIL_LENGTH = 1.0f;

    cBulletHit(const zVec2f& direction, bool thick);

    void onUpdate(zEventUpdate* event);

    const zVec2f& getVelocity() const { return m_velocity; }
    float getAge() const { return m_age; }
    float getSpin() const { return m_spin; }
    zTracerSprite* getTrail() const { return m_trail; }

private:
    zVec2f m_velocity;
    zTracerSprite* m_trail;
    float m_age = 0.0f;
    float m_spin;
};

class cBulletPuff : public cVorlashObject {
    Z_DECLARE_CLASS(cBulletPuff)
public:
    // Turn per update, whatever the step.
    static constexpr float TURN = degreesAsRadians(5.0f);
    static constexpr float AGEING = 4.0f;
    static constexpr float SCALE = 0.01f;
    static constexpr int32_t SORT_LAYER = 34;

    cBulletPuff();

    void onUpdate(zEventUpdate* event);

    zRenderableSprite* getSprite() const { return m_sprite; }
    float getAge() const { return m_age; }

private:
    float m_age = 0.0f;
    zRenderableSprite* m_sprite;
};

class cBulletHittingGround : public cVorlashObject {
    Z_DECLARE_CLASS(cBulletHittingGround)
public:
    static constexpr int32_t CAPACITY = 64;
    static constexpr int32_t DUSTS = 3;
    static constexpr int32_t SPARKS = 2;

    cBulletHittingGround();

    // The direction of the strike; the creator passes a non-zero velocity.
    void setDirection(float x, float y);
    const zVec2f& getDirection() const { return m_direction; }
    zRenderableParticleSystem* getParticles() const { return m_particles; }

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

private:
    void emitDust();
    void emitSpark();
    void emitMark(zSprite* sprite, const zVec2f& position, float size, float lifetime);

    zRenderableParticleSystem* m_particles;
    zVec2f m_direction;
};
