#pragma once
// An armoured enemy ball that rolls toward the player tank under a steady
// pull while it is on the ground, hops when hit and blows up when it
// touches the tank (leaving nothing) or is shot to pieces (dropping its
// pickups). Its look is the level's "RollingBomb" scene: a textured ball
// scrolled as it rolls, a highlight held still against the rotation, and a
// shadow pushed away as it hops. The creator places it and adds it to a layer.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/drops/cPickupDrop.h"

class cEventDestroy;
class cEventTakeDamage;
class cGlaControllerPolyTextured;
class cGlaControllerSprite;
class cVorlashGlaRenderable;
class zEventContact2;
class zEventUpdate;
class zRenderableSprite;

class cRollingBomb : public cVorlashObject {
    Z_DECLARE_CLASS(cRollingBomb)
public:
    static constexpr float PULL = 140.0f;
    // Pulled only while the hop is at most this high.
    static constexpr float GROUNDED_HOP = 0.01f;
    static constexpr float HOP_GRAVITY = 20.0f;
    static constexpr float HOP_BOUNCE = -0.75f;
    static constexpr float MAX_HOP = 5.0f;
    // Hits lift the ball only while its hop is at most this high.
    static constexpr float HIT_HOP_LIMIT = 0.1f;
    static constexpr float HOP_PER_DAMAGE = 0.5f;
    static constexpr float MAX_HOP_SPEED = 10.0f;
    static constexpr float RADIUS = 0.75f;
    static constexpr float MASS = 15.0f;
    static constexpr float INERTIA = 8.0f;
    static constexpr float DAMPING = 0.5f;
    static constexpr float RESTITUTION = 0.75f;
    static constexpr float SHADOW_SCALE = 0.0625f;
    static constexpr int32_t SHADOW_SORT_LAYER = 54;
    static constexpr float ACTIVATION_RADIUS = 4.0f;
    static constexpr int32_t EXPLOSION_SIZE = 2;
    static constexpr int32_t EXPLOSION_KIND = 19;

    cRollingBomb();

    void onUpdate(zEventUpdate* event);
    void onTakeDamageBall(cEventTakeDamage* event);
    void onDestroy(cEventDestroy* event);
    void onContact(zEventContact2* event);
    void seekPlayer();

    cVorlashGlaRenderable* look = nullptr;
    cGlaControllerPolyTextured* ballTexture = nullptr;
    float hopHeight = 0.0f;
    float hopSpeed = 0.0f;

private:
    void blowUp(bool critical);

    cGlaControllerSprite* m_lightingSprite = nullptr;
    zRenderableSprite* m_shadow = nullptr;
    float m_rollFactor = 0.5f;
    cPickupDrop m_dropSettings;
};
