/*
 * Tests zRenderableParticleSystem, a renderable that owns a zParticleSystem of a given capacity
 * and takes its local rectangle from that system's bounds. Update events sent to the owning object
 * step the system; while particles live the renderable's rectangle equals the system's bounds, and
 * once none live it reports no local rectangle. Each step marks the bounds stale until
 * updateBounds is called. Rendering draws the particles under the renderable's sort layer and
 * leaves the batcher's own layer as it was.
 */
#include "gfx2d/support/Gfx2DTestSupport.h"

#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zParticle.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kStale = zRenderable2::FLAG_BOUNDS_STALE;
constexpr uint32_t kNoRect = zRenderable2::FLAG_NO_LOCAL_RECT;

// Steps the system as a running world would, by sending an update event to the owner rather than
// calling the renderable directly.
void stepOwner(zWorld2Obj& owner, float timeStep) {
    zEventUpdate update;
    update.timeStep = timeStep;
    owner.sendEvent(&update);
}

// A live particle of the system at the position, of the size, living one second.
void spawn(zParticleSystem& system, const zVec2f& position, const zVec2f& size, zSprite* sprite = nullptr) {
    // spawnParticle gives null when the system has no free slot; the assert then returns from this
    // helper only, not from the test.
    zParticle* particle = system.spawnParticle();
    ASSERT_NE(particle, nullptr);
    particle->kind = PARTICLE_POINT_SPRITE;
    particle->sprite = sprite;
    particle->position = position;
    particle->startSize = size;
    // An age rate of 1 over steps of 0.25 ends each particle after about four steps.
    particle->ageRate = 1.0f;
    particle->start(0);
}

TEST(RenderableParticleSystem, OwnsASystemThatKeepsItsBounds) {
    zRenderableParticleSystem renderable(2);
    ASSERT_NE(renderable.getSystem(), nullptr);
    EXPECT_EQ(renderable.getSystem()->getCapacity(), 2);
    EXPECT_EQ(renderable.getSystem()->getBoundsMode(), 1);
    EXPECT_EQ(zRenderableParticleSystem::getStaticClass()->getBase(), zRenderable2::getStaticClass());
}

TEST(RenderableParticleSystem, BoundsFollowTheLiveParticlesAndGoWithTheLast) {
    zWorld2Obj owner;
    auto* renderable = new zRenderableParticleSystem(4);
    owner.addComponent(renderable);

    stepOwner(owner, 0.25f);
    // With no live particle, the step sets both the no-rectangle and the stale flag.
    EXPECT_NE(renderable->getFlags() & kNoRect, 0u); // nothing lives
    EXPECT_NE(renderable->getFlags() & kStale, 0u);

    spawn(*renderable->getSystem(), zVec2f(0.0f, 0.0f), zVec2f(4.0f, 4.0f));
    spawn(*renderable->getSystem(), zVec2f(10.0f, 0.0f), zVec2f(2.0f, 2.0f));
    stepOwner(owner, 0.25f);
    EXPECT_EQ(renderable->getFlags() & kNoRect, 0u);
    EXPECT_NE(renderable->getFlags() & kStale, 0u);
    const zAABB2f& rect = renderable->getLocalRect();
    const zAABB2f& bounds = renderable->getSystem()->getBounds();
    EXPECT_EQ(rect.minX, bounds.minX);
    EXPECT_EQ(rect.maxX, bounds.maxX);
    EXPECT_EQ(rect.minY, bounds.minY);
    EXPECT_EQ(rect.maxY, bounds.maxY);
    // The rectangle reaches past the particle centres at 0 and 10 because the particles' sizes are
    // included.
    EXPECT_LT(rect.minX, 0.0f);
    EXPECT_GT(rect.maxX, 10.0f);

    // Clearing the stale flag here lets the last checks show that the final step sets it again.
    renderable->updateBounds();
    // Up to five steps, one more than the four a particle lives, stopping as soon as none remain.
    for (int i = 0; i < 5 && renderable->getSystem()->getLiveCount() > 0; ++i)
        stepOwner(owner, 0.25f);
    EXPECT_EQ(renderable->getSystem()->getLiveCount(), 0);
    stepOwner(owner, 0.25f);
    EXPECT_NE(renderable->getFlags() & kNoRect, 0u);
    EXPECT_NE(renderable->getFlags() & kStale, 0u);
}

using RenderableParticleSystemDraw = gfx2dtest::Gfx2DFixture;

TEST_F(RenderableParticleSystemDraw, DrawsInItsSortLayerAndRestoresTheBatcher) {
    zRenderableParticleSystem renderable(4);
    renderable.setSortLayer(7);
    spawn(*renderable.getSystem(), zVec2f(3.0f, 4.0f), zVec2f(2.0f, 2.0f), makeSprite(8, 8));
    // The batcher's layer (-2) differs from the renderable's sort layer (7), so the check shows
    // render put it back.
    batcher->layer = -2;
    renderable.render(batcher.get());
    EXPECT_EQ(batcher->layer, -2);
    EXPECT_GT(batcher->getBatch()->getVertexCount(), 0u);
}

} // namespace
