/*
 * Builds muzzle particle effects on a shared base. The base places the object, owns one
 * world-space particle system on sort layer 26, and registers world-initialise and update
 * handlers. Those handlers are bound through pointers to virtual members, so each subclass's
 * override is the one that runs. The rocket plume emits on each update while its timers last, and
 * the boosted-shot flares emit a single flame at world initialisation. Each effect deletes itself
 * on an update that finds nothing left alive in its system; the plume also waits for its flame
 * time to run out.
 */
#include "Game/Effects/projectiles/cMuzzleFlares.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cRocketPlume, cVorlashObject)
Z_REGISTER_CLASS(cRocketPlume, nullptr);
Z_DEFINE_CLASS(cTankPowerCannonFlare, cVorlashObject)
Z_REGISTER_CLASS(cTankPowerCannonFlare, nullptr);
Z_DEFINE_CLASS(cTankPowerFlamerFlare, cVorlashObject)
Z_REGISTER_CLASS(cTankPowerFlamerFlare, nullptr);

namespace {
// Five degrees either way.
constexpr float kSmokeSpread = degreesAsRadians(5.0f);
constexpr float kParticleDamping = 0.99f;
constexpr int32_t kFlameLayer = 25;
const zRGBA kGold(255, 215, 0, 255);

const cSpriteList& spritesOf(cSpriteList cLevelResources::*list) {
    static const cSpriteList none;
    return gLevelResources ? gLevelResources->*list : none;
}

// The vector turned by the angle.
zVec2f turned(zVec2f v, float angle) {
    // v is taken by value, so the caller's vector is not changed.
    v.rotate(angle);
    return v;
}

} // namespace

cMuzzleEffect::cMuzzleEffect(const zVec2f& position, float angle, int32_t capacity)
    : m_particles(new zRenderableParticleSystem(capacity)) {
    setTransform(position, angle);
    // The member pointers name virtual functions, so calls through them reach the subclass
    // overrides.
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cMuzzleEffect, zEventWorldInitialise>(this, &cMuzzleEffect::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cMuzzleEffect, zEventUpdate>(this, &cMuzzleEffect::onUpdate)));
    // World space keeps emitted particles where they were spawned instead of moving with the
    // object.
    m_particles->setWorldSpace(true);
    m_particles->setSortLayer(SORT_LAYER);
    addComponent(m_particles);
}

// Does nothing in the base; only the boosted-shot flares override it to emit.
void cMuzzleEffect::onWorldInitialise(zEventWorldInitialise*) {}

void cMuzzleEffect::onUpdate(zEventUpdate*) {
    // The isDeleted check keeps deleteObject from being called again on later updates.
    if (!isDeleted() && !hasLiveParticles())
        deleteObject();
}

bool cMuzzleEffect::hasLiveParticles() const { return m_particles->getSystem()->getLiveCount() > 0; }

// ---- Rocket plume ------------------------------------------------------------

cRocketPlume::cRocketPlume(const zVec2f& position, float angle) : cMuzzleEffect(position, angle, CAPACITY) {}

void cRocketPlume::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    // Back is the local +y axis turned by the object's angle; flames and smoke are thrown that
    // way.
    const zVec2f back = turned(zVec2f(0.0f, 1.0f), getAngle());
    if (m_flameTime > 0.0f)
        emitFlame(back);
    const zWorld2Layer* layer = getLayer();
    // Smoke comes only on even layer update counts, so at most on every second update while smoke
    // time remains; without a layer no smoke comes.
    if (m_smokeTime > 0.0f && layer && layer->getUpdateCount() % 2 == 0)
        emitSmoke(back);
    // The timers count down after emitting, so the first update always emits. With steps of 1/60
    // s, flame time 0.075 gives flames on five updates: 0.075, 0.058, 0.042, 0.025 and 0.008 are
    // all above 0.
    m_flameTime -= event->timeStep;
    m_smokeTime -= event->timeStep;
    // The smoke timer is not checked here: the plume is deleted once the flames are over and every
    // particle has faded.
    if (m_flameTime <= 0.0f && !hasLiveParticles())
        deleteObject();
}

void cRocketPlume::emitFlame(const zVec2f& back) {
    constexpr float kSpeed = 15.0f;
    constexpr float kLifetime = 0.05f;
    zParticleSystem& system = *getParticles()->getSystem();
    // A full system returns no particle, and that flame is skipped.
    if (zParticle* flame = system.spawnParticle()) {
        flame->sprite = randomElement(spritesOf(&cLevelResources::flameTrailSprites));
        flame->position = getPosition();
        flame->startColour = flame->endColour = zRGBA(255, 255, 255, 255);
        // An age rate of 1 / 0.05 = 20 spends the flame's life in 0.05 s.
        flame->ageRate = 1.0f / kLifetime;
        // The width keys rise from 0.3 to 0.5 and then narrow to 0 while the length stays 0.8, so
        // the tongue swells and then thins away.
        flame->sizeKeys = {zVec2f(0.3f, 0.8f),   zVec2f(0.5f, 0.8f),   zVec2f(0.375f, 0.8f),
                           zVec2f(0.25f, 0.8f), zVec2f(0.125f, 0.8f), zVec2f(0.0f, 0.8f)};
        flame->rotation = getAngle();
        flame->layer = kFlameLayer;
        flame->blendMode = BLEND_MODE_ADDITIVE;
        flame->velocity = back * kSpeed;
        flame->drag = kParticleDamping;
        flame->start(0);
    }
    if (zParticle* glow = system.spawnParticle()) {
        glow->sprite = gLevelResources ? gLevelResources->whiteDiscSprite : nullptr;
        glow->position = getPosition();
        // An orange disc at half alpha fading to clear, on layer 24 beside the flame's 25, moving
        // with the flame at the same speed and drag.
        glow->startColour = zRGBA(255, 96, 0, 128);
        glow->endColour = zRGBA(255, 96, 0, 0);
        glow->ageRate = 1.0f / kLifetime;
        glow->startSize = glow->endSize = zVec2f(2.0f, 2.0f);
        glow->layer = 24;
        glow->rotation = randomFloat(Z_TWO_PI);
        glow->velocity = back * kSpeed;
        glow->drag = kParticleDamping;
        glow->start(0);
    }
}

void cRocketPlume::emitSmoke(const zVec2f& back) {
    constexpr float kSpeed = 10.0f;
    constexpr float kLifetime = 0.8f;
    constexpr float kDrag = 2.0f;
    zParticleSystem& system = *getParticles()->getSystem();
    zParticle* puff = system.spawnParticle();
    if (!puff)
        return;
    // For a unit value of 0 to 1, grey lies in 180..220 and also sets the start alpha. The end
    // shade is up to 10% darker: grey 200 gives a shade from 180 to 200.
    const int32_t grey = (int32_t)(180.0f + 40.0f * randomUnit());
    const int32_t shade = (int32_t)randomRange(0.9f * (float)grey, (float)grey);
    puff->sprite = randomElement(spritesOf(&cLevelResources::smokeSprites));
    puff->position = getPosition();
    puff->ageRate = 1.0f / kLifetime;
    puff->startColour = zRGBA((uint8_t)grey, (uint8_t)grey, (uint8_t)grey, (uint8_t)grey);
    puff->endColour = zRGBA((uint8_t)shade, (uint8_t)shade, (uint8_t)shade, 0);
    puff->startSize = zVec2f(0.5f, 0.5f);
    puff->endSize = zVec2f(2.0f, 2.0f);
    puff->layer = SORT_LAYER;
    puff->blendMode = BLEND_MODE_ALPHA;
    puff->rotation = randomFloat(Z_TWO_PI);
    // Each puff leaves within five degrees of straight back, at speed 10.
    puff->velocity = turned(back * kSpeed, randomRange(-kSmokeSpread, kSmokeSpread));
    puff->drag = kDrag;
    puff->start(0);
    zParticle* shadow = system.spawnParticle();
    if (!shadow)
        return;
    // The shadow copies the puff's settings, then takes black at alpha 64 fading out, shifted by
    // (0.5, 0.5).
    shadow->copySettings(*puff);
    shadow->startColour = zRGBA(0, 0, 0, 64);
    shadow->endColour = zRGBA(0, 0, 0, 0);
    shadow->position = puff->position + zVec2f(0.5f, 0.5f);
    shadow->start(0);
    // Raised only after the copy, so the shadow keeps SORT_LAYER and the puff sorts one above it.
    // If no shadow could spawn, the puff stays on SORT_LAYER.
    puff->layer = SORT_LAYER + 1;
}

// ---- Boosted-shot flares ---------------------------------------------------------

cTankPowerFlare::cTankPowerFlare(const zVec2f& position, float angle, float lifetime, const zRGBA& endColour,
                                 std::initializer_list<zVec2f> sizes)
    : cMuzzleEffect(position, angle, 4), m_lifetime(lifetime), m_endColour(endColour), m_sizes(sizes) {}

// Emits the single flame once the world starts. If the system has no free particle, nothing shows
// and the inherited update deletes the effect.
void cTankPowerFlare::onWorldInitialise(zEventWorldInitialise*) {
    constexpr float kThrow = 3.0f;
    zParticle* flame = getParticles()->getSystem()->spawnParticle();
    if (!flame)
        return;
    flame->sprite = randomElement(spritesOf(&cLevelResources::flameTrailSprites));
    flame->position = getPosition();
    flame->ageRate = 1.0f / m_lifetime;
    // The flame starts gold and moves toward the kind's end colour over m_lifetime seconds,
    // following the kind's size keys.
    flame->startColour = kGold;
    flame->endColour = m_endColour;
    flame->sizeKeys = m_sizes;
    flame->rotation = getAngle();
    flame->layer = kFlameLayer;
    flame->blendMode = BLEND_MODE_ADDITIVE;
    // (0, -3) turned by the angle and multiplied by 3 throws the flame forward at speed 9,
    // opposite to the plume's back direction.
    flame->velocity = turned(zVec2f(0.0f, -3.0f), getAngle()) * kThrow;
    flame->drag = kParticleDamping;
    flame->start(0);
}

// Cannon flare: 0.3 s, ending in opaque dark red, with widths narrowing from 1.9 to 0.
cTankPowerCannonFlare::cTankPowerCannonFlare(const zVec2f& position, float angle)
    : cTankPowerFlare(position, angle, 0.3f, zRGBA(176, 23, 31, 255),
                      {zVec2f(1.9f, 1.6f), zVec2f(1.875f, 1.8f), zVec2f(1.25f, 1.8f), zVec2f(0.625f, 1.8f),
                       zVec2f(0.5f, 1.8f), zVec2f(0.0f, 1.8f)}) {}

// Flamer flare: half the cannon's time and an end colour with zero alpha, so it fades out as well
// as shrinking.
cTankPowerFlamerFlare::cTankPowerFlamerFlare(const zVec2f& position, float angle)
    : cTankPowerFlare(position, angle, 0.15f, zRGBA(176, 23, 31, 0),
                      {zVec2f(1.2f, 1.6f), zVec2f(1.0f, 1.8f), zVec2f(0.75f, 1.8f), zVec2f(0.5f, 1.8f),
                       zVec2f(0.25f, 1.8f), zVec2f(0.0f, 1.8f)}) {}
