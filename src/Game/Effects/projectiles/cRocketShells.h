#pragma once
// The rockets: the enemy rocket launchers' rocket, which wobbles early in
// its flight, veers off late in it and trails smoke, flame and shadow, and
// the soldiers' bazooka rocket with its sideways-drifting smoke and trail.
// When a rocket explodes it hides everything but its smoke, stops its body
// and deletes itself once the last smoke particle has died.

#include "Game/Effects/projectiles/cShell.h"

class zRenderableParticleSystem;
class zRenderableSprite;
class zTracerSprite;

// What both rockets share: the smoke, the explosion and the lingering end.
class cRocketBase : public cShell {
public:
    zRenderableParticleSystem* getSmoke() const { return m_smoke; }

    void explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) override;

protected:
    cRocketBase(float angle, int32_t level, float speed, int32_t smokeCapacity);

    // Damage, radius and the shell explosion's size of the kind.
    virtual float blastDamage() const = 0;
    virtual float blastRadius() const = 0;
    virtual float blastSize() const = 0;
    // Whether this update trails particles: always on the desktop, else on even layer updates.
    bool emitsThisUpdate() const;
    // True once the rocket has exploded; deletes it once its smoke is gone.
    bool lingers();
    // Whether the kind's explosion is a critical hit.
    virtual bool criticalBlast() const { return false; }

private:
    zRenderableParticleSystem* m_smoke;
};

class cRocketShell : public cRocketBase {
    Z_DECLARE_CLASS(cRocketShell)
public:
    static constexpr float RANGE_SQ = 625.0f;
    static constexpr float EXPLOSION_SIZE = 2.0f;
    static constexpr int32_t SMOKE_CAPACITY = 64;
    // Up to this share of the range (t = travelled^2 / range^2) the rocket wobbles.
    static constexpr float EARLY_PHASE = 0.6f;
    // The nose turns toward the flight at this many times the angle error per second.
    static constexpr float NOSE_FOLLOW = 25.0f;
    static constexpr float SHADOW_OFFSET = 0.7f;

    cRocketShell(float angle, int32_t level);

    void onUpdate(zEventUpdate* event) override;
    void onWorldInitialise(zEventWorldInitialise* event) override;

    zRenderableSprite* getShadow() const { return m_shadow; }
    // Path flown so far, in units.
    float getTravelled() const { return m_travelled; }
    // Turn per update in the late phase; 0 until chosen.
    float getVeer() const { return m_veer; }
    float getWobblePhase() const { return m_wobblePhase; }
    float getWobbleRate() const { return m_wobbleRate; }

protected:
    // The enemy rocket's flight at another speed.
    cRocketShell(float angle, int32_t level, float speed);

    float blastDamage() const override;
    float blastRadius() const override;
    float blastSize() const override { return EXPLOSION_SIZE; }
    // Runs after the range test of every update in flight.
    virtual void afterRangeTest() {}
    // The turn of an update in the early phase: the wobble.
    virtual float earlyTurn(float t, float dt);

    // Smoke lives its desktop time and always casts its shadow.
    bool fullSmoke = false;

private:
    void steer(float t, float dt);
    void trail(bool withFlame);

    zRenderableSprite* m_shadow;

    zVec2f m_prevPosition;
    float m_initialAngle = 0.0f;
    float m_travelled = 0.0f;
    float m_wobblePhase;
    float m_veer = 0.0f;
    float m_wobbleRate;
};

class cBazookaShell : public cRocketBase {
    Z_DECLARE_CLASS(cBazookaShell)
public:
    static constexpr float EXPLOSION_SIZE = 1.0f;
    static constexpr int32_t SMOKE_CAPACITY = 128;

    cBazookaShell(float angle, int32_t level);

    void onUpdate(zEventUpdate* event) override;

    zTracerSprite* getTrail() const { return m_trail; }

protected:
    float blastDamage() const override;
    float blastRadius() const override;
    float blastSize() const override { return EXPLOSION_SIZE; }

private:
    zTracerSprite* m_trail;
};
