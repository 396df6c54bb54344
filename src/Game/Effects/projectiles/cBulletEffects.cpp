/*
 * Builds the short-lived, harmless visual effects a bullet leaves, from level resources. The spark
 * and the puff each age at 4 per second, fade their alpha from 255 as age goes from 0 to 1 and
 * delete themselves at 1. The ground burst emits all its particles once, on entering the world,
 * and deletes itself on the first update that finds none alive. Missing level resources leave the
 * effects with null or empty sprites instead of stopping them.
 */
#include "Game/Effects/projectiles/cBulletEffects.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zStretchedSprite.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cBulletHit, cVorlashObject)
Z_REGISTER_CLASS(cBulletHit, nullptr);
Z_DEFINE_CLASS(cBulletPuff, cVorlashObject)
Z_REGISTER_CLASS(cBulletPuff, nullptr);
Z_DEFINE_CLASS(cBulletHittingGround, cVorlashObject)
Z_REGISTER_CLASS(cBulletHittingGround, nullptr);

namespace {
// Spin within plus or minus five degrees per update.
constexpr float kSpinRange = degreesAsRadians(10.0f);
// Half the range is subtracted, so a unit random value of 0 gives -5 degrees and 0.5 gives no
// spin.
constexpr float kHalfSpinRange = degreesAsRadians(5.0f);
const zRGBA kClearWhite(255, 255, 255, 0);

zSprite* firstOf(const cSpriteList& list) { return list.empty() ? nullptr : list.front(); }

// Returns the list named by the member pointer, or a static empty list while no level resources
// exist, so the returned reference stays valid either way.
const cSpriteList& spritesOf(cSpriteList cLevelResources::*list) {
    static const cSpriteList none;
    return gLevelResources ? gLevelResources->*list : none;
}

// The first two shell puffs, the ground burst's dust.
cSpriteList dustSprites() {
    const cSpriteList& puffs = spritesOf(&cLevelResources::shellPuffSprites);
    // Copies at most the first two entries; a list of one or none gives a shorter copy.
    return cSpriteList(puffs.begin(), puffs.begin() + (std::ptrdiff_t)std::min<size_t>(2, puffs.size()));
}

} // namespace

// ---- Ricochet spark ------------------------------------------------------------

cBulletHit::cBulletHit(const zVec2f& direction, bool thick)
    : m_velocity(direction * SPEED), m_trail(new zTracerSprite(thick ? THICK_WIDTH : THIN_WIDTH, TRAIL_LENGTH)),
      m_spin(randomUnit() * kSpinRange - kHalfSpinRange) {
    setAngle(m_velocity.angle());
    m_trail->setSprite(firstOf(spritesOf(&cLevelResources::fireTrailSprites)));
    m_trail->setBlendMode(BLEND_MODE_ADDITIVE);
    // The trail runs from opaque white at the head to clear white; the update lowers the head's
    // alpha as the spark ages.
    m_trail->setColours(zRGBA(255, 255, 255, 255), kClearWhite);
    addComponent(m_trail);
    registerEventHandler(addEventHandler(new zEventHandlerT<cBulletHit, zEventUpdate>(this, &cBulletHit::onUpdate)));
}

void cBulletHit::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    // The movement is guarded so that an update after age has reached 1 only deletes.
    if (m_age < 1.0f) {
        // The position advances with the velocity from before this update's slowing and turning.
        const zVec2f next = getPosition() + m_velocity * event->timeStep;
        // Slowing and spin are applied once per update, not per second, so they do not scale with
        // the time step.
        m_velocity *= SLOWING;
        m_velocity.rotate(m_spin);
        const float angle = getAngle() + m_spin;
        // Alpha comes from the age before this update's ageing: age 0.5 gives 255 - 127.5,
        // truncated to 127.
        const uint8_t alpha = (uint8_t)(255.0f - m_age * 255.0f);
        setTransform(next, angle);
        m_trail->setColours(zRGBA(255, 255, 255, alpha), kClearWhite);
        // At 4 per second and a 1/60 s step, age grows by about 0.067 per update, so the spark
        // lasts about 15 updates.
        m_age += event->timeStep * AGEING;
    }
    if (m_age >= 1.0f)
        deleteObject();
}

// ---- Puff ----------------------------------------------------------------------

cBulletPuff::cBulletPuff() : m_sprite(new zRenderableSprite()) {
    // A random starting angle anywhere in a full turn.
    setAngle(randomUnit() * Z_TWO_PI);
    m_sprite->setSprite(randomElement(spritesOf(&cLevelResources::incendiaryCloudSprites)));
    m_sprite->setScale(SCALE, SCALE);
    m_sprite->setSortLayer(SORT_LAYER);
    addComponent(m_sprite);
    registerEventHandler(addEventHandler(new zEventHandlerT<cBulletPuff, zEventUpdate>(this, &cBulletPuff::onUpdate)));
}

void cBulletPuff::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    setAngle(getAngle() + TURN);
    m_sprite->setColour(zRGBA(255, 255, 255, (uint8_t)(255.0f - m_age * 255.0f)));
    m_age += event->timeStep * AGEING;
    if (m_age >= 1.0f)
        deleteObject();
}

// ---- Ground burst ----------------------------------------------------------------

cBulletHittingGround::cBulletHittingGround() : m_particles(new zRenderableParticleSystem(CAPACITY)) {
    addComponent(m_particles);
    registerEventHandler(addEventHandler(new zEventHandlerT<cBulletHittingGround, zEventWorldInitialise>(
        this, &cBulletHittingGround::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBulletHittingGround, zEventUpdate>(this, &cBulletHittingGround::onUpdate)));
}

void cBulletHittingGround::setDirection(float x, float y) {
    const zVec2f direction(x, y);
    m_direction = direction / direction.length();
}

// Emitting at world entry, not construction, uses the direction set between construction and being
// added to the layer: 3 dusts (each with a shadow), 2 sparks and 2 marks, up to 10 of the 64
// slots.
void cBulletHittingGround::onWorldInitialise(zEventWorldInitialise*) {
    for (int32_t i = 0; i < DUSTS; ++i)
        emitDust();
    for (int32_t i = 0; i < SPARKS; ++i)
        emitSpark();
    const float kHoleSize = 0.5f, kHoleLife = 5.0f, kPlumeSize = 0.75f, kPlumeLife = 0.15f;
    emitMark(gLevelResources ? gLevelResources->bulletHoleSprite : nullptr, zVec2f(), kHoleSize, kHoleLife);
    // The plume sits 0.375 lower on y than the hole and lasts 0.15 s against the hole's 5 s.
    emitMark(gLevelResources ? gLevelResources->bulletPlumeSprite : nullptr, zVec2f(0.0f, -0.375f), kPlumeSize,
             kPlumeLife);
}

void cBulletHittingGround::emitDust() {
    zParticleSystem& system = *m_particles->getSystem();
    // A full system returns null and this dust is skipped.
    zParticle* dust = system.spawnParticle();
    if (!dust)
        return;
    dust->sprite = randomElement(dustSprites());
    // Speed 15 to 18.5 along the strike direction; the lifetime, 1 / ageRate, runs from 0.2 to 0.3
    // s.
    dust->velocity = m_direction * (15.0f + 3.5f * randomUnit());
    dust->drag = 0.5f;
    dust->ageRate = 1.0f / (0.2f + 0.1f * randomUnit());
    dust->startSize = zVec2f(0.5f, 0.5f);
    // Stretches from 0.5 square to 1 by 5, turned along its own velocity.
    dust->endSize = zVec2f(1.0f, 5.0f);
    dust->layer = 20;
    dust->rotation = dust->velocity.angle();
    const uint8_t grey = (uint8_t)(204.0f + 51.0f * randomUnit());
    dust->startColour = zRGBA(grey, grey, grey, 255);
    dust->endColour = zRGBA(128, 70, 27, 0);
    dust->start(0);
    zParticle* shadow = system.spawnParticle();
    if (!shadow)
        return;
    // The shadow copies the dust's settings, then moves at the dust's velocity plus (0.5, 0.5)
    // with no drag, in translucent black on layer 54. If the system fills after the dust, the dust
    // goes without a shadow.
    shadow->copySettings(*dust);
    shadow->velocity = dust->velocity + zVec2f(0.5f, 0.5f);
    shadow->drag = 0.0f;
    shadow->startColour = zRGBA(0, 0, 0, 64);
    shadow->endColour = zRGBA(0, 0, 0, 0);
    shadow->layer = 54;
    shadow->start(0);
}

void cBulletHittingGround::emitSpark() {
    zParticle* spark = m_particles->getSystem()->spawnParticle();
    if (!spark)
        return;
    // The heading lies within 7 degrees either side of the strike direction.
    const float heading = m_direction.angle() + (randomUnit() * 14.0f - 7.0f) * Z_DEGREES_TO_RADIANS;
    spark->sprite = randomElement(spritesOf(&cLevelResources::flameSprites));
    spark->startSize = zVec2f(0.1f, 0.5f);
    spark->endSize = zVec2f(0.1f, 1.0f);
    // A downward vector of length 20 to 22.5 turned by the heading, with the sprite turned the
    // same way; the lifetime runs from 0.1 to 0.18 s.
    zVec2f velocity(0.0f, -(20.0f + 2.5f * randomUnit()));
    velocity.rotate(heading);
    spark->velocity = velocity;
    spark->rotation = heading;
    spark->ageRate = 1.0f / (0.1f + 0.08f * randomUnit());
    spark->startColour = zRGBA(255, 64, 0, 255);
    spark->endColour = zRGBA(255, 64, 0, 0);
    spark->layer = 20;
    spark->blendMode = BLEND_MODE_ADDITIVE;
    spark->start(0);
}

void cBulletHittingGround::emitMark(zSprite* sprite, const zVec2f& position, float size, float lifetime) {
    zParticle* mark = m_particles->getSystem()->spawnParticle();
    if (!mark)
        return;
    mark->sprite = sprite;
    mark->position = position;
    mark->startSize = mark->endSize = zVec2f(size, size);
    // The age rate is the reciprocal of the lifetime: the 5 s hole ages 0.2 per second, the 0.15 s
    // plume about 6.7.
    mark->ageRate = 1.0f / lifetime;
    mark->startColour = zRGBA(255, 255, 255, 255);
    mark->endColour = zRGBA(0, 0, 0, 0);
    mark->layer = 50;
    mark->start(0);
}

void cBulletHittingGround::onUpdate(zEventUpdate*) {
    // The live count is zero once every particle has aged out, or from the start if none could be
    // spawned.
    if (!isDeleted() && m_particles->getSystem()->getLiveCount() == 0)
        deleteObject();
}
