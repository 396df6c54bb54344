// Batches whose quads put each texel on one whole pixel are sampled at the
// nearest texel; any other batch keeps its texture's filter.

#include "gfx2d/support/Gfx2DTestSupport.h"

#include "render/zMaterial.h"

#include <functional>
#include <set>

namespace {

using gfx2dtest::Gfx2DFixture;

constexpr int32_t kTexels = 4;
constexpr int32_t kLeft = 8, kTop = 8;
// Levels for indices 0..3 are 10, 70, 130 and 190, all distinct and within a byte, so any other
// value on screen is a blend.
constexpr uint8_t kStep = 60, kBase = 10;

uint8_t texelLevel(int32_t index) {
    return (uint8_t)(kBase + kStep * index);
}

class Gfx2DSampling : public Gfx2DFixture {
protected:
    // Each texel's red tells its column, its green its row: every neighbour differs.
    zSprite* makeRamp() {
        zImage image(kTexels, kTexels, RGBA_8888, 1);
        for (int32_t y = 0; y < kTexels; ++y)
            for (int32_t x = 0; x < kTexels; ++x)
                image.setPixel(x, y, zRGBA(texelLevel(x), texelLevel(y), 0, 255));
        // The texture keeps whatever filter a default zTextureCreation gives; only exact batches
        // are expected to override it.
        zTexture* texture = holds->hold(renderer->createTexture(&image, zTextureCreation()));
        return makeSprite(texture, 0, 0, kTexels, kTexels);
    }
    // Draws on black and answers the screen, with the GL calls of the flush.
    std::unique_ptr<zImage> drawn(const std::function<void()>& draw, std::vector<std::string>& flushCalls) {
        renderer->setClearColour(zRGBA(0, 0, 0, 255).toPacked());
        renderer->clear(CLEAR_COLOUR);
        batcher->setScreenProjection();
        draw();
        // Only the flush is traced, since that is where the batch binds its sampler and draws.
        flushCalls = rendertest::traceCalls([&] { batcher->flush(); });
        return std::unique_ptr<zImage>(renderer->grabScreen());
    }
    static zRGBA screenPixel(const zImage& image, int32_t x, int32_t y) {
        // Screen row y is image row kScreenSize - 1 - y, read at 3 bytes per pixel.
        const uint8_t* p = image.getRow(kScreenSize - 1 - y) + 3 * x;
        return zRGBA(p[0], p[1], p[2], 255);
    }
};

TEST_F(Gfx2DSampling, AQuadOfTexelsOnWholePixelsIsSampledNearestAndShowsTheTextureExactly) {
    zSprite* ramp = makeRamp();
    std::vector<std::string> calls;
    std::unique_ptr<zImage> image = drawn([&] { batcher->drawSpriteAt(ramp, kLeft, kTop, ALIGN_LEFT | ALIGN_TOP); },
                                          calls);
    EXPECT_TRUE(batcher->getMaterial().getNearestSampling());
    EXPECT_EQ(rendertest::countCalls(calls, "glBindSampler"), 1);
    // The texture's columns left to right; its rows top-down or bottom-up.
    const bool bottomUp = screenPixel(*image, kLeft, kTop).g == texelLevel(kTexels - 1);
    for (int32_t y = 0; y < kTexels; ++y)
        for (int32_t x = 0; x < kTexels; ++x) {
            const int32_t row = bottomUp ? kTexels - 1 - y : y;
            EXPECT_EQ(screenPixel(*image, kLeft + x, kTop + y), zRGBA(texelLevel(x), texelLevel(row), 0, 255))
                << x << "," << y;
        }
}

TEST_F(Gfx2DSampling, QuadsOffWholePixelsOrScaledKeepTheTexturesFilter) {
    const struct {
        const char* what;
        float x, y, scale;
    } cases[] = {
        {"half a pixel across", kLeft + 0.5f, kTop, 1.0f},
        {"half a pixel down", kLeft, kTop + 0.5f, 1.0f},
        {"twice the size", kLeft, kTop, 2.0f},
    };
    zSprite* ramp = makeRamp();
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        std::unique_ptr<zImage> image = drawn(
            [&] {
                // Push and pop keep each case's offset and scale out of later draws.
                batcher->pushTransform();
                batcher->translate(c.x, c.y);
                batcher->scale(c.scale, c.scale);
                batcher->implDrawSprite(ramp, ALIGN_LEFT | ALIGN_TOP);
                batcher->popTransform();
            },
            calls);
        EXPECT_FALSE(batcher->getMaterial().getNearestSampling()) << c.what;
        // Filtering blends neighbouring texels: levels between the texels' own appear.
        std::set<uint8_t> texelLevels;
        for (int32_t i = 0; i < kTexels; ++i)
            texelLevels.insert(texelLevel(i));
        int32_t blended = 0;
        // Only the inner 2x2 pixels are checked, so the edges against the black background are
        // left out.
        for (int32_t y = kTop + 1; y < kTop + kTexels - 1; ++y)
            for (int32_t x = kLeft + 1; x < kLeft + kTexels - 1; ++x) {
                const zRGBA pixel = screenPixel(*image, x, y);
                // A pixel counts when its red or its green is not one of the four texel levels.
                blended += !texelLevels.count(pixel.r) || !texelLevels.count(pixel.g);
            }
        EXPECT_GT(blended, 0) << c.what;
    }
}

TEST_F(Gfx2DSampling, OneQuadOffWholePixelsKeepsTheFilterForItsWholeBatch) {
    zSprite* ramp = makeRamp();
    std::vector<std::string> calls;
    drawn(
        [&] {
            batcher->drawSpriteAt(ramp, kLeft, kTop, ALIGN_LEFT | ALIGN_TOP);
            // The second copy starts at 16.5, clear of the first at 8..12, and shares its batch,
            // so one glDrawElements covers both quads.
            batcher->drawSpriteAt(ramp, kLeft + 2 * kTexels + 0.5f, kTop, ALIGN_LEFT | ALIGN_TOP);
        },
        calls);
    EXPECT_EQ(rendertest::countCalls(calls, "glDrawElements"), 1);
    EXPECT_FALSE(batcher->getMaterial().getNearestSampling());

    // The next exact batch binds the nearest sampler, and the one after that, exact too, leaves it.
    drawn([&] { batcher->drawSpriteAt(ramp, kLeft, kTop, ALIGN_LEFT | ALIGN_TOP); }, calls);
    EXPECT_EQ(rendertest::countCalls(calls, "glBindSampler"), 1);
    // Four pixels right of the last draw, still on whole pixels, so the nearest sampler it needs
    // is already bound.
    drawn([&] { batcher->drawSpriteAt(ramp, kLeft + kTexels, kTop, ALIGN_LEFT | ALIGN_TOP); }, calls);
    EXPECT_EQ(rendertest::countCalls(calls, "glBindSampler"), 0);
}

} // namespace
