#pragma once
// A game object with a simulated height above the flat world: bombs,
// grenades, dynamite, parachutes. Each update drifts it across the ground
// (with drag), lets it fall under gravity while falling is set, grows its
// sprite with the height and pushes its shadow away, fixed in world
// directions; reaching the ground height runs onLanded once per fall.
// Subclasses make and attach the renderables (a first pair, or a second
// pair used when the first sprite is none); this class only drives them.
// A subclass registering its own update handler replaces this one and calls
// cDepthObject::onUpdate where it wants the height step.

#include "Game/Base/objects/cVorlashObject.h"

class zEventUpdate;
class zEventWorldInitialise;
class zRenderable2;
class zRenderableParticleSystem;

class cDepthObject : public cVorlashObject {
    Z_DECLARE_CLASS(cDepthObject)
public:
    static constexpr int32_t DUST_PARTICLES = 64;
    static constexpr int32_t DUST_SORT_LAYER = 26;
    static constexpr float DEFAULT_SHADOW_FACTOR_X = 10.0f;
    static constexpr float DEFAULT_SHADOW_FACTOR_Y = 30.0f;
    static constexpr float DEFAULT_GRAVITY = -9.81f;
    static constexpr float DEFAULT_BASE_SCALE = 0.00625f;
    static constexpr float DEFAULT_SCALE_PER_HEIGHT_SQ = 0.05f;
    // The landing puff: pairs of a light and a dark particle.
    static constexpr int32_t DUST_PUFF_PAIRS = 11;

    cDepthObject();

    // Runs at landing; the subclasses explode, open or set down here.
    virtual void onLanded() {}
    // Deletes the object; answers true.
    virtual bool expire();
    virtual void startFalling() { falling = true; }

    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void emitDustPuff();

    // The pair the updates drive.
    zRenderable2* activeSprite() const { return useSecondPair ? secondSprite : sprite; }
    zRenderable2* activeShadow() const { return useSecondPair ? secondShadow : shadow; }
    // The landing puff's particles, a component of the object.
    zRenderableParticleSystem* getDust() const { return m_dust; }

    bool falling = true;
    float shadowFactorX = DEFAULT_SHADOW_FACTOR_X;
    float shadowFactorY = DEFAULT_SHADOW_FACTOR_Y;
    float verticalSpeed = 0.0f;
    float height = 0.0f;
    float groundHeight = 0.0f;
    float gravity = DEFAULT_GRAVITY;
    float baseScale = DEFAULT_BASE_SCALE;
    float scalePerHeightSq = DEFAULT_SCALE_PER_HEIGHT_SQ;
    zVec2f driftVelocity;
    float drag = 0.0f;
    bool useSecondPair = false;
    zRenderable2* sprite = nullptr;
    zRenderable2* shadow = nullptr;
    zRenderable2* secondSprite = nullptr;
    zRenderable2* secondShadow = nullptr;
    bool expireRequested = false;

private:
    zRenderableParticleSystem* m_dust = nullptr;
};
