/*
 * Tests the deferred batcher, which records draw calls as pooled commands instead of drawing them.
 * Each command keeps the transform, colour, blend mode, shader and a sort key made from its layer
 * and call index. On flush, or before a scissor change, the commands are sorted, with higher
 * layers first and recording order within a layer. They are then replayed, except those behind a
 * layer given to hideBehind, and released. The pool grows in fixed blocks and reuses released
 * records. The geometry array grows to the larger of twice its size and what is needed. Some tests
 * check pixels after replay; others count the draws made.
 */
#include "gfx2d/support/DeferredTestSupport.h"
#include "support/LogCapture.h"

#include "gfx2d/zGfx2Dx.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using gfx2dtest::DeferredFixture;

const zRGBA kRed(255, 0, 0, 255);
const zRGBA kGreen(0, 255, 0, 255);

// Records with the given keys, each tagged with its place; answers the tags
// in sorted order.
std::vector<uint32_t> sortedTags(const std::vector<uint64_t>& keys) {
    zGfx2DCommandPool pool(zGfx2Dx::COMMAND_BLOCK_SIZE);
    for (uint32_t i = 0; i < keys.size(); ++i) {
        // Each record's first field is used as a tag for its recording position, so the order
        // after sorting can be read back.
        zGfx2DCommand* command = pool.allocate();
        command->sortKey = keys[i];
        command->first = i;
    }
    pool.sort(zGfx2Dx::compareCommands);
    std::vector<uint32_t> tags;
    const zGfx2DCommand* previous = nullptr;
    for (const zGfx2DCommand* c = pool.getFirst(); c; c = c->next) {
        // The sort relinks the list, so each record's previous pointer and the pool's last record
        // must match the new order.
        EXPECT_EQ(c->previous, previous); // back links rebuilt
        previous = c;
        tags.push_back(c->first);
    }
    EXPECT_EQ(pool.getLast(), previous);
    return tags;
}

TEST(DeferredListSort, HigherLayersReplayFirstAndALayerKeepsItsRecordingOrder) {
    const struct {
        const char* name;
        std::vector<int32_t> layers; // one call per entry, in recording order
        std::vector<uint32_t> replayed;
    } cases[] = {
        {"layers 5, 0, 5", {5, 0, 5}, {0, 2, 1}},
        {"layer -1 is in front of 0", {-1, 0}, {1, 0}},
        {"layer 32767 is the furthest back", {0, 32767, -32768, 100}, {1, 3, 0, 2}},
        {"only the low 16 bits count", {65536 + 3, 2, 3}, {0, 2, 1}},
        {"one layer", {4, 4, 4, 4, 4}, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        std::vector<uint64_t> keys;
        for (uint32_t i = 0; i < c.layers.size(); ++i)
            keys.push_back(zGfx2Dx::makeSortKey(c.layers[i], i));
        EXPECT_EQ(sortedTags(keys), c.replayed) << c.name;
    }
}

TEST(DeferredListSort, EqualKeysKeepTheirOrder) {
    // Keys sort from highest to lowest, and equal keys stay in recording order: the two 9s (2, 4)
    // come first, then the 7s (0, 1, 3), then the 1 (5).
    EXPECT_EQ(sortedTags({7, 7, 9, 7, 9, 1}), (std::vector<uint32_t>{2, 4, 0, 1, 3, 5}));
}

TEST(DeferredListSort, MoreThan65535CallsOnOneLayerKeepTheirOrder) {
    const uint32_t calls = 70000;
    std::vector<uint64_t> keys;
    for (uint32_t i = 0; i < calls; ++i)
        keys.push_back(zGfx2Dx::makeSortKey(0, i));
    const std::vector<uint32_t> tags = sortedTags(keys);
    ASSERT_EQ(tags.size(), calls);
    for (uint32_t i = 0; i < calls; ++i)
        ASSERT_EQ(tags[i], i);
}

TEST(DeferredListPool, ReleasedRecordsAreHandedOutAgainWithoutGrowing) {
    zGfx2DCommandPool pool(4);
    // Reserving 6 rounds up to whole blocks of 4, giving 2 blocks and 8 records. The ninth
    // allocation adds a third block, giving 12.
    pool.reserve(6);
    EXPECT_EQ(pool.getTotal(), 8u);
    EXPECT_EQ(pool.getBlockCount(), 2u);
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(pool.allocate(), nullptr);
    EXPECT_EQ(pool.getTotal(), 12u);
    EXPECT_EQ(pool.getUsedCount(), 9u);
    // releaseAll keeps the blocks and empties the list, so the next 12 allocations reuse them.
    pool.releaseAll();
    EXPECT_EQ(pool.getUsedCount(), 0u);
    EXPECT_EQ(pool.getFirst(), nullptr);
    for (int i = 0; i < 12; ++i)
        ASSERT_NE(pool.allocate(), nullptr);
    EXPECT_EQ(pool.getTotal(), 12u);
}

TEST_F(DeferredFixture, StartsWithItsPoolAndGeometryReserved) {
    // 2048 records in 4 blocks makes 512 per block, which the 2049-command test relies on.
    EXPECT_EQ(list->getCommands().getTotal(), 2048u);
    EXPECT_EQ(list->getCommands().getBlockCount(), 4u);
    EXPECT_EQ(list->getCommands().getUsedCount(), 0u);
    EXPECT_EQ(list->getGeometrySize(), 2048u);
    EXPECT_EQ(list->getRecordingBlendMode(), 0);
    EXPECT_EQ(list->getRecordingShader(), nullptr);
    EXPECT_EQ(list->getBatch()->getVertexCapacity(), 1024);
    EXPECT_EQ(list->getBatch()->getIndexCapacity(), 1536);
}

TEST_F(DeferredFixture, ACallRecordsTheStateCurrentAtTheCallAndDrawsNothing) {
    zSprite* sprite = makeSprite(4, 4);
    zShader* shader = list->getColourEffect();
    // drawsDuring counts the draws made inside the lambda. Recording must make none.
    const int draws = drawsDuring([&] {
        list->translate(3, 4);
        list->colour = zRGBA(10, 20, 30, 40);
        list->layer = 7;
        list->setBlendMode(2);
        list->setShader(shader);
        list->implDrawSprite(sprite, ALIGN_LEFT_TOP);
        list->colour = zRGBA();
        list->implDrawSprite(sprite, 0);
    });
    EXPECT_EQ(draws, 0);
    // setBlendMode and setShader change only the recording state; the batcher's own blend mode
    // stays 1 and its custom shader stays null.
    EXPECT_EQ(list->getBlendMode(), 1); // the batcher's own blend mode is untouched
    EXPECT_EQ(list->getCustomShader(), nullptr);
    const std::vector<const zGfx2DCommand*> recorded = commands();
    ASSERT_EQ(recorded.size(), 2u);
    const zGfx2DCommand& first = *recorded[0];
    EXPECT_EQ(first.kind, GFX2D_COMMAND_SPRITE);
    EXPECT_EQ(first.asset.get(), sprite);
    EXPECT_EQ(first.flags, (uint32_t)ALIGN_LEFT_TOP);
    EXPECT_EQ(first.transform.position, zVec2f(3, 4));
    EXPECT_EQ(first.colour, zRGBA(10, 20, 30, 40));
    EXPECT_EQ(first.blendMode, 2);
    EXPECT_EQ(first.shader.get(), shader);
    // Both calls share layer 7 and take call indices 0 and 1, so they replay in recording order.
    EXPECT_EQ(first.sortKey, zGfx2Dx::makeSortKey(7, 0));
    EXPECT_EQ(recorded[1]->colour, zRGBA());
    EXPECT_EQ(recorded[1]->sortKey, zGfx2Dx::makeSortKey(7, 1));
}

TEST_F(DeferredFixture, EachOperationRecordsItsKind) {
    zSprite* sprite = makeSprite(4, 4);
    zTexture* texture = makeTexture(4, 4);
    zMesh mesh(zGfx2D::getVertexFormat(), 3, 3);
    zMaterial material;
    const zVec2f points[3] = {zVec2f(0, 0), zVec2f(4, 0), zVec2f(4, 4)};
    const struct {
        const char* name;
        std::function<void()> call;
        int32_t kind;
        uint32_t points;
    } cases[] = {
        {"sprite", [&] { list->implDrawSprite(sprite, 0); }, GFX2D_COMMAND_SPRITE, 0},
        {"point sprite", [&] { list->implDrawPointSprite(sprite, 0); }, GFX2D_COMMAND_POINT_SPRITE, 0},
        {"sprite region", [&] { list->implDrawSpriteRegion(sprite, 1, 1, 2, 2, 0); }, GFX2D_COMMAND_SPRITE_REGION,
         0},
        {"texture", [&] { list->implDrawTexture(texture, 0); }, GFX2D_COMMAND_TEXTURE, 0},
        {"texture region", [&] { list->implDrawTextureRegion(texture, 0, 0, 2, 2, 0); },
         GFX2D_COMMAND_TEXTURE_REGION, 0},
        {"mesh", [&] { list->implDrawMesh(&mesh, &material); }, GFX2D_COMMAND_MESH, 0},
        {"open lines", [&] { list->implDrawLines(points, nullptr, 3, false); }, GFX2D_COMMAND_LINES_OPEN, 3},
        {"closed lines", [&] { list->drawCircle(5); }, GFX2D_COMMAND_LINES_CLOSED, 16},
        {"polygon", [&] { list->implFillPoly(points, nullptr, 3); }, GFX2D_COMMAND_POLY, 3},
        {"rectangle", [&] { list->fillRectAt(1, 1, 4, 2, 0); }, GFX2D_COMMAND_POLY, 4},
        {"textured polygon", [&] { list->implFillPolyTextured(points, nullptr, points, texture, 3); },
         GFX2D_COMMAND_POLY_TEXTURED, 3},
        {"normal-mapped polygon",
         [&] { list->implFillPolyNrmMap(points, nullptr, points, points, texture, texture, 3); },
         GFX2D_COMMAND_POLY_NRM_MAP, 3},
    };
    for (const auto& c : cases) {
        c.call();
        const std::vector<const zGfx2DCommand*> recorded = commands();
        ASSERT_EQ(recorded.size(), 1u) << c.name;
        EXPECT_EQ(recorded[0]->kind, c.kind) << c.name;
        EXPECT_EQ(recorded[0]->count, c.points) << c.name;
        // Each flush must release both the command and its points, so the next case starts empty.
        list->flush();
        EXPECT_EQ(list->getCommands().getUsedCount(), 0u) << c.name;
        EXPECT_EQ(list->getGeometryUsed(), 0u) << c.name;
    }
}

TEST_F(DeferredFixture, CallsWithoutSpriteTextureMeshOrPointsRecordNothing) {
    // Null sprites, textures, meshes or point arrays are ignored rather than recorded.
    list->implDrawSprite(nullptr, 0);
    list->implDrawTexture(nullptr, 0);
    list->implDrawMesh(nullptr, nullptr);
    list->implFillPoly(nullptr, nullptr, 3);
    list->implDrawLines(nullptr, nullptr, 2, false);
    EXPECT_EQ(list->getCommands().getUsedCount(), 0u);
}

TEST_F(DeferredFixture, ANormalMappedSpriteRecordsTwoPassesThroughImplDrawSpriteAndOneThroughItsOwnCall) {
    zSprite* sprite = makeSprite(8, 8);
    sprite->setNormalMap(makeSprite(8, 8));
    list->implDrawSprite(sprite, 0);
    std::vector<const zGfx2DCommand*> recorded = commands();
    ASSERT_EQ(recorded.size(), 2u);
    // Through implDrawSprite, the normal-mapped pass is recorded first, followed by a plain sprite
    // pass. implDrawSpriteNrmMap records only the one pass.
    EXPECT_EQ(recorded[0]->kind, GFX2D_COMMAND_SPRITE_NRM_MAP);
    EXPECT_EQ(recorded[1]->kind, GFX2D_COMMAND_SPRITE);
    list->flush();
    list->implDrawSpriteNrmMap(sprite, 0);
    EXPECT_EQ(list->getCommands().getUsedCount(), 1u);
    list->flush();
    sprite->setNormalMap(nullptr);
}

TEST_F(DeferredFixture, A2049CommandFrameAddsOneBlockAndTheNextFrameDoesNotGrow) {
    zSprite* sprite = makeSprite(2, 2);
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < 2049; ++i)
            list->implDrawSprite(sprite, 0);
        EXPECT_EQ(list->getCommands().getUsedCount(), 2049u) << frame;
        // Frame one has 2049 commands, one past the 2048 reserved, so one 512-record block is
        // added, making 2560. Frame two fits in those blocks.
        EXPECT_EQ(list->getCommands().getTotal(), 2560u) << frame;
        EXPECT_EQ(list->getCommands().getBlockCount(), 5u) << frame;
        list->flush();
    }
}

TEST_F(DeferredFixture, GeometryArraysGrowToTheLargerOfTwiceTheirSizeAndTheNeed) {
    std::vector<zVec2f> points(9000, zVec2f(1, 1));
    list->implFillPoly(points.data(), nullptr, 1000);
    // 1000 points fit in the 2048 reserved.
    EXPECT_EQ(list->getGeometrySize(), 2048u);
    list->implFillPoly(points.data(), nullptr, 1048); // exactly full grows
    // 1000 + 1048 fills the 2048 exactly, and that already grows the array to 2 * 2048.
    EXPECT_EQ(list->getGeometrySize(), 4096u);
    list->implFillPoly(points.data(), nullptr, 9000);
    // 2048 + 9000 = 11048 is more than 2 * 4096 = 8192, so the array grows to exactly the need.
    EXPECT_EQ(list->getGeometrySize(), 11048u);
    EXPECT_EQ(list->getGeometryUsed(), 11048u);
    list->flush();
    EXPECT_EQ(list->getGeometryUsed(), 0u);
    // Flushing resets the used count but keeps the grown size.
    EXPECT_EQ(list->getGeometrySize(), 11048u);
}

TEST_F(DeferredFixture, SetScissorDrawsWhatWasRecordedBeforeIt) {
    list->implDrawSprite(makeSprite(4, 4), 0);
    // Changing the scissor first replays what was recorded, so the sprite is drawn under the old
    // scissor. resetScissor with nothing recorded draws nothing.
    EXPECT_EQ(drawsDuring([&] { list->setScissor(0, 0, 32, 32); }), 1);
    EXPECT_EQ(list->getCommands().getUsedCount(), 0u);
    EXPECT_EQ(drawsDuring([&] { list->resetScissor(); }), 0);
}

TEST_F(DeferredFixture, AFlushWithoutCommandsDrawsOnlyWhatTheBatchHolds) {
    zTexture* texture = makeTexture(4, 4);
    EXPECT_EQ(drawsDuring([&] { list->flush(); }), 0);
    // A texture rectangle is not recorded as a command; it goes into the batch and is drawn by the
    // next flush.
    list->implDrawTextureRect(texture, zRect2f(0, 0, 4, 4), zRect2f(0, 0, 4, 4));
    EXPECT_EQ(list->getCommands().getUsedCount(), 0u);
    EXPECT_EQ(drawsDuring([&] { list->flush(); }), 1);
}

TEST_F(DeferredFixture, TheReplayRestoresTheTransformAndLeavesTheLastColourAndBlendMode) {
    list->translate(5, 6);
    list->colour = zRGBA(1, 2, 3, 4);
    list->setBlendMode(2);
    list->implDrawSprite(makeSprite(4, 4), 0);
    list->colour = zRGBA(9, 9, 9, 9);
    list->translate(1, 1);
    list->flush();
    // After replay the transform is the current one, (5, 6) + (1, 1), not the one recorded. The
    // colour and blend mode are left as the replayed command had them, which overwrites the (9, 9,
    // 9, 9) set after the call.
    EXPECT_EQ(list->getTransform().position, zVec2f(6, 7));
    EXPECT_EQ(list->colour, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(list->getBlendMode(), 2);
    EXPECT_EQ(list->getRecordingBlendMode(), 2);
}

TEST_F(DeferredFixture, ASpriteReleasedBeforeTheFlushIsNotDrawn) {
    zSprite* sprite = new zSprite();
    sprite->addRef();
    sprite->set(nullptr, makeTexture(4, 4), 0, 0, 4, 4);
    list->implDrawSprite(sprite, 0);
    // The caller's only reference is released after recording, and replay must then draw nothing
    // for it.
    sprite->releaseRef();
    EXPECT_EQ(drawsDuring([&] { list->flush(); }), 0);
}

// Two 16 x 16 sprites overlapping at (20, 20): whatever the recording order,
// the lower layer is on top.
TEST_F(DeferredFixture, OverlappingSpritesAppearInLayerOrder) {
    zSprite* red = makeSprite(makeTexture(16, 16, kRed), 0, 0, 16, 16);
    zSprite* green = makeSprite(makeTexture(16, 16, kGreen), 0, 0, 16, 16);
    for (bool greenFirst : {true, false}) {
        clearToBlack();
        const auto drawGreen = [&] {
            list->layer = 5;
            // Flag 0 centres a sprite on its point: green covers 16 to 32 and red 8 to 24. (20,
            // 20) is in both, and (30, 30) is in green only.
            list->drawSpriteAt(green, 24, 24, 0);
        };
        const auto drawRed = [&] {
            list->layer = 0;
            list->drawSpriteAt(red, 16, 16, 0);
        };
        if (greenFirst) {
            drawGreen();
            drawRed();
        } else {
            drawRed();
            drawGreen();
        }
        list->flush();
        EXPECT_EQ(pixelAt(20, 20), kRed) << greenFirst;
        EXPECT_EQ(pixelAt(30, 30), kGreen) << greenFirst;
    }
}

// Sprites on layers 7, 5 (the covering one) and 3: calls further back than
// the nearest covering layer told are dropped, the rest drawn; the cover
// lasts until the flush.
TEST_F(DeferredFixture, CallsBehindACoveringLayerAreDroppedUntilTheFlush) {
    // A texture each, so that each is a draw call of its own.
    const int32_t layers[] = {7, 5, 3};
    zSprite* sprites[] = {makeSprite(4, 4), makeSprite(4, 4), makeSprite(4, 4)};
    const auto drawOnLayers = [&] {
        // Layers 7, 5 and 3 each get one sprite. A cover on layer n drops the calls on layers
        // above n: a cover on 5 drops layer 7 and draws 5 and 3.
        for (int32_t i = 0; i < 3; ++i) {
            list->layer = layers[i];
            list->implDrawSprite(sprites[i], 0);
        }
    };
    const struct {
        const char* what;
        std::vector<int32_t> covers;
        int32_t drawn;
    } cases[] = {
        {"no cover", {}, 3},
        {"cover on 5", {5}, 2},
        {"covers on 5 and 7: the nearer counts", {7, 5}, 2},
        {"cover on 3", {3}, 1},
        {"cover in front of all", {-20}, 0},
        {"cover behind all", {9}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drawOnLayers();
        for (int32_t cover : c.covers)
            list->hideBehind(cover);
        EXPECT_EQ(drawsDuring([&] { list->flush(); }), c.drawn);
        EXPECT_EQ(list->getCommands().getUsedCount(), 0u) << "dropped calls are released too";
    }
    // The cover of one flush does not reach the next.
    list->hideBehind(-20);
    list->flush();
    drawOnLayers();
    EXPECT_EQ(drawsDuring([&] { list->flush(); }), 3);
}

TEST_F(DeferredFixture, PolygonsWithoutColoursReplayInTheRecordedColour) {
    zTexture* white = makeTexture(4, 4);
    const zVec2f square[4] = {zVec2f(0, 0), zVec2f(32, 0), zVec2f(32, 32), zVec2f(0, 32)};
    const zVec2f uvs[4] = {zVec2f(0, 0), zVec2f(1, 0), zVec2f(1, 1), zVec2f(0, 1)};
    clearToBlack();
    list->colour = zRGBA(200, 100, 50, 255);
    list->implFillPoly(square, nullptr, 4);
    list->flush();
    EXPECT_EQ(pixelAt(16, 16), zRGBA(200, 100, 50, 255));

    // Textured polygons take the colour twice: each channel c * c / 255.
    clearToBlack();
    list->colour = zRGBA(128, 255, 0, 255);
    list->implFillPolyTextured(square, nullptr, uvs, white, 4);
    list->flush();
    // A textured polygon is coloured twice: 128 * 128 / 255 = 64.25 gives 64 for red, and 255
    // stays 255.
    EXPECT_EQ(pixelAt(16, 16), zRGBA(64, 255, 0, 255));
}

TEST_F(DeferredFixture, MoreThan65535CommandsKeepTheirOrderWithinALayer) {
    zSprite* red = makeSprite(makeTexture(16, 16, kRed), 0, 0, 16, 16);
    zSprite* green = makeSprite(makeTexture(16, 16, kGreen), 0, 0, 16, 16);
    clearToBlack();
    list->drawSpriteAt(red, 20, 20, 0);
    for (int i = 0; i < 65534; ++i)
        list->implFillRect(0, 0, 0); // nothing visible
    // Red is call 0 and green is call 65535. Green must still replay after red on the same layer,
    // so it ends on top.
    list->drawSpriteAt(green, 20, 20, 0); // the 65536th call
    list->flush();
    EXPECT_EQ(pixelAt(20, 20), kGreen);
}

} // namespace
