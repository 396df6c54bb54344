/*
 * Builds a one-shot lightning flash as a game object with its own particle system component. The
 * constructor spawns every spark at once with a fixed lifetime, a random turn and a fade from
 * opaque to clear white. The update handler deletes the object once the system reports no live
 * particles. The two concrete classes differ only in spark count, size and scatter.
 */
#include "Game/Effects/explosions/cCriticalSpark.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"

Z_DEFINE_CLASS(cCriticalSpark, cVorlashObject)
Z_REGISTER_CLASS(cCriticalSpark, nullptr);
Z_DEFINE_CLASS(cCriticalSparkSmall, cVorlashObject)
Z_REGISTER_CLASS(cCriticalSparkSmall, nullptr);

namespace {

zSprite* lightning() {
    // With no level resources or an empty lightning list, sparks get a null sprite rather than
    // failing.
    if (!gLevelResources || gLevelResources->lightningSprites.empty())
        return nullptr;
    return gLevelResources->lightningSprites.front();
}

} // namespace

cCriticalSparkBase::cCriticalSparkBase(int32_t count, float size, float spread)
    : m_particles(new zRenderableParticleSystem(count)) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cCriticalSparkBase, zEventUpdate>(this, &cCriticalSparkBase::onUpdate)));
    // The component is attached before spawning, so the system exists and is owned by the object
    // while sparks are added.
    addComponent(m_particles);
    zParticleSystem& system = *m_particles->getSystem();
    for (int32_t i = 0; i < count; ++i) {
        zParticle* spark = system.spawnParticle();
        // A full system yields fewer sparks than count; the loop skips rather than stops.
        if (!spark)
            continue;
        spark->sprite = lightning();
        spark->startSize = spark->endSize = zVec2f(size, size);
        spark->blendMode = BLEND_MODE_ADDITIVE;
        // A LIFETIME of 0.5 s gives an ageRate of 2 per second.
        spark->ageRate = 1.0f / LIFETIME;
        spark->rotation = Z_TWO_PI * randomUnit();
        if (spread > 0.0f) {
            // y is drawn before x. Each lands in [-spread, spread], e.g. ±1.2 for cCriticalSpark.
            const float y = 2.0f * spread * randomUnit() - spread;
            const float x = 2.0f * spread * randomUnit() - spread;
            spark->position = zVec2f(x, y);
        }
        spark->startColour = zRGBA(255, 255, 255, 255);
        spark->endColour = zRGBA(255, 255, 255, 0);
        spark->layer = SORT_LAYER;
        spark->start(PARTICLE_FLICKER);
    }
}

void cCriticalSparkBase::onUpdate(zEventUpdate*) {
    // The isDeleted check stops deleteObject from being called again on later updates before the
    // object is gone.
    if (!isDeleted() && m_particles->getSystem()->getLiveCount() == 0)
        deleteObject();
}

cCriticalSpark::cCriticalSpark() : cCriticalSparkBase(COUNT, SIZE, SPREAD) {}

// A spread of 0 leaves the single spark at the position it was spawned with.
cCriticalSparkSmall::cCriticalSparkSmall() : cCriticalSparkBase(1, SIZE, 0.0f) {}
