/*
 * Moves a burning fragment across the ground with a simulated height. It slows, falls under
 * gravity and bounces, grows with its height, casts an offset shadow, fades out over its lifetime
 * and leaves smoke behind. Its creator sets the public tuning fields before it updates. When the
 * lifetime is used up, the body and glow are hidden, and the object deletes itself once the last
 * smoke particle has died.
 */
#include "Game/Effects/fragments/cFlamingFragment.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cWorldScale.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cFlamingFragment, cVorlashObject)
Z_REGISTER_CLASS(cFlamingFragment, nullptr);

namespace {

const zRGBA kShadowColour(0, 0, 0, 128);

zRenderableSprite* pieceSprite(zSprite* sprite, const zRGBA& colour, int32_t layer) {
    auto* renderable = new zRenderableSprite(sprite);
    // Zero scale hides the sprite until the first moving update sets its size, so nothing shows
    // during startDelay.
    renderable->setScale(0.0f, 0.0f);
    renderable->setColour(colour);
    renderable->setSortLayer(layer);
    return renderable;
}

} // namespace

cFlamingFragment::cFlamingFragment()
    : smokeSprites(gLevelResources ? gLevelResources->incendiaryCloudSprites : cSpriteList()),
      m_particles(new zRenderableParticleSystem(SMOKE_CAPACITY)) {
    // World-space particles stay where they were emitted while the fragment moves on.
    m_particles->setWorldSpace(true);
    zSprite* piece = gLevelResources ? randomElement(gLevelResources->shrapnelASprites) : nullptr;
    m_body = pieceSprite(piece, m_bodyColour, BODY_LAYER);
    m_shadow = pieceSprite(piece, kShadowColour, SHADOW_LAYER);
    m_glow = pieceSprite(gLevelResources ? gLevelResources->whiteDiscSprite : nullptr, glowColour, BODY_LAYER);
    addComponent(m_particles);
    addComponent(m_body);
    addComponent(m_shadow);
    addComponent(m_glow);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cFlamingFragment, zEventUpdate>(this, &cFlamingFragment::onUpdate)));
}

// Body and shadow are rebuilt together so they keep sharing one sprite. The new ones stay at zero
// scale until the next update.
void setSpriteAndShadow(zSprite* sprite, cFlamingFragment& fragment) {
    fragment.removeComponent(fragment.m_body);
    fragment.removeComponent(fragment.m_shadow);
    fragment.m_body = pieceSprite(sprite, fragment.m_bodyColour, cFlamingFragment::BODY_LAYER);
    fragment.m_shadow = pieceSprite(sprite, kShadowColour, cFlamingFragment::SHADOW_LAYER);
    fragment.addComponent(fragment.m_body);
    fragment.addComponent(fragment.m_shadow);
}

void cFlamingFragment::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    const float dt = event->timeStep;
    if (finished) {
        if (m_particles->getSystem()->getLiveCount() == 0)
            deleteObject();
        return;
    }
    if (startDelay > 0.0f) {
        startDelay -= dt;
        return;
    }
    const zVec2f old = getPosition();
    // Position and height step with the speeds from before gravity and damping are applied.
    const zVec2f next = old + velocity * dt;
    height += verticalSpeed * dt;
    verticalSpeed -= gravity * dt;
    velocity *= AIR_SLOWING;
    // The clamp makes a large damping times dt stop the fragment instead of reversing it.
    const float keep = std::clamp(1.0f - damping * dt, 0.0f, 1.0f);
    velocity *= keep;
    verticalSpeed *= keep;
    setPosition(next);

    // A lifetime of zero or less never ages the fragment, but it ends the fragment on its first
    // moving update, since m_age is already not below it.
    if (lifetime > 0.0f)
        m_age += dt;
    if (m_age >= lifetime) {
        finished = true;
        m_body->setVisible(false);
        m_glow->setVisible(false);
        return;
    }
    // Example: an age of 0.5 in a 2 s lifetime gives 191, and the shadow gets half of that.
    const uint8_t alpha = (uint8_t)(255.0f * (1.0f - m_age / lifetime));
    m_bodyColour.a = alpha;
    glowColour.a = alpha;
    m_body->setColour(m_bodyColour);
    m_glow->setColour(glowColour);
    m_shadow->setColour(zRGBA(0, 0, 0, (uint8_t)((float)alpha * 0.5f)));

    if (height < 0.0f) {
        height = 0.0f;
        // BOUNCE scales the reversed vertical speed on each bounce.
        verticalSpeed = -BOUNCE * verticalSpeed;
    }
    // Height is capped for scaling, and k becomes the shadow's offset on both axes.
    const float h = std::min(height, MAX_SCALED_HEIGHT);
    const float k = 0.25f * h;
    setAngle(velocity.angle());
    const float scale = 0.15f * h + baseScale;
    m_body->setScale(scale / WORLD_PIXELS_PER_UNIT, scale / WORLD_PIXELS_PER_UNIT);
    m_shadow->setScale(scale / WORLD_PIXELS_PER_UNIT, scale / WORLD_PIXELS_PER_UNIT);
    m_glow->setScale(m_glowScale * scale / WORLD_PIXELS_PER_UNIT, m_glowScale * scale / WORLD_PIXELS_PER_UNIT);
    zVec2f shadowOffset(k, k);
    // The offset is counter-rotated by the fragment's angle, which follows its heading.
    shadowOffset.rotate(-getAngle());
    m_shadow->setOffset(shadowOffset.x, shadowOffset.y);

    const zWorld2Layer* layer = getLayer();
    // Smoke comes every SMOKE_INTERVAL layer updates, from the position before this step's move.
    if (emitsSmoke && layer && (uint32_t)layer->getUpdateCount() % SMOKE_INTERVAL == 0)
        emitSmoke(old, scale, k, alpha, dt);
}

void cFlamingFragment::emitSmoke(const zVec2f& from, float scale, float shadowOffset, uint8_t alpha, float dt) {
    zParticleSystem& system = *m_particles->getSystem();
    zParticle* puff = system.spawnParticle();
    if (!puff)
        return;
    puff->sprite = randomElement(smokeSprites);
    puff->position = from;
    puff->ageRate = 1.0f / smokeLifetime;
    zRGBA colour = m_smokeColour;
    if (smokeFollowsAlpha)
        colour.a = alpha;
    puff->startColour = colour;
    puff->endColour = zRGBA(colour.r, colour.g, colour.b, 0);
    // Width follows the fragment's scale, and length is ten times the distance covered this step:
    // speed 5 and dt 0.02 give 1.0. Start and end sizes match, so the puff only fades.
    const zVec2f size(smokeScale * 0.3f * scale, 10.0f * velocity.length() * dt);
    puff->startSize = size;
    puff->endSize = size;
    puff->rotation = getAngle();
    puff->blendMode = BLEND_MODE_ALPHA;
    puff->layer = SMOKE_LAYER;
    puff->start(0);
    if (!smokeShadow)
        return;
    zParticle* shadow = system.spawnParticle();
    if (!shadow)
        return;
    // The shadow copies the puff, then takes its own colour, a position offset by k and its own
    // layer. It appears only if the system has room for both particles.
    shadow->copySettings(*puff);
    shadow->blendMode = BLEND_MODE_ALPHA;
    shadow->position = from + zVec2f(shadowOffset, shadowOffset);
    shadow->startColour = zRGBA(0, 0, 0, 128);
    shadow->endColour = zRGBA(0, 0, 0, 0);
    shadow->layer = SHADOW_LAYER;
    shadow->start(0);
}
