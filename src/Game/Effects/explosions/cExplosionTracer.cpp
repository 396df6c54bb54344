/*
 * Builds and drives a tracer. The constructor sets the velocity to the direction times SPEED,
 * faces along it, attaches an additive trail fading to clear white and draws a spin. Each update
 * then moves, slows, turns and ages the tracer until its life reaches 1.
 */
#include "Game/Effects/explosions/cExplosionTracer.h"

#include "Game/Effects/explosions/cExplosionBursts.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "render/zRenderEnums.h"
#include "world2D/zStretchedSprite.h"

Z_DEFINE_CLASS(cExplosionTracer, cVorlashObject)
Z_REGISTER_CLASS(cExplosionTracer, nullptr);

namespace {

const zRGBA kClearWhite(255, 255, 255, 0);

} // namespace

cExplosionTracer::cExplosionTracer(const zVec2f& direction)
    : m_velocity(direction * SPEED), m_trail(new zTracerSprite(TRAIL_WIDTH, TRAIL_LENGTH)),
      m_spin(randomRange(-MAX_SPIN, MAX_SPIN)) {
    setAngle(m_velocity.angle());
    m_trail->setSprite(explosionburst::fireTrailSprite());
    m_trail->setBlendMode(BLEND_MODE_ADDITIVE);
    m_trail->setColours(zRGBA(255, 255, 255, 255), kClearWhite);
    addComponent(m_trail);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cExplosionTracer, zEventUpdate>(this, &cExplosionTracer::onUpdate)));
}

void cExplosionTracer::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    if (m_life < 1.0f) {
        const float dt = event->timeStep;
        // The step uses the velocity from before this update's slowing and turn.
        const zVec2f next = getPosition() + m_velocity * dt;
        m_velocity *= SLOWING;
        m_velocity.rotate(m_spin);
        const float angle = getAngle() + m_spin;
        // Alpha falls linearly with life: life 0.5 gives 127, after the cast truncates 127.5.
        const uint8_t alpha = (uint8_t)(255.0f * (1.0f - m_life));
        setTransform(next, angle);
        m_trail->setColours(zRGBA(255, 255, 255, alpha), kClearWhite);
        m_life += AGEING * dt;
    }
    // This is checked after ageing, and not as an else, so the tracer is deleted in the same
    // update that its life reaches 1.
    if (m_life >= 1.0f)
        deleteObject();
}
