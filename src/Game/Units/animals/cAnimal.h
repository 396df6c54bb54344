#pragma once
// A level's walking animal (a sheep): a small dynamic game object on the
// enemy side that moves and turns as its controller tells it, calls now and
// then, bleeds when hurt and is squashed by a vehicle of the other side.
// It shows its definition's "Idle" or "Fleeing" state on itself and on a
// black shadow. The controller (a component of the animal) writes the
// desired velocity and heading, the steering flag and the active flag.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"

class cEventDestroy;
class cGlaScene;
class cGlaSceneState;
class zEventContact2;
class zEventUpdate;
class zGlaAnimRenderable;

class cAnimal : public cVorlashObject {
    Z_DECLARE_CLASS(cAnimal)
public:
    enum Kind : int32_t {
        KIND_SHEEP = 0,
        KIND_FLIGHTLESS_BIRD = 1,
        KIND_FLYING_BIRD = 2,
    };

    static constexpr float HIT_POINTS = 1.0f;
    static constexpr float LINEAR_DAMPING = 10.0f;
    static constexpr float CALM_CALL_LOW = 6.0f;
    static constexpr float CALM_CALL_HIGH = 9.0f;
    static constexpr float ALARMED_CALL_LOW = 2.0f;
    static constexpr float ALARMED_CALL_HIGH = 3.0f;
    // Angular velocity per radian still to turn.
    static constexpr float TURN_RATE = 5.0f;
    static constexpr float SHADOW_OFFSET = 0.15f;
    static constexpr uint8_t SHADOW_ALPHA = 64;
    static constexpr int32_t SORT_LAYER = 43;
    static constexpr int32_t SHADOW_SORT_LAYER = 52;
    // The squash call is pitched up by this.
    static constexpr float SQUASH_PITCH_FACTOR = 1.5f;
    // Blood of a hit: bullets throw it along the shot, other hits away from the hit point.
    static constexpr float BULLET_SQUIRT_SPEED = 8.0f;
    static constexpr float BLAST_SQUIRT_SPEED = 0.8f;
    static constexpr float SQUASH_SQUIRT_SPEED = 8.0f;
    // Squirts are turned by up to this many radians either way (20 degrees).
    static constexpr float SQUIRT_SCATTER = degreesAsRadians(20.0f);
    // A squash throws 1 + (random mod this) squirts.
    static constexpr int32_t SQUASH_SQUIRT_CHOICES = 3;

    // A definition without "Idle" or "Fleeing" (or none) gives an inert
    // animal: one log line, no body, no pictures, no handlers.
    explicit cAnimal(cGlaScene* definition);
    ~cAnimal() override;

    // Shows "Fleeing" or "Idle" and rebuilds the shapes from it; nothing when already so.
    void setFleeing(bool fleeing);
    // The squash call, the decal, one to three blood squirts, and deletion; once.
    void die();
    bool isInert() const { return !m_idle; }

    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onDestroy(cEventDestroy* event);
    void onTakeDamage(cEventTakeDamage* event);

    zVec2f desiredVelocity;
    float desiredHeading = 0.0f;
    float callTimer = 0.0f;
    int32_t animalKind = KIND_SHEEP;
    bool steering = false;
    bool fleeing = false;
    bool active = false;

    zGlaAnimRenderable* getRenderable() const { return m_renderable; }
    zGlaAnimRenderable* getShadow() const { return m_shadow; }

protected:
    // The shadow's offset in the animal's frame.
    void placeShadow(const zVec2f& offset);

private:
    void playCall();
    // A plain game object at the animal holding a blood squirt of the velocity.
    void throwBlood(const zVec2f& velocity);
    void showState(cGlaSceneState* state);

    cGlaSceneState* m_idle = nullptr;
    cGlaSceneState* m_fleeingState = nullptr;
    zGlaAnimRenderable* m_renderable = nullptr;
    zGlaAnimRenderable* m_shadow = nullptr;
};
