/*
 * Ties each particle explosion to its particle system. The constructor attaches the system and
 * registers the initialise and update handlers. Initialisation then calls the kind's start once,
 * and each update deletes the object as soon as no particle is live.
 */
#include "Game/Effects/explosions/cParticleExplosion.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zRenderableParticleSystem.h"

cParticleExplosion::cParticleExplosion(int32_t capacity) : m_particles(new zRenderableParticleSystem(capacity)) {
    addComponent(m_particles);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cParticleExplosion, zEventWorldInitialise>(this, &cParticleExplosion::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cParticleExplosion, zEventUpdate>(this, &cParticleExplosion::onUpdate)));
}

zParticleSystem& cParticleExplosion::particleSystem() const { return *m_particles->getSystem(); }

void cParticleExplosion::onWorldInitialise(zEventWorldInitialise*) { start(); }

void cParticleExplosion::onUpdate(zEventUpdate*) {
    // A start that spawns no particles ends the explosion on the first update.
    if (!hasLiveParticles() && !isDeleted())
        deleteObject();
}

void cParticleExplosion::applyDamageIfDealt(bool hitOwnTeam, bool reducePlayer) {
    if (dealsDamage)
        applyDamage(hitOwnTeam, reducePlayer);
}

bool cParticleExplosion::hasLiveParticles() const { return m_particles->getSystem()->getLiveCount() > 0; }
