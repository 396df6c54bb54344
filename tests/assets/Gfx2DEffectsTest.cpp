/*
 * Checks that zGfx2D batchers take their three built-in shaders from the installed host's loader,
 * so batchers share them through its cache. It also checks that without a host each batcher loads
 * its own. Finally, a batcher that outlives the loader must hold no effects yet still draw, flush
 * and be destroyed.
 */
#include "assets/support/AssetTestSupport.h"

#include "gfx2d/zGfx2D.h"
#include "render/zShader.h"

#include <memory>

namespace {

using assettest::AssetFixture;

TEST_F(AssetFixture, BatchersShareTheBuiltInEffectsThroughTheLoadersCache) {
    zGfx2D first(renderer.get()), second(renderer.get());
    ASSERT_NE(first.getSpriteEffect(), nullptr);
    EXPECT_EQ(first.getSpriteEffect(), second.getSpriteEffect());
    EXPECT_EQ(first.getColourEffect(), second.getColourEffect());
    EXPECT_EQ(first.getNormalMapEffect(), second.getNormalMapEffect());
    EXPECT_NE(first.getSpriteEffect(), first.getColourEffect());

    const struct {
        const char16_t* name;
        zShader* effect;
    } effects[] = {{zGfx2D::SPRITE_EFFECT_NAME, first.getSpriteEffect()},
                   {zGfx2D::COLOUR_EFFECT_NAME, first.getColourEffect()},
                   {zGfx2D::NORMAL_MAP_EFFECT_NAME, first.getNormalMapEffect()}};
    for (const auto& e : effects) {
        // findCached returns a counted reference, which is released below once the counts are
        // checked.
        zAsset* cached = host->loader.findCached(zString(e.name), zShader::getStaticClass());
        EXPECT_EQ(cached, e.effect) << toNarrow(zString(e.name));
        EXPECT_EQ(e.effect->getRefCount(), 3) << "one count per batcher and the lookup's";
        if (cached)
            cached->releaseRef();
    }
}

TEST_F(AssetFixture, WithoutAnAssetHostEachBatcherLoadsItsOwnEffects) {
    host.reset();
    zGfx2D first(renderer.get()), second(renderer.get());
    ASSERT_NE(first.getSpriteEffect(), nullptr);
    EXPECT_NE(first.getSpriteEffect(), second.getSpriteEffect());
    // With no cache, the batcher's own count is the only one.
    EXPECT_EQ(first.getSpriteEffect()->getRefCount(), 1);
}

TEST_F(AssetFixture, ABatcherOutlivingTheLoaderDrawsNothingAndIsDestroyedCleanly) {
    std::unique_ptr<zGfx2D> batcher(new zGfx2D(renderer.get()));
    host.reset(); // the loader deletes the cached effects outright
    EXPECT_EQ(batcher->getSpriteEffect(), nullptr);
    EXPECT_EQ(batcher->getColourEffect(), nullptr);
    // With null effects, a fill and a flush must draw nothing and not fail.
    batcher->implFillRect(4, 4, 0);
    batcher->flush();
    batcher.reset();
}

} // namespace
