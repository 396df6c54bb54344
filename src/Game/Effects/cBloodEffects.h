#pragma once
// The blood of soldiers: the squirt, a short red streak thrown out of a hit
// or dying soldier that slows, thins and fades within half a second, and
// the splat left on the ground, which fades over the last 20 of its 25
// seconds. Each is a component of a plain object made for it and deletes
// that object when its life ends. Their pictures are random members of the
// level's blood-splat list.

#include "Game/Base/settings/cWorldScale.h"
#include "world2D/zRenderableSprite.h"

class zEventUpdate;

class cBloodSquirt : public zRenderableSprite {
    Z_DECLARE_CLASS(cBloodSquirt)
public:
    static constexpr float LIFE = 0.5f;
    static constexpr float SCALE_X = 0.0046875f;
    static constexpr float SCALE_Y = 0.0625f;
    // Speed and thickness keep this share per update.
    static constexpr float SLOW_DOWN = 0.95f;
    static constexpr int32_t SORT_LAYER = 33;

    explicit cBloodSquirt(const zVec2f& velocity);

    void onUpdate(zEventUpdate* event);

    float life = LIFE;
    zVec2f velocity;
    zVec2f scale{SCALE_X, SCALE_Y};
};

class cSquished : public zRenderableSprite {
    Z_DECLARE_CLASS(cSquished)
public:
    static constexpr float LIFE = 25.0f;
    // Opaque until this much life is left, then fading out.
    static constexpr float FADE_TIME = 20.0f;
    static constexpr float SCALE = WORLD_UNITS_PER_PIXEL;
    static constexpr int32_t SORT_LAYER = 55;

    cSquished();

    void onUpdate(zEventUpdate* event);

    float life = LIFE;
};
