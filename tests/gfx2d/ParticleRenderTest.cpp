/*
 * Checks how a particle system turns live particles into batched draws. Each test spawns particles
 * into the fixture's eight-slot system and renders them through a RecordingBatcher. The batcher
 * logs every point-sprite, sprite and textured-polygon call, with the layer and colour it held at
 * that moment. The test then compares that log, and the vertices the fixture reports, against
 * expected quads. SetUp must swap the recorder in as the batcher before any render, and quads are
 * read back four vertices per draw, in draw order.
 */
#include "gfx2d/support/Gfx2DTestSupport.h"
#include "support/MathTestSupport.h"

#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"

#include <cmath>
#include <string>

namespace {

using mathtest::box;

// The batcher itself, noting the layer and colour that each sprite draw was made with.
class RecordingBatcher : public zGfx2D {
public:
    // One logged call: which override ran, plus the layer and colour the batcher held when it ran.
    struct Draw {
        std::string what;
        int32_t layer;
        zRGBA colour;
    };
    using zGfx2D::zGfx2D;

    // Each override logs first and then forwards to the base, so geometry still reaches the
    // vertices and the log keeps draw order.
    void implDrawPointSprite(zSprite* sprite, uint32_t flags) override {
        note("point");
        zGfx2D::implDrawPointSprite(sprite, flags);
    }
    void implDrawSprite(zSprite* sprite, uint32_t flags) override {
        note("sprite");
        zGfx2D::implDrawSprite(sprite, flags);
    }
    // Streak particles reach the batcher through this textured-polygon path, so they are logged as
    // "streak".
    void implFillPolyTextured(const zVec2f* points, const zRGBA* colours, const zVec2f* uvs, zTexture* texture,
                              int32_t count) override {
        note("streak");
        zGfx2D::implFillPolyTextured(points, colours, uvs, texture, count);
    }

    std::vector<Draw> draws;

private:
    // Reads the batcher's own fields at the call, so a test sees the state the system set for that
    // draw rather than what it restored afterwards.
    void note(const char* what) { draws.push_back(Draw{what, layer, colour}); }
};

class ParticleRenderTest : public gfx2dtest::Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        // The base SetUp has to run first so the renderer exists; the fixture's batcher then takes
        // ownership, and recorder stays a plain alias for reading draws.
        recorder = new RecordingBatcher(renderer.get());
        batcher.reset(recorder);
        // The tests' numbers fit a 16 by 8 sprite: a PARTICLE_SPRITE of size (2, 0.5) is drawn 32
        // by 4.
        sprite = makeSprite(16, 8);
    }

    // A started particle of the kind at the position, size and colour.
    zParticle* spawn(int32_t kind, const zVec2f& position, const zVec2f& size, const zRGBA& colour = zRGBA()) {
        // spawnParticle gives nullptr once the pool is full, and the result is not checked; no
        // test here spawns more than five, so the eight slots are never exhausted.
        zParticle* particle = system.spawnParticle();
        particle->kind = kind;
        particle->sprite = sprite;
        particle->position = position;
        particle->startSize = size;
        particle->startColour = colour;
        particle->start(0);
        return particle;
    }

    // The vertices from the first, four at a time.
    std::vector<zVec2f> quad(size_t index) const {
        const std::vector<zVec2f> all = positions();
        if (all.size() < 4 * (index + 1))
            return {};
        return std::vector<zVec2f>(all.begin() + (long)(4 * index), all.begin() + (long)(4 * index + 4));
    }
    void expectQuad(size_t index, const std::vector<zVec2f>& expected, const char* what) const {
        const std::vector<zVec2f> actual = quad(index);
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t k = 0; k < actual.size(); ++k) {
            EXPECT_NEAR(actual[k].x, expected[k].x, 1e-4f) << what << " vertex " << k;
            EXPECT_NEAR(actual[k].y, expected[k].y, 1e-4f) << what << " vertex " << k;
        }
    }

    RecordingBatcher* recorder = nullptr; // owned by the fixture's batcher
    zSprite* sprite = nullptr;
    zParticleSystem system{8};
};

TEST_F(ParticleRenderTest, KindsDrawAtThePositionScaledByTheSize) {
    spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2), zRGBA(1, 2, 3, 4));
    spawn(PARTICLE_SPRITE, zVec2f(10, 20), zVec2f(2, 0.5f), zRGBA(5, 6, 7, 8));
    zParticle* aligned = spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2));
    aligned->alignFlags = ALIGN_LEFT_TOP;
    zParticle* rightBottom = spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2));
    rightBottom->alignFlags = ALIGN_RIGHT | ALIGN_BOTTOM;
    spawn(3, zVec2f(10, 20), zVec2f(4, 2)); // no such kind: nothing
    system.render(*batcher);

    // Four particles draw one quad each; the kind-3 particle adds none, so 4 × 4 = 16.
    ASSERT_EQ(vertexCount(), 16);
    // A point sprite is centred on its position with its size in pixels: x 10 ± 2, y 20 ± 1.
    expectQuad(0, box(8, 19, 12, 21), "point sprite");
    // A sprite scales the 16 by 8 sprite by its size to 32 by 4, centred: x 10 ± 16 gives −6 to
    // 26, y 20 ± 2 gives 18 to 22.
    expectQuad(1, box(-6, 18, 26, 22), "sprite");
    expectQuad(2, box(10, 20, 14, 22), "left and top edges on the position");
    expectQuad(3, box(6, 18, 10, 20), "right and bottom edges on the position");
    // Vertex 0 belongs to the first quad and vertex 4 to the second, each carrying its particle's
    // start colour.
    EXPECT_EQ(vertices()[0].colour, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(vertices()[4].colour, zRGBA(5, 6, 7, 8));
}

TEST_F(ParticleRenderTest, WobbleScalesTheChosenAxis) {
    zParticle* acrossX = spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2));
    acrossX->wobbleRate = 0.1f;
    acrossX->wobblePhase = 0.25f; // 2 sin²(pi / 4) - 1 = 0
    zParticle* acrossY = spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2));
    acrossY->wobbleRate = 0.1f;
    acrossY->wobbleAxis = PARTICLE_WOBBLE_Y;
    acrossY->wobblePhase = 0.25f;
    system.render(*batcher);
    // The default axis is x: the width 4 times 0 collapses to x 10, while the height keeps 19 to
    // 21.
    expectQuad(0, box(10, 19, 10, 21), "x");
    expectQuad(1, box(8, 20, 12, 20), "y");
}

TEST_F(ParticleRenderTest, RenderRestoresTheBatcherAndSkipsDelayedParticles) {
    zParticle* added = spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2));
    added->blendMode = BLEND_MODE_ADDITIVE;
    added->layer = 7;
    zParticle* delayed = spawn(PARTICLE_POINT_SPRITE, zVec2f(30, 20), zVec2f(4, 2));
    delayed->delay = 1;
    batcher->colour = zRGBA(9, 8, 7, 6);
    batcher->layer = 3;
    system.render(*batcher);

    // The delayed particle makes no draw, and the additive one was drawn on its own layer 7
    // instead of the batcher's 3.
    ASSERT_EQ(recorder->draws.size(), 1u);
    EXPECT_EQ(recorder->draws[0].layer, 7);
    EXPECT_EQ(batcher->colour, zRGBA(9, 8, 7, 6));
    EXPECT_EQ(batcher->layer, 3);
    // After render the batcher has its colour, layer, alpha blend and zero transform back, even
    // though this particle used additive blending.
    EXPECT_EQ(batcher->getBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(batcher->getTransform().position, zVec2f(0, 0));
    EXPECT_EQ(vertexCount(), 0); // the additive quad was drawn when the mode went back
}

TEST_F(ParticleRenderTest, HeightDrawsAHalfAlphaBlackShadowAtTheOffset) {
    system.enableHeight();
    zParticle* point = spawn(PARTICLE_POINT_SPRITE, zVec2f(10, 20), zVec2f(4, 2), zRGBA(50, 60, 70, 201));
    point->heightOffset = 3.0f;
    point->layer = 2;
    point->shadowLayer = 5;
    point->alignFlags = ALIGN_LEFT; // the shadow is not aligned
    zParticle* streak = spawn(PARTICLE_STREAK, zVec2f(1, 0), zVec2f(2, 2));
    streak->previousPosition = zVec2f(0, 0);
    streak->heightOffset = 3.0f;
    system.render(*batcher);

    // Draw order is the particle, then its shadow, then the streak.
    ASSERT_EQ(recorder->draws.size(), 3u); // a streak has no shadow
    EXPECT_EQ(recorder->draws[0].layer, 2);
    EXPECT_EQ(recorder->draws[1].layer, 5);
    // The shadow is black with half the particle's alpha: 201 / 2, rounded down, is 100.
    EXPECT_EQ(recorder->draws[1].colour, zRGBA(0, 0, 0, 100));
    EXPECT_EQ(recorder->draws[2].what, "streak");
    expectQuad(0, box(10, 19, 14, 21), "particle");
    // The shadow is moved by heightOffset 3 on both axes, centred on (13, 23) with the particle's
    // 4 by 2 size.
    expectQuad(1, box(11, 22, 15, 24), "shadow");
    EXPECT_EQ(vertices()[4].colour, zRGBA(0, 0, 0, 100));
}

TEST_F(ParticleRenderTest, AStreakRunsFourUpdatesOfMotionAndNothingWhenStill) {
    zParticle* still = spawn(PARTICLE_STREAK, zVec2f(5, 5), zVec2f(2, 2));
    zParticle* bare = spawn(PARTICLE_STREAK, zVec2f(1, 0), zVec2f(2, 2));
    bare->previousPosition = zVec2f(0, 0);
    bare->sprite = nullptr;
    system.render(*batcher);
    // The still streak has no motion and the bare one has no sprite, so neither adds vertices.
    EXPECT_EQ(vertexCount(), 0);

    system.clear();
    zParticle* moving = spawn(PARTICLE_STREAK, zVec2f(1, 0), zVec2f(2, 2));
    moving->previousPosition = zVec2f(0, 0);
    system.render(*batcher);
    // From the position to 4 x (1, 0) in axes scaled by 2; width 2 across, scaled too.
    expectQuad(0, {zVec2f(1, -2), zVec2f(1, 2), zVec2f(9, 2), zVec2f(9, -2)}, "streak");
    (void)still;
}

TEST_F(ParticleRenderTest, RenderVisibleTestsEachParticleOnlyInItsBoundsMode) {
    spawn(PARTICLE_SPRITE, zVec2f(10, 10), zVec2f(1, 1));
    spawn(PARTICLE_POINT_SPRITE, zVec2f(100, 10), zVec2f(4, 4)); // outside
    zParticle* delayed = spawn(PARTICLE_POINT_SPRITE, zVec2f(12, 12), zVec2f(4, 4));
    delayed->delay = 2;
    zParticle* edge = spawn(PARTICLE_POINT_SPRITE, zVec2f(-3, 10), zVec2f(3, 3));
    edge->alignFlags = ALIGN_LEFT; // not used here
    const zRect2f view(0, 0, 50, 50);

    // The default bounds mode also draws the particle at x 100; only the delayed one is left out.
    system.renderVisible(*batcher, view);
    EXPECT_EQ(recorder->draws.size(), 3u) << "bounds mode 1 draws everything not delayed";

    recorder->draws.clear();
    // Flushing drops the first pass's vertices, so the second pass's draw is read as quad 0.
    batcher->flush();
    system.setBoundsMode(PARTICLE_BOUNDS_PER_PARTICLE);
    system.renderVisible(*batcher, view);
    ASSERT_EQ(recorder->draws.size(), 1u); // the edge particle's box ends exactly at x 0
    EXPECT_EQ(recorder->draws[0].what, "point"); // a sprite particle is drawn as a point sprite
    // Drawn as a point, the 1 by 1 size is used directly, 9.5 to 10.5, rather than scaling the 16
    // by 8 sprite.
    expectQuad(0, box(9.5f, 9.5f, 10.5f, 10.5f), "visible");
}

} // namespace
