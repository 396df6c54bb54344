#pragma once
// An item lying on the map for the player tank to drive over: health,
// boosts, invincibility, ammunition, bombs, a life, intel, gold, an air
// strike or a supply drop (cPickupType). A static sensor circle finds what
// touches it: anything but a vehicle removes the pickup without effect, the
// player tank collects it (sound, travelling icon, boost notification),
// other vehicles leave it lying. Its maker places it and adds it to a layer.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/settings/cWorldScale.h"

#include <cstdint>

class zEventContact2;
class zGlaAnimRenderable;
class zRenderableSprite;

class cPickup : public cVorlashObject {
    Z_DECLARE_CLASS(cPickup)
public:
    static constexpr float SENSOR_RADIUS = 1.0f;
    static constexpr float SHADOW_SCALE = WORLD_UNITS_PER_PIXEL;
    static constexpr int32_t SHADOW_SORT_LAYER = 62;
    static constexpr int32_t ANIMATION_SORT_LAYER = 45;
    static constexpr float ANIMATION_SPEED = 0.5f;
    static constexpr float BIG_GOLD_SCALE = 2.0f;
    static constexpr int32_t SOUND_PRIORITY = 8;
    static constexpr float INVINCIBILITY_SECONDS = 20.0f;

    explicit cPickup(int32_t type);

    void onContact(zEventContact2* event);

    int32_t type;

private:
    // The player tank takes the pickup.
    void collect(cVorlashObject& tank);
    void playCollectSound();

    zRenderableSprite* m_shadow = nullptr;
    zGlaAnimRenderable* m_animation = nullptr;
};

// The pitch of a pickup sound: 0.9 to 1.1.
float randomPickupPitch();
