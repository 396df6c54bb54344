/*
 * Runs a fire as one object made of a flickering additive flame sprite, a dark turning cloud
 * sprite and a particle system of embers and smoke puffs. Updates first raise intensity to 1, then
 * count down m_burnTime while it is positive. Once dying, they lower intensity to 0, with particle
 * size and particle alpha following it. The flame and cloud follow intensity on every update. The
 * fire deletes itself once intensity is 0 and no particle is live.
 */
#include "Game/Effects/fire/cFireSource.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cWorldScale.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cFireSource, cVorlashObject)
Z_REGISTER_CLASS(cFireSource, nullptr);

namespace {

constexpr int32_t kFullAlpha = 255;
// The flame's alpha is (base + a random 0..31) x intensity.
constexpr int32_t kFlameAlphaBase = 96;
constexpr int kFlameFlickerRange = 32;
const zRGBA kFlameColour(255, 64, 0);
// Particles spread over this many pixels of particle size around the fire.
constexpr float kSpreadPixels = 4.5f;
constexpr float kPuffSpreadFactor = 1.5f;
constexpr float kEmberMinLife = 1.0f;
constexpr float kPuffLife = 2.0f;
constexpr float kSpinRange = 0.1f;
// Puffs drift sideways at 0.7 to 1.3 times their rising speed.
constexpr float kDriftMin = 0.7f;
constexpr float kDriftSpread = 0.6f;
const zRGBA kPuffGrey(64, 64, 64);

// Without level resources, a static empty list is returned, and being static keeps the returned
// reference valid.
const std::vector<zSprite*>& flames() {
    static const std::vector<zSprite*> none;
    return gLevelResources ? gLevelResources->flameSprites : none;
}

const std::vector<zSprite*>& embers() {
    static const std::vector<zSprite*> none;
    return gLevelResources ? gLevelResources->groundFlameSprites : none;
}

// Returned by value: the cloud and second curve lists are joined into one list, which m_clouds
// keeps for the cloud sprite and every puff.
std::vector<zSprite*> clouds() {
    std::vector<zSprite*> list;
    if (!gLevelResources)
        return list;
    list = gLevelResources->incendiaryCloudSprites;
    list.insert(list.end(), gLevelResources->incendiaryCurve2Sprites.begin(),
                gLevelResources->incendiaryCurve2Sprites.end());
    return list;
}

// Around the fire, up to the spread on each axis.
zVec2f scatter(float spread) {
    // 2u minus 1 spans -1 to 1, so u 0.25 puts the particle at half the spread on the negative
    // side.
    const float x = spread * (2.0f * randomUnit() - 1.0f);
    const float y = spread * (2.0f * randomUnit() - 1.0f);
    return zVec2f(x, y);
}

void setTurning(zParticle& particle) {
    particle.rotation = Z_TWO_PI * randomUnit();
    // Subtracting half the range centres the spin, so it lies between -0.05 and 0.05.
    particle.angularVelocity = kSpinRange * randomUnit() - kSpinRange * 0.5f;
}

} // namespace

cFireSource::cFireSource() : m_clouds(clouds()) {
    m_smoke = new zRenderableParticleSystem(PARTICLE_CAPACITY);
    m_flameSprite = new zRenderableSprite(randomElement(flames()));
    m_flameSprite->setBlendMode(BLEND_MODE_ADDITIVE);
    m_flameSprite->setSortLayer(FLAME_SORT_LAYER);
    // The flame's scale is set once here, while the cloud is rescaled from m_size and intensity on
    // each update.
    m_flameSprite->setScale(m_size * 0.5f / WORLD_PIXELS_PER_UNIT);
    m_cloudSprite = new zRenderableSprite(randomElement(m_clouds));
    m_cloudSprite->setBlendMode(BLEND_MODE_ALPHA);
    m_cloudSprite->setSortLayer(CLOUD_SORT_LAYER);
    addComponent(m_smoke);
    addComponent(m_flameSprite);
    addComponent(m_cloudSprite);
    registerEventHandler(addEventHandler(new zEventHandlerT<cFireSource, zEventUpdate>(this, &cFireSource::onUpdate)));
}

void cFireSource::onUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    if (m_dying) {
        // The clamp lands intensity on exactly 0, which the equality test below needs.
        if (m_intensity > 0.0f)
            m_intensity = std::max(0.0f, m_intensity - DIE_RATE * dt);
        m_particleSize = m_intensity;
        m_fadeAlpha = (int32_t)(m_intensity * (float)kFullAlpha);
        // At zero no more smoke is emitted, and the object waits for its last particle before
        // deleting itself.
        if (m_intensity == 0.0f) {
            if (m_smoke->getSystem()->getLiveCount() == 0 && !isDeleted())
                deleteObject();
        } else {
            emitSmoke();
        }
    } else {
        // Growth comes first; the burn time is only counted down at full intensity, and only while
        // it is positive.
        if (m_intensity < 1.0f) {
            m_intensity = std::min(1.0f, m_intensity + GROW_RATE * dt);
        } else if (m_burnTime > 0.0f) {
            m_burnTime -= dt;
            if (m_burnTime <= 0.0f)
                m_dying = true;
        }
        emitSmoke();
    }
    showFlameAndCloud();
}

void cFireSource::showFlameAndCloud() {
    // At intensity 0.5 the flame's alpha lies between 48 and 63, from (96 to 127) times 0.5.
    const int32_t flicker = randomInt() % kFlameFlickerRange;
    m_flameSprite->setColour(zRGBA(kFlameColour.r, kFlameColour.g, kFlameColour.b,
                                   (uint8_t)((float)(kFlameAlphaBase + flicker) * m_intensity)));
    m_cloudSprite->setColour(zRGBA(0, 0, 0, (uint8_t)(m_intensity * (float)kFullAlpha)));
    m_cloudSprite->setScale(m_size * m_intensity * 0.5f / WORLD_PIXELS_PER_UNIT);
    // CLOUD_TURN is added once per update, so the cloud's turning speed follows the update rate.
    m_cloudSprite->setRotation(m_cloudSprite->getRotation() + CLOUD_TURN);
}

void cFireSource::emitSmoke() {
    const zWorld2Layer* layer = getLayer();
    // Smoke comes every EMIT_INTERVAL layer updates, and only while the fire is in a layer.
    if (!layer || (uint32_t)layer->getUpdateCount() % EMIT_INTERVAL != 0)
        return;
    // The spread scales with particle size: size 1 gives 4.5 pixels in world units for embers and
    // 6.75 for puffs.
    const float spread = m_particleSize * kSpreadPixels / WORLD_PIXELS_PER_UNIT;
    emitEmber(spread);
    emitPuff(spread * kPuffSpreadFactor);
}

void cFireSource::emitEmber(float spread) {
    zParticle* ember = m_smoke->getSystem()->spawnParticle();
    if (!ember)
        return;
    ember->sprite = randomElement(embers());
    ember->position = scatter(spread);
    // The ember ages at 1 over (1 plus a random unit), which is between 0.5 and 1.
    ember->ageRate = 1.0f / (kEmberMinLife + randomUnit());
    setTurning(*ember);
    ember->blendMode = BLEND_MODE_ADDITIVE;
    ember->layer = EMBER_SORT_LAYER;
    const zVec2f size(m_particleSize, m_particleSize);
    // Embers grow from nothing to full size and fade in and back out, peaking at m_fadeAlpha.
    ember->sizeKeys = {zVec2f(0.0f, 0.0f), size, size};
    const uint8_t alpha = (uint8_t)m_fadeAlpha;
    ember->colourKeys = {zRGBA(255, 255, 255, 0), zRGBA(255, 255, 255, alpha), zRGBA(255, 255, 255, 0)};
    ember->start(0);
}

void cFireSource::emitPuff(float spread) {
    zParticle* puff = m_smoke->getSystem()->spawnParticle();
    if (!puff)
        return;
    const float rise = m_size * 0.5f;
    // Puffs move along negative y at half m_size and along positive x at 0.7 to 1.3 times that
    // speed.
    puff->velocity = zVec2f(rise * (kDriftMin + kDriftSpread * randomUnit()), -rise);
    puff->sprite = randomElement(m_clouds);
    puff->position = scatter(spread);
    puff->ageRate = 1.0f / kPuffLife;
    puff->startSize = puff->endSize = zVec2f(m_particleSize, m_particleSize);
    puff->startColour = zRGBA(0, 0, 0, 255);
    puff->endColour = zRGBA(kPuffGrey.r, kPuffGrey.g, kPuffGrey.b, 0);
    setTurning(*puff);
    puff->blendMode = BLEND_MODE_ALPHA;
    puff->layer = PUFF_SORT_LAYER;
    // The middle key peaks at half of m_fadeAlpha, so 255 gives 127.
    puff->colourKeys = {zRGBA(0, 0, 0, 0), zRGBA(kPuffGrey.r, kPuffGrey.g, kPuffGrey.b, (uint8_t)(m_fadeAlpha / 2)),
                        zRGBA(0, 0, 0, 0)};
    puff->start(0);
}
