#pragma once
// Health or gold thrown out of a destroyed object: it bounces away under a
// simulated height, settles (its body becomes static), blinks from half its
// lifetime, plays its "disappear" state when the lifetime is over and
// deletes itself when that ends. Only the player tank collects it, at any
// time, sending the carried amount to the HUD. Types 2, 3, 4 and 18. Its
// maker places it and adds it to a layer.

#include "Game/Base/cStateMachine.h"
#include "Game/Base/objects/cVorlashObject.h"

#include <cstdint>

class cGlaSceneState;
class zEventContact2;
class zEventUpdate;
class zGlaAnimRenderable;
class zRenderableSprite;
class zRigidBody2;

class cPickupBouncing : public cVorlashObject {
    Z_DECLARE_CLASS(cPickupBouncing)
public:
    static constexpr float START_VERTICAL_SPEED = 5.0f;
    static constexpr float GRAVITY = 20.0f;
    static constexpr float MAX_LIFETIME = 16.0f;
    static constexpr float PUSH_FORCE = 1000.0f;
    static constexpr float PUSH_DECAY = 0.999f;
    static constexpr float BOUNCE = -0.75f;
    static constexpr float BOUNCE_PUSH_DECAY = 0.8f;
    // Below this vertical speed after a bounce it settles.
    static constexpr float SETTLE_SPEED = 2.0f;
    static constexpr float SENSOR_RADIUS = 1.0f;
    static constexpr float SOLID_RADIUS = 0.5f;
    static constexpr float LINEAR_DAMPING = 2.5f;
    static constexpr float SHADOW_SCALE = 1.0f / 64.0f;
    static constexpr int32_t SHADOW_SORT_LAYER = 62;
    static constexpr int32_t BOUNCING_SORT_LAYER = 44;
    static constexpr int32_t SETTLED_SORT_LAYER = 45;
    static constexpr float DISAPPEAR_SPEED = 0.5f;
    // Blinks per second while blinking.
    static constexpr float BLINK_RATE = 0.5f;

    cPickupBouncing(int32_t amount, int32_t type);

    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);

    int32_t bounceState(int32_t phase, int32_t argument);
    int32_t settledState(int32_t phase, int32_t argument);
    bool isSettled() const { return m_state.getCurrentState() == &cPickupBouncing::settledState; }

    float verticalSpeed = START_VERTICAL_SPEED;
    float height = 0.0f;
    float gravity = GRAVITY;
    bool disappearing = false;
    zGlaAnimRenderable* animation = nullptr;
    cGlaSceneState* disappearState = nullptr;
    zRenderableSprite* shadow = nullptr;
    zRigidBody2* body = nullptr;
    int32_t amount;
    float lifetime = 0.0f;
    int32_t type;

private:
    void blink();
    void disappear();
    // The time step of the update running the states.
    float m_dt = 0.0f;

    zVec2f m_direction;
    float m_maxLifetime = MAX_LIFETIME;
    float m_baseScale = 1.0f;

    cStateMachine<cPickupBouncing> m_state;
};
