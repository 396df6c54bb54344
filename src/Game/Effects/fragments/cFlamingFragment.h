#pragma once
// A piece thrown out of an explosion (a soldier's boot, burning scrap): it
// flies in an arc with a height of its own, bounces, fades over its
// lifetime and may leave a smoke trail. Once its lifetime is over the piece
// is hidden and the object deletes itself when its smoke is gone. The
// creator sets the fields, places it and adds it to a layer.

#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zRGBA.h"

class zEventUpdate;
class zRenderableParticleSystem;
class zRenderableSprite;

class cFlamingFragment : public cVorlashObject {
    Z_DECLARE_CLASS(cFlamingFragment)
public:
    static constexpr int32_t SMOKE_CAPACITY = 32;
    static constexpr int32_t BODY_LAYER = 51;
    static constexpr int32_t SHADOW_LAYER = 54;
    static constexpr int32_t SMOKE_LAYER = 26;
    // Smoke comes on every this many layer updates.
    static constexpr uint32_t SMOKE_INTERVAL = 5;
    // Ground-plane velocity kept per update, whatever the step.
    static constexpr float AIR_SLOWING = 0.97f;
    static constexpr float BOUNCE = 0.5f;
    // The scale grows with the height up to this.
    static constexpr float MAX_SCALED_HEIGHT = 4.0f;

    cFlamingFragment();

    void onUpdate(zEventUpdate* event);

    zRenderableParticleSystem* getParticles() const { return m_particles; }
    zRenderableSprite* getBody() const { return m_body; }
    zRenderableSprite* getShadow() const { return m_shadow; }
    zRenderableSprite* getGlow() const { return m_glow; }

    cSpriteList smokeSprites;
    float height = 0.0f;
    float gravity = 9.0f;
    zVec2f velocity;
    float verticalSpeed = 0.0f;
    bool finished = false;
    // Seconds; the creator sets it (0 ends the piece on its first update).
    float lifetime = 0.0f;
    // Per second, on all three speeds.
    float damping = 0.0f;
    bool emitsSmoke = true;
    bool smokeShadow = true;
    bool smokeFollowsAlpha = false;
    float smokeLifetime = 0.5f;
    float baseScale = 0.4f;
    zRGBA glowColour{255, 255, 255, 255};
    float smokeScale = 1.0f;
    float startDelay = 0.0f;

private:
    friend void setSpriteAndShadow(zSprite* sprite, cFlamingFragment& fragment);

    void emitSmoke(const zVec2f& from, float scale, float shadowOffset, uint8_t alpha, float dt);

    zRenderableParticleSystem* m_particles;
    zRenderableSprite* m_body;
    zRenderableSprite* m_shadow;
    zRenderableSprite* m_glow;

    float m_age = 0.0f;
    float m_glowScale = 1.0f;
    zRGBA m_bodyColour{255, 255, 255, 255};
    zRGBA m_smokeColour{255, 128, 0, 255};
};

// Gives the fragment a new body and shadow of the sprite in place of its own.
void setSpriteAndShadow(zSprite* sprite, cFlamingFragment& fragment);
