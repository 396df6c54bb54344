/*
 * Steps the owned particle system on each update event. The local rectangle is kept on the bounds
 * of the live particles and cleared when none remain, so the owner's render box follows the
 * effect. render only sets the sort layer around the system's own draw, pushing no offset,
 * rotation, scale or colour.
 */
#include "world2D/zRenderableParticleSystem.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zParticleSystem.h"

Z_DEFINE_CLASS(zRenderableParticleSystem, zRenderable2)
Z_REGISTER_CLASS(zRenderableParticleSystem, nullptr);

namespace {
// The system keeps the bounds of its live particles.
constexpr int32_t kKeptBounds = 1;
} // namespace

zRenderableParticleSystem::zRenderableParticleSystem(int32_t capacity)
    : m_system(new zParticleSystem(capacity)) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zRenderableParticleSystem, zEventUpdate>(this, &zRenderableParticleSystem::onUpdate)));
    m_system->setBoundsMode(kKeptBounds);
}

zRenderableParticleSystem::~zRenderableParticleSystem() = default;

void zRenderableParticleSystem::render(zGfx2D* gfx) {
    gfx->pushLayer();
    gfx->layer = getSortLayer();
    m_system->render(*gfx);
    gfx->popLayer();
}

void zRenderableParticleSystem::onUpdate(zEventUpdate* event) {
    m_system->update(event->timeStep);
    // Either call marks the bounds stale and tells the owner.
    if (m_system->getLiveCount() > 0)
        setLocalRect(m_system->getBounds());
    else
        clearLocalRect();
}
