/*
 * Runs a cluster-mine bomblet. The constructor builds a white body sprite and a half-transparent
 * black shadow from shrapnel sprites, plus a puff particle system, and onWorldInitialise faces the
 * bomblet along its velocity. Each update moves the bomblet on the ground plane, integrates its
 * own height under gravity and damping, scales and offsets the sprites by height and leaves puffs.
 * When the height reaches 0, land hides the sprites and drops the blast. After that, updates only
 * fade the body and wait for the puffs to die.
 */
#include "Game/Effects/explosions/cExplosiveFragment.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cExplosiveFragment, cVorlashObject)
Z_REGISTER_CLASS(cExplosiveFragment, nullptr);

namespace {

const zVec2f kSpriteOffset(0.0f, -0.25f);
// Sort layers of the bomblet and its shadow, as the flaming fragments use.
constexpr int32_t kBodyLayer = 51;
constexpr int32_t kShadowLayer = 54;
// Puffs turn by up to this either way.
constexpr float kPuffTurn = 0.2f;

// Each call draws its own random shrapnel sprite, so the body and the shadow are chosen
// separately.
zRenderableSprite* bomblet(const zRGBA& colour, int32_t layer) {
    auto* sprite = new zRenderableSprite(gLevelResources ? randomElement(gLevelResources->shrapnelASprites) : nullptr);
    sprite->setOffset(kSpriteOffset.x, kSpriteOffset.y);
    sprite->setScale(WORLD_UNITS_PER_PIXEL, WORLD_UNITS_PER_PIXEL);
    sprite->setColour(colour);
    sprite->setSortLayer(layer);
    return sprite;
}

} // namespace

cExplosiveFragment::cExplosiveFragment(float amount)
    : damage(amount), m_particles(new zRenderableParticleSystem(PUFF_CAPACITY)) {
    // emitPuff gives each puff the bomblet's world position, which this setting needs so that
    // puffs stay where they were left.
    m_particles->setWorldSpace(true);
    m_body = bomblet(zRGBA(255, 255, 255, 255), kBodyLayer);
    m_shadow = bomblet(zRGBA(0, 0, 0, 128), kShadowLayer);
    addComponent(m_particles);
    addComponent(m_body);
    addComponent(m_shadow);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cExplosiveFragment, zEventWorldInitialise>(this, &cExplosiveFragment::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cExplosiveFragment, zEventUpdate>(this, &cExplosiveFragment::onUpdate)));
}

void cExplosiveFragment::onWorldInitialise(zEventWorldInitialise*) { setAngle(velocity.angle()); }

void cExplosiveFragment::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    if (landed) {
        zRGBA colour = m_body->getColour();
        // Casting to int32_t before subtracting lets max clamp at 0, so alpha 3 minus 5 gives 0
        // rather than wrapping. From 255 the fade takes 51 updates.
        colour.a = (uint8_t)std::max(0, (int32_t)colour.a - FADE_STEP);
        m_body->setColour(colour);
        // Deletion waits for both the faded body and the last live puff, so the trail doesn't
        // vanish at landing.
        if (colour.a == 0 && m_particles->getSystem()->getLiveCount() == 0)
            deleteObject();
        return;
    }
    const float dt = event->timeStep;
    const zVec2f next = getPosition() + velocity * dt;
    height += verticalSpeed * dt;
    verticalSpeed -= gravity * dt;
    // The clamp keeps a large step or damping from reversing the motion. For example, damping 0.99
    // at dt 0.02 keeps 0.9802 of both speeds.
    const float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);
    velocity *= keep;
    verticalSpeed *= keep;
    setPosition(next);
    // Landing is tested after the move, so the blast goes off at the new position.
    if (height <= 0.0f) {
        land();
        return;
    }
    // t is the height as a share of MAX_SCALED_HEIGHT, capped at 1. Height 3 gives t 0.5, a scale
    // of 1.1 times WORLD_UNITS_PER_PIXEL and a shadow offset of 0.5 on each axis before rotation.
    const float t = std::min(height, MAX_SCALED_HEIGHT) / MAX_SCALED_HEIGHT;
    const float scale = (t + 0.6f) * WORLD_UNITS_PER_PIXEL;
    m_body->setScale(scale, scale);
    m_shadow->setScale(scale, scale);
    zVec2f offset(t, t);
    // The offset is turned against the bomblet's angle, so the shadow's world direction stays
    // fixed as the bomblet turns.
    offset.rotate(-getAngle());
    offset += kSpriteOffset;
    if (offset != m_shadow->getOffset())
        m_shadow->setOffset(offset.x, offset.y);
    const zWorld2Layer* layer = getLayer();
    // Puffs come every PUFF_INTERVAL layer updates, and none come without a layer.
    if (layer && (uint32_t)layer->getUpdateCount() % PUFF_INTERVAL == 0)
        emitPuff(next, t);
}

void cExplosiveFragment::land() {
    m_body->setVisible(false);
    m_shadow->setVisible(false);
    height = 0.0f;
    landed = true;
    zWorld2Layer* layer = getLayer();
    // Without a layer the bomblet still counts as landed and fades, but no blast is made.
    if (!layer)
        return;
    auto* blast = new cEffectLinearScaleGenExplosion(zVec2f(BLAST_SIZE, BLAST_SIZE), damage);
    blast->setPosition(getPosition());
    blast->setTeam(getTeam());
    layer->addObject(blast);
}

void cExplosiveFragment::emitPuff(const zVec2f& at, float t) {
    zParticle* puff = m_particles->getSystem()->spawnParticle();
    if (!puff)
        return;
    puff->sprite = gLevelResources ? randomElement(gLevelResources->shellPuffSprites) : nullptr;
    puff->position = at;
    // Puff alpha falls with the square of t: at t 0.5 a puff starts at 32, and near the ground it
    // starts near 0.
    puff->startColour = zRGBA(128, 128, 128, (uint8_t)(128.0f * t * t));
    puff->endColour = zRGBA(128, 128, 128, 0);
    puff->ageRate = 2.0f;
    const float size = t + 0.6f;
    // Puffs are 0.4 as wide as they are tall and both sides grow with height. Start and end sizes
    // match, so a puff keeps its size.
    puff->startSize = zVec2f(0.4f * size, size);
    puff->endSize = puff->startSize;
    puff->rotation = getAngle() + randomRange(-kPuffTurn, kPuffTurn);
    puff->layer = PUFF_LAYER;
    puff->start(0);
}
