/*
 * Drives a flame thrower's flame. The constructor builds four cFireStream ribbons, each with its
 * own width, lifetime, texture and ramps, plus one particle system for bursts. emit feeds every
 * ribbon the same particle, and the ribbons age on their own update handlers. On each effect
 * update, the red ribbon's hitTest, or a direct target set by the creator, picks what is hit: that
 * object gets damage and an alert, and the other ribbons are cut at the same index. With no hit,
 * the red ribbon's end point sets off a tip burst. The layer's update count paces every burst.
 */
#include "Game/Effects/fire/cFireStreamEffect.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/fire/cFireStream.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cFireStreamEffect, cVorlashObject)
Z_REGISTER_CLASS(cFireStreamEffect, nullptr);

namespace {
constexpr int32_t kLastKind = 5;
// The table is indexed by kind after clamping to 0–5, so kind 7 gives 0.35 and kind -1 gives 0.1.
constexpr float kDamageByKind[kLastKind + 1] = {0.1f, 0.15f, 0.25f, 0.35f, 0.35f, 0.35f};
// Rings come every 8th step, flame puffs every other one.
constexpr uint32_t kRingInterval = 8;
constexpr uint32_t kPuffInterval = 2;
// Flame puffs start within this square around the point.
constexpr float kPuffJitter = 0.3125f;
constexpr float kPuffDrift = 0.5f;
constexpr float kSparkSpeed = 6.0f;
constexpr float kSparkWidth = 0.2f;
constexpr float kSparkLife = 0.3f;

zRGBA rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return zRGBA(r, g, b, a); }

// Reads a list through a member pointer into the level resources. Without them it returns a static
// empty list, so the returned reference stays valid either way.
const cSpriteList& spritesOf(cSpriteList cLevelResources::*list) {
    static const cSpriteList none;
    return gLevelResources ? gLevelResources->*list : none;
}

// Null when no level resources are loaded.
zTexture* textureOf(zTexture* cLevelResources::*texture) { return gLevelResources ? gLevelResources->*texture : nullptr; }

// Ramps are sampled in push order from birth to death, so the order of each list is the order of
// the fade.
void fill(cFireStream& stream, std::initializer_list<zRGBA> colours, std::initializer_list<float> widths) {
    for (const zRGBA& colour : colours)
        stream.addRampColour(colour);
    for (float width : widths)
        stream.addRampWidth(width);
}

// A ramp colour with a run of five full ones between two clear ends.
void fadeInOut(cFireStream& stream, const zRGBA& colour, uint8_t fullAlpha) {
    // Only the colour channels of the argument are used, and its alpha is replaced; the glow's
    // rgba(128, 32, 0, 255) therefore runs at 196.
    stream.addRampColour(rgba(colour.r, colour.g, colour.b, 0));
    for (int i = 0; i < 5; ++i)
        stream.addRampColour(rgba(colour.r, colour.g, colour.b, fullAlpha));
    stream.addRampColour(rgba(colour.r, colour.g, colour.b, 0));
}

zVec2f turned(zVec2f v, float angle) {
    v.rotate(angle);
    return v;
}

} // namespace

float cFireStreamEffect::defaultDamageFor(int32_t kind) { return kDamageByKind[std::clamp(kind, 0, kLastKind)]; }

// Kinds 4, 5 and any others fall to 0.25. Example: kind 2 makes the red half-width 0.3 × 1.75 =
// 0.525.
float cFireStreamEffect::widthScaleFor(int32_t kind) {
    switch (kind) {
    case 0: return 1.0f;
    case 1: return 1.25f;
    case 2: return 1.75f;
    case 3: return 2.0f;
    default: return 0.25f;
    }
}

// Kinds outside 0–5 take 0.25 here and in tipBurstScaleFor.
float cFireStreamEffect::hitBurstScaleFor(int32_t kind) {
    switch (kind) {
    case 0: return 0.75f;
    case 1: return 1.0f;
    case 2: return 1.25f;
    case 3: return 2.0f;
    case 4: case 5: return 1.5f;
    default: return 0.25f;
    }
}

float cFireStreamEffect::tipBurstScaleFor(int32_t kind) {
    switch (kind) {
    case 0: case 1: return 1.0f;
    case 2: return 1.25f;
    case 3: return 2.0f;
    case 4: case 5: return 1.5f;
    default: return 0.25f;
    }
}

// The streams are built in the constructor, so emit works before world initialisation.
cFireStreamEffect::cFireStreamEffect(int32_t flameKind, bool isPiercing)
    : kind(flameKind), damage(defaultDamageFor(flameKind)), m_piercing(isPiercing),
      m_burstParticles(new zRenderableParticleSystem(BURST_CAPACITY)) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cFireStreamEffect, zEventUpdate>(this, &cFireStreamEffect::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cFireStreamEffect, zEventWorldInitialise>(this, &cFireStreamEffect::onWorldInitialise)));
    addComponent(m_burstParticles);
    setUpStreams();
}

void cFireStreamEffect::setUpStreams() {
    const float w = widthScaleFor(kind);
    // With the defaults, every ribbon but the tip lives 0.5 / 2 = 0.25 s; the tip gets 0.5 × 0.2 /
    // 2 = 0.05 s.
    const float life = m_flameTime / m_lifeDivisor;

    m_red = new cFireStream(0.3f * w);
    m_red->setTexture(textureOf(&cLevelResources::flamerRedTexture));
    m_red->setLifetime(life);
    m_red->setColour(rgba(255, 0, 0, 255));
    m_red->setSortLayer(35);
    fadeInOut(*m_red, rgba(255, 0, 0, 255), 255);

    m_yellow = new cFireStream(0.2f * w);
    m_yellow->setTexture(textureOf(&cLevelResources::flamerYellowTexture));
    m_yellow->setLifetime(life);
    m_yellow->setColour(rgba(255, 255, 0, 255));
    m_yellow->setSortLayer(35);
    fadeInOut(*m_yellow, rgba(255, 255, 0, 255), 255);

    // The tip's base width is fixed, but its width ramp is scaled by kind and the ramp sets the
    // width at birth. The tip needs no setColour because its colour ramp supplies the colour.
    m_white = new cFireStream(0.3f);
    m_white->setTexture(textureOf(&cLevelResources::flamerWhiteTexture));
    m_white->setLifetime(m_flameTime * TIP_LIFE_SHARE / m_lifeDivisor);
    m_white->setSortLayer(35);
    fill(*m_white, {rgba(255, 255, 255, 255), rgba(255, 255, 255, 255), rgba(255, 196, 0, 128), rgba(255, 196, 0, 0)},
         {0.01f * w, 0.3f * w});

    // A base width of 20 never shows, since the width ramp filled below sets every particle's
    // width.
    m_glow = new cFireStream(20.0f);
    m_glow->setTexture(textureOf(&cLevelResources::flamerGlowTexture));
    m_glow->setLifetime(life);
    m_glow->setColour(rgba(255, 64, 0, 128));
    m_glow->setSortLayer(57);
    fadeInOut(*m_glow, rgba(128, 32, 0, 255), 196);
    m_glow->addRampWidth(0.45f * w);
    for (int i = 0; i < 5; ++i)
        m_glow->addRampWidth(1.125f * w);
    m_glow->addRampWidth(0.45f * w);
    // Only the glow pulses, and its fixed scroll speed replaces the random one.
    m_glow->setPulsing(true);
    m_glow->setScrollSpeed(2.0f);

    // The glow is added first; its sort layer of 57 differs from the 35 used by the other three.
    for (cFireStream* stream : {m_glow, m_red, m_yellow, m_white})
        addComponent(stream);
}

void cFireStreamEffect::emit(const zVec2f& velocity, const zVec2f& start) {
    // The velocity is scaled by 1 / m_flameTime, so (10, 0) becomes (20, 0) with the default of
    // 0.5.
    const zVec2f flameVelocity = velocity / m_flameTime;
    for (cFireStream* stream : {m_red, m_yellow, m_white, m_glow})
        stream->addParticle(start, flameVelocity);
    // isSpent waits for this flag, so a new effect is not deleted before its first emit.
    m_hasEmitted = true;
}

void cFireStreamEffect::onWorldInitialise(zEventWorldInitialise*) {
    cVorlashObject* shooter = castToVorlashObject(owner.get());
    // An owner that is not a cVorlashObject leaves the team unchanged; with no owner at all, the
    // effect deletes itself.
    if (!shooter) {
        if (!owner.get())
            deleteObject();
        return;
    }
    // The team chooses the ray group used in onUpdate.
    setTeam(shooter->getTeam());
}

bool cFireStreamEffect::isSpent() const {
    // The effect is spent when no burst particle is live and both lists of every ribbon are empty.
    return m_hasEmitted && m_burstParticles->getSystem()->getLiveCount() == 0 && !m_red->isActive() &&
           !m_yellow->isActive() && !m_white->isActive() && !m_glow->isActive();
}

uint32_t cFireStreamEffect::frame() const {
    const zWorld2Layer* layer = getLayer();
    // Without a layer the frame is 0, which passes every interval test below.
    return layer ? layer->getUpdateCount() : 0;
}

void cFireStreamEffect::onUpdate(zEventUpdate*) {
    if (isDeleted())
        return;
    if (isSpent()) {
        deleteObject();
        return;
    }
    zWorld2Obj* target = nullptr;
    zVec2f point, normal;
    int32_t index = -1;
    int32_t flags = 0;
    // A direct target skips the ray test and cuts the other ribbons to one particle. Its flags
    // stay 0, so the hit is never critical.
    if (directTargetSet && directTarget.get()) {
        target = directTarget.get();
        point = directPoint;
        normal = directNormal;
        index = 1;
    } else {
        bool weakSpot = false;
        // Player fire tests one projectile group, and everyone else's fire tests the other.
        const int32_t group = getTeam() == TEAM_PLAYER ? GROUP_PROJECTILE_TEAM0 : GROUP_PROJECTILE_OTHER;
        target = m_red->hitTest(group, point, index, normal, weakSpot);
        if (m_piercing || weakSpot)
            flags = cEventTakeDamage::FLAG_CRITICAL;
    }
    if (target) {
        spawnHitBurst(point, normal);
        // hitTest has already shortened the red ribbon. The others get a cut at the same index on
        // their next update, but only when the index lies inside their list.
        for (cFireStream* stream : {m_yellow, m_white, m_glow})
            if (index < (int32_t)stream->getParticles().size())
                stream->requestCut(index);
        // Damage and the alert are skipped when the object hit is the effect itself.
        if (target != this) {
            cEventTakeDamage burn(damage, normal, point, 0.0f, 0.0f, cEventTakeDamage::KIND_FIRE, flags);
            target->sendEvent(&burn);
            if (zWorld2Obj* shooter = owner.get()) {
                cEventAlertToEnemy alert(shooter);
                target->sendEvent(&alert);
            }
        }
    } else {
        zVec2f end, endVelocity;
        // takeEndPoint is called only on a miss, and it yields nothing when the ribbon is short or
        // has been cut.
        if (m_red->takeEndPoint(end, endVelocity))
            spawnTipBurst(end);
    }
    // The direct target is cleared on every update, so it counts once.
    directTarget = nullptr;
    directTargetSet = false;
}

void cFireStreamEffect::spawnRing(const zVec2f& point, float base, float scale, float lifetime) {
    zParticle* ring = m_burstParticles->getSystem()->spawnParticle();
    // A full particle system returns null and the ring is skipped; the same holds for every spawn
    // below.
    if (!ring)
        return;
    // The size is base plus randomUnit, times scale, and it halves over the ring's life. Example:
    // base 3, a random value of 0.5 and scale 1 give 3.5, shrinking to 1.75.
    const float size = (base + randomUnit()) * scale;
    ring->sprite = gLevelResources ? gLevelResources->whiteDiscSprite : nullptr;
    ring->position = point;
    ring->startSize = zVec2f(size, size);
    ring->endSize = zVec2f(size / 2.0f, size / 2.0f);
    ring->startColour = rgba(255, 0, 0, 128);
    ring->endColour = rgba(255, 0, 0, 0);
    ring->ageRate = 1.0f / lifetime;
    ring->rotation = randomFloat(Z_TWO_PI);
    ring->blendMode = BLEND_MODE_ADDITIVE;
    ring->layer = BURST_LAYER;
    ring->start(0);
}

void cFireStreamEffect::spawnFlamePuff(const zVec2f& point, float speed, float startSize, float endSize) {
    zParticle* puff = m_burstParticles->getSystem()->spawnParticle();
    if (!puff)
        return;
    puff->sprite = randomElement(spritesOf(&cLevelResources::groundFlameSprites));
    // With randomUnit in [0, 1), the offset lies within ±0.15625 on each axis, a kPuffJitter-wide
    // square centred on the point.
    const float x = kPuffJitter * randomUnit() - kPuffJitter / 2.0f;
    const float y = kPuffJitter * randomUnit() - kPuffJitter / 2.0f;
    puff->position = point + zVec2f(x, y);
    // The puff drifts kPuffDrift in a random direction, scaled by speed.
    puff->velocity = turned(zVec2f(0.0f, -kPuffDrift), Z_TWO_PI * randomUnit()) * speed;
    puff->startSize = zVec2f(startSize, startSize);
    puff->endSize = zVec2f(endSize, endSize);
    // Alpha starts at 192 plus up to 31.
    puff->startColour = rgba(255, 255, 255, (uint8_t)(192 + randomInt() % 32));
    puff->endColour = rgba(255, 255, 255, 0);
    puff->ageRate = 1.0f / (0.2f * randomUnit() + 0.1f);
    puff->rotation = Z_TWO_PI * randomUnit();
    puff->angularVelocity = 0.1f * randomUnit() - 0.05f;
    puff->blendMode = BLEND_MODE_ADDITIVE;
    puff->layer = BURST_LAYER;
    puff->start(0);
}

void cFireStreamEffect::spawnHitBurst(const zVec2f& point, const zVec2f& normal) {
    const float b = hitBurstScaleFor(kind);
    const uint32_t f = frame();
    if (f % kRingInterval == 0)
        spawnRing(point, 3.0f, b, 1.0f);
    if (f % kPuffInterval == 0)
        spawnFlamePuff(point, 1.0f, b, 3.0f * b);
    // Spark spacing shrinks as the burst scale grows. Kind 3 (b = 2) gives 8 / 4 = 2, a spark
    // every other frame; kind 0 (b = 0.75) gives 8 / 0.5625 = 14.2, truncated to 14. The max keeps
    // the modulus from being 0.
    const uint32_t sparkInterval = std::max<uint32_t>(1, (uint32_t)(8.0f / (b * b)));
    if (f % sparkInterval != 0)
        return;
    zParticle* spark = m_burstParticles->getSystem()->spawnParticle();
    if (!spark)
        return;
    spark->sprite = randomElement(spritesOf(&cLevelResources::flameSprites));
    spark->position = point;
    // The normal at spark speed is turned up to a quarter turn either way, so sparks leave within
    // the half-plane around the normal.
    spark->velocity = turned(normal * kSparkSpeed, Z_PI * randomUnit() - Z_PI / 2.0f);
    // A thin streak whose length grows from b to 4b, drawn along its velocity.
    spark->startSize = zVec2f(kSparkWidth, b);
    spark->endSize = zVec2f(kSparkWidth, 4.0f * b);
    spark->startColour = rgba(255, 64, 0, 255);
    spark->endColour = rgba(255, 64, 0, 0);
    spark->ageRate = 1.0f / kSparkLife;
    spark->rotation = spark->velocity.angle();
    spark->blendMode = BLEND_MODE_ADDITIVE;
    spark->layer = BURST_LAYER;
    spark->start(0);
}

void cFireStreamEffect::spawnTipBurst(const zVec2f& point) {
    const float b = tipBurstScaleFor(kind);
    const uint32_t f = frame();
    // Compared with a hit, a tip puff moves at speed b and starts at b/2, and the ring has base
    // 2.5 and half the lifetime.
    if (f % kPuffInterval == 0)
        spawnFlamePuff(point, b, b / 2.0f, 2.25f * b);
    if (f % kRingInterval == 0)
        spawnRing(point, 2.5f, b, 0.5f);
}
