/*
 * Each mark is a shell on its way down. The constructor builds two additive sprites: a red disc
 * and a ring that starts transparent. Every update then fades the ring in, shrinks it and grows
 * the disc, clamped so the animation never runs past the flight time. When the time is up, explode
 * adds an artillery explosion at the mark's position. The update after that deletes the mark.
 */
#include "Game/Units/artillery/cDistanceArtilleryShot.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "render/zSprite.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cDistanceArtilleryShot, cVorlashObject)
Z_REGISTER_CLASS(cDistanceArtilleryShot, nullptr);

namespace {

constexpr int32_t kExplosionLevel = 0;

zRenderableSprite* makeSprite(zSprite* sprite, const zRGBA& colour) {
    auto* renderable = new zRenderableSprite(sprite);
    renderable->setSortLayer(cDistanceArtilleryShot::SORT_LAYER);
    renderable->setBlendMode(cDistanceArtilleryShot::ADDITIVE_BLEND);
    renderable->setColour(colour);
    return renderable;
}

float widthOf(const zSprite* sprite) { return sprite ? (float)sprite->getWidth() : 0.0f; }

} // namespace

cDistanceArtilleryShot::cDistanceArtilleryShot(float flight) : flightTime(flight) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cDistanceArtilleryShot, zEventUpdate>(this, &cDistanceArtilleryShot::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cDistanceArtilleryShot, zEventWorldInitialise>(
        this, &cDistanceArtilleryShot::onWorldInitialise)));
    // Without level resources, both sprites are built with no picture and sizeRatio stays 1.
    const cLevelResources* resources = gLevelResources;
    zSprite* disc = resources ? resources->hitZoneSmallSprite : nullptr;
    zSprite* ring = resources ? resources->hitZoneSprite : nullptr;
    m_disc = makeSprite(disc, zRGBA(255, 0, 0, RING_ALPHA));
    // The disc starts at m_startSize, which is 0, so it begins invisible.
    m_disc->setScale(m_startSize / WORLD_PIXELS_PER_UNIT);
    m_ring = makeSprite(ring, zRGBA(255, 255, 255, 0));
    // Without the ring's picture there is nothing to compare the disc with.
    const float ringWidth = widthOf(ring);
    sizeRatio = ringWidth > 0.0f ? widthOf(disc) / ringWidth : 1.0f;
    m_ring->setScale(sizeRatio * RING_START_FACTOR / WORLD_PIXELS_PER_UNIT);
    addComponent(m_disc);
    addComponent(m_ring);
}

void cDistanceArtilleryShot::onWorldInitialise(zEventWorldInitialise*) {}

void cDistanceArtilleryShot::onUpdate(zEventUpdate* event) {
    if (exploded) {
        deleteObject();
        return;
    }
    // The clamp keeps share at 1 or below, so neither sprite scales past its final size.
    elapsed = std::min(elapsed + event->timeStep, flightTime);
    const float fadeTime = FADE_IN_SHARE * flightTime;
    const uint8_t alpha =
        elapsed < fadeTime ? (uint8_t)(int32_t)(elapsed / fadeTime * (float)RING_ALPHA) : RING_ALPHA;
    m_ring->setColour(zRGBA(255, 0, 0, alpha));
    const float share = flightTime > 0.0f ? elapsed / flightTime : 1.0f;
    // At share 0 the ring's scale is 3 × sizeRatio, which matches RING_START_FACTOR. It closes
    // linearly to 1 × sizeRatio at landing.
    m_ring->setScale((sizeRatio + (1.0f - share) * 2.0f * sizeRatio) / WORLD_PIXELS_PER_UNIT);
    const float grown = m_startSize + (m_endSize - m_startSize) * share;
    // The size is interpolated and then squared, so halfway through a 0-to-1 growth the scale is
    // 0.25 before the division by WORLD_PIXELS_PER_UNIT.
    m_disc->setScale(grown * grown / WORLD_PIXELS_PER_UNIT);
    if (elapsed >= flightTime)
        explode();
}

void cDistanceArtilleryShot::explode() {
    // The flag is set before the layer check, so a mark with no layer still deletes itself on the
    // next update.
    exploded = true;
    zWorld2Layer* layer = getLayer();
    if (!layer)
        return;
    auto* explosion = new cExplosionArtillery(kExplosionLevel);
    explosion->setTeam(TEAM_ENEMY);
    explosion->setPosition(getPosition());
    layer->addObject(explosion);
}
