#pragma once
// A fire burning on a damaged building, for show only: a flickering flame
// sprite over a dark turning cloud, with embers and smoke puffs rising from
// it. It grows in over a second, burns for five, dies down over four and
// deletes itself once its last particle is gone. Its creator places it and
// adds it to the layer.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zMathUtil.h"

class zEventUpdate;
class zRenderableParticleSystem;
class zRenderableSprite;
class zSprite;

class cFireSource : public cVorlashObject {
    Z_DECLARE_CLASS(cFireSource)
public:
    static constexpr int32_t PARTICLE_CAPACITY = 64;
    static constexpr float SIZE = 2.0f;
    static constexpr float BURN_TIME = 5.0f;
    // Intensity per second while growing and while dying.
    static constexpr float GROW_RATE = 1.0f;
    static constexpr float DIE_RATE = 0.25f;
    static constexpr int32_t FLAME_SORT_LAYER = 20;
    static constexpr int32_t CLOUD_SORT_LAYER = 19;
    static constexpr int32_t EMBER_SORT_LAYER = 18;
    static constexpr int32_t PUFF_SORT_LAYER = 19;
    // Particles come every this many layer updates.
    static constexpr uint32_t EMIT_INTERVAL = 10;
    // The cloud turns by one degree per update.
    static constexpr float CLOUD_TURN = Z_DEGREES_TO_RADIANS;

    cFireSource();

    void onUpdate(zEventUpdate* event);
    // An ember and a smoke puff, on every EMIT_INTERVAL-th layer update.
    void emitSmoke();

    zRenderableParticleSystem* getSmoke() const { return m_smoke; }
    zRenderableSprite* getFlameSprite() const { return m_flameSprite; }
    zRenderableSprite* getCloudSprite() const { return m_cloudSprite; }
    float getIntensity() const { return m_intensity; }
    float getBurnTime() const { return m_burnTime; }
    bool isDying() const { return m_dying; }
    int32_t getFadeAlpha() const { return m_fadeAlpha; }
    float getParticleSize() const { return m_particleSize; }

private:
    void showFlameAndCloud();
    void emitEmber(float spread);
    void emitPuff(float spread);

    zRenderableParticleSystem* m_smoke;
    zRenderableSprite* m_flameSprite;
    zRenderableSprite* m_cloudSprite;
    float m_intensity = 0.0f;
    float m_size = SIZE;
    float m_burnTime = BURN_TIME;
    bool m_dying = false;
    int32_t m_fadeAlpha = 255;
    float m_particleSize = SIZE;
    // The smoke and cloud pictures: the level's cloud sprites and its curved cloud.
    std::vector<zSprite*> m_clouds;
};
