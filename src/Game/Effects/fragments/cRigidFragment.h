#pragma once
// One flying debris piece: a world object with a small dynamic body that is
// thrown from the destroyed object, hops on a simulated height with gravity
// and bounces, casts a world-space shadow and fades out. When its life ends
// the body goes; on the next update the piece gives its place back to the
// level's fragment manager and deletes itself. Explosions pass it by.

#include "Game/Base/objects/cVorlashObject.h"

class cFragmentRenderable;
class zEventUpdate;

class cRigidFragment : public cVorlashObject {
    Z_DECLARE_CLASS(cRigidFragment)
public:
    static constexpr int32_t PIECE_SORT_LAYER = 35;
    static constexpr int32_t SHADOW_SORT_LAYER = 52;
    static constexpr uint8_t SHADOW_ALPHA = 128;
    static constexpr float MIN_LIFETIME = 2.0f;
    static constexpr float LIFETIME_SPREAD = 0.5f;
    static constexpr float FADE_START_SHARE = 0.75f;
    static constexpr float MIN_VERTICAL_SPEED = 1.0f;
    static constexpr float VERTICAL_SPEED_SPREAD = 5.0f;
    static constexpr float GRAVITY = 10.0f;
    // A landing sends the piece up again at this share of its speed.
    static constexpr float BOUNCE = -0.5f;
    // ... and keeps this share of its body's velocity and spin.
    static constexpr float LANDING_KEEP = 0.5f;
    // The shadow lies at least this far from the piece.
    static constexpr float MIN_SHADOW_OFFSET = 0.05f;
    static constexpr float BODY_DAMPING = 1.0f;
    static constexpr float BODY_MASS = 0.05f;
    static constexpr float BODY_INERTIA = 0.01f;
    static constexpr float RESTITUTION = 1.0f;

    // Builds the piece, its shadow and its body around the renderable, which
    // it takes over.
    explicit cRigidFragment(cFragmentRenderable* piece);

    void onUpdate(zEventUpdate* event);

    cFragmentRenderable* getPieceRenderable() const { return m_piece; }
    cFragmentRenderable* getShadowRenderable() const { return m_shadow; }
    float getAge() const { return m_age; }
    float getLifetime() const { return m_lifetime; }
    float getFadeStart() const { return m_fadeStart; }
    float getHeight() const { return m_height; }
    float getVerticalSpeed() const { return m_verticalSpeed; }
    // For creators and tests that throw a piece by hand.
    void setVerticalSpeed(float speed) { m_verticalSpeed = speed; }
    void setLifetime(float lifetime);

private:
    void fly(float frameStep);
    void placeShadow();
    void fade();

    cFragmentRenderable* m_piece;
    cFragmentRenderable* m_shadow;
    float m_age = 0.0f;
    float m_lifetime;
    float m_fadeStart;
    float m_verticalSpeed;
    float m_height = 0.0f;
    float m_gravity = GRAVITY;
    // The live count has been given back.
    bool m_released = false;
};
