#pragma once
// An animal that can leave the ground: a chicken that hops or a bird that
// flies off. Besides the animal's walk it keeps a height above the ground
// under gravity and the lift its controller asks for in each update; in the
// air it grows with the height, its shadow drifts away and it takes no
// damage. Taking off shows "Fleeing", landing "Idle". Once it has climbed
// above the cruising height it stops simulating height and never lands.
// Its controller marks it for deletion once it has flown out of sight.

#include "Game/Units/animals/cAnimal.h"

class cBird : public cAnimal {
    Z_DECLARE_CLASS(cBird)
public:
    static constexpr float GRAVITY = -9.81f;
    static constexpr float CRUISING_HEIGHT = 2.5f;
    // Renderable scale per unit of height.
    static constexpr float SCALE_PER_HEIGHT = 0.5f;
    // The shadow's drift per unit of height, before the bird's turn.
    static constexpr float SHADOW_DRIFT = 0.7f;

    explicit cBird(cGlaScene* definition);

    // In place of the animal's update and damage.
    void onUpdate(zEventUpdate* event);
    void onTakeDamage(cEventTakeDamage* event);

    bool isOnGround() const { return height <= 0.0f; }

    float height = 0.0f;
    float verticalSpeed = 0.0f;
    float lift = 0.0f;
    bool deleteFlag = false;
    bool cruising = false;

private:
    void fly(float dt);

    float m_gravity = GRAVITY;
};
