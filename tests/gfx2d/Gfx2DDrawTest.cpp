/*
 * Exercises a 2D batcher through the Gfx2DFixture helpers. Each test calls draw methods on
 * batcher, then reads the queued geometry back with positions(), vertices(), indices(),
 * vertexCount() and indexCount(). flush() runs between cases so the next check starts from an
 * empty queue. Most tests inspect only positions, texture coordinates, colours and index order.
 * The last two render with a screen projection, grab the screen and measure the lit pixels with
 * litBox, while Gfx2DNumbers adds a page of digit sprites whose u coordinate identifies each drawn
 * quad.
 */
#include "gfx2d/support/Gfx2DTestSupport.h"
#include "support/MathTestSupport.h"

#include "image/zImage.h"
#include "render/zMaterial.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using mathtest::box;

using gfx2dtest::Gfx2DFixture;

// Compares positions pairwise within 1e-4; a length mismatch stops the test before the loop, so
// neither vector is read past its end.
void expectNear(const std::vector<zVec2f>& actual, const std::vector<zVec2f>& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << what << " vertex " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << what << " vertex " << i;
    }
}

// Flags 0 centre the 16x8 sprite, 8 and 4 from the origin. Flag 1 puts its left edge on the
// origin, 2 the right, 4 the top and 8 the bottom. When both horizontal or both vertical bits are
// set (3, 12), the left or top placement wins, as the expected boxes show.
TEST_F(Gfx2DFixture, AlignmentFlagsPlaceTheSpritesEdgesOnTheOrigin) {
    zSprite* sprite = makeSprite(16, 8);
    const struct {
        uint32_t flags;
        std::vector<zVec2f> corners;
    } cases[] = {
        {0, box(92, 46, 108, 54)},  {5, box(100, 50, 116, 58)}, {10, box(84, 42, 100, 50)},
        {1, box(100, 46, 116, 54)}, {2, box(84, 46, 100, 54)},  {4, box(92, 50, 108, 58)},
        {8, box(92, 42, 108, 50)},  {3, box(100, 46, 116, 54)}, {12, box(92, 50, 108, 58)},
    };
    // Every expected box is offset by this translation, and this colour is checked on each emitted
    // vertex.
    batcher->translate(100, 50);
    batcher->colour = zRGBA(10, 20, 30, 40);
    for (const auto& c : cases) {
        batcher->implDrawSprite(sprite, c.flags);
        expectNear(positions(), c.corners, std::to_string(c.flags).c_str());
        for (int k = 0; k < 4; ++k) {
            // Texture coordinates come straight from the sprite's corners, in the same corner
            // order as the positions.
            EXPECT_EQ(vertices()[k].u, sprite->getCorners()[k].x);
            EXPECT_EQ(vertices()[k].v, sprite->getCorners()[k].y);
            EXPECT_EQ(vertices()[k].colour, zRGBA(10, 20, 30, 40));
        }
        // Flushing empties the queue, so positions() for the next flag value returns only its own
        // four vertices.
        batcher->flush();
    }
}

TEST_F(Gfx2DFixture, QuadsAppendTwoTrianglesAfterTheVerticesAlreadyThere) {
    zSprite* sprite = makeSprite(2, 2);
    batcher->implDrawSprite(sprite, 0);
    batcher->drawSpriteAt(sprite, 10, 0, 0);
    // The second quad's indices are offset by the four vertices already queued, so each quad keeps
    // the pattern 0,1,2 / 0,2,3 relative to its own first vertex.
    EXPECT_EQ(indices(), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(batcher->getTransform().position, zVec2f(0, 0)); // the helper restores the transform
    const std::vector<zVec2f> all = positions();
    // With flags 0 the 2x2 sprite is centred on (10, 0), giving 9..11 by -1..1 for the second
    // quad's four vertices.
    expectNear(std::vector<zVec2f>(all.begin() + 4, all.end()), box(9, -1, 11, 1), "at");
}

TEST_F(Gfx2DFixture, APointSpriteTakesItsSizeFromTheTransformAlone) {
    zSprite* sprite = makeSprite(16, 16);
    // The sprite's 16x16 size is ignored: flags 5 put a 1x1 quad with its left-top corner on the
    // origin, and after scale(3, 3) the centred quad spans 3 units.
    batcher->implDrawPointSprite(sprite, 5);
    expectNear(positions(), box(0, 0, 1, 1), "flags 5");
    batcher->flush();
    batcher->scale(3, 3);
    batcher->implDrawPointSprite(sprite, 0);
    expectNear(positions(), box(-1.5f, -1.5f, 1.5f, 1.5f), "scaled");
}

TEST_F(Gfx2DFixture, SpriteRegionsCountDownFromTheSpritesTopRow) {
    zSprite* sprite = makeSprite(makeTexture(32, 32), 0, 0, 16, 8); // u 0..0.5, v from 0.25 down to 0
    // The 8x4 region starts 4 texels right and 2 down from the sprite's left-top. On the 32-texel
    // page u therefore runs 4/32..12/32, and v drops from 0.25 - 2/32 to 0.25 - 6/32.
    batcher->implDrawSpriteRegion(sprite, 4, 2, 8, 4, 5);
    expectNear(positions(), box(0, 0, 8, 4), "region");
    const float left = 4.0f / 32, right = 12.0f / 32, first = 0.25f - 2.0f / 32, second = 0.25f - 6.0f / 32;
    const zVec2f expected[4] = {zVec2f(left, first), zVec2f(right, first), zVec2f(right, second),
                                zVec2f(left, second)};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(vertices()[k].u, expected[k].x) << k;
        EXPECT_FLOAT_EQ(vertices()[k].v, expected[k].y) << k;
    }
}

TEST_F(Gfx2DFixture, TexturesDrawWholeAsRegionsOrIntoARectangle) {
    zTexture* odd = makeTexture(7, 5);
    batcher->implDrawTexture(odd, 5);
    expectNear(positions(), box(0, 0, 6, 4), "odd size loses a pixel");
    // A whole texture uses v = 1 on the first two corners and v = 0 on the last two.
    const float whole[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices()[k].u, whole[k][0]);
        EXPECT_EQ(vertices()[k].v, whole[k][1]);
    }
    batcher->flush();

    zTexture* texture = makeTexture(32, 16);
    // Texture regions count v down from 1. The 16x8 region at (8, 4) on 32x16 gives u 8/32..24/32
    // = 0.25..0.75 and v from 1 - 4/16 = 0.75 to 1 - 12/16 = 0.25, while flags 0 centre the quad.
    batcher->implDrawTextureRegion(texture, 8, 4, 16, 8, 0);
    expectNear(positions(), box(-8, -4, 8, 4), "region");
    const float region[4][2] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices()[k].u, region[k][0]) << k;
        EXPECT_EQ(vertices()[k].v, region[k][1]) << k;
    }
    batcher->flush();

    // The quad fills the destination rectangle. The 16x8 source on the 32x16 texture covers u
    // 0..0.5 and v 0..0.5, with v = 0.5 on the first two corners.
    batcher->implDrawTextureRect(texture, zRect2f(0, 0, 16, 8), zRect2f(10, 20, 30, 40));
    expectNear(positions(), box(10, 20, 30, 40), "rect");
    const float rect[4][2] = {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices()[k].u, rect[k][0]) << k;
        EXPECT_EQ(vertices()[k].v, rect[k][1]) << k;
    }
    batcher->flush();

    // Each of these calls returns without queuing anything for a null sprite or texture.
    batcher->implDrawSprite(nullptr, 0);
    batcher->implDrawTexture(nullptr, 0);
    batcher->implDrawTextureRegion(nullptr, 0, 0, 1, 1, 0);
    batcher->implDrawTextureRect(nullptr, zRect2f(), zRect2f());
    batcher->implDrawPointSprite(nullptr, 0);
    batcher->drawSpriteBetween(nullptr, zVec2f(0, 0), zVec2f(1, 1), 1);
    EXPECT_EQ(vertexCount(), 0);
}

// Point 0 is the fan's hub: n points give n - 2 triangles (0, i, i + 1).
TEST_F(Gfx2DFixture, PolygonsAreTriangleFans) {
    const zVec2f points[5] = {zVec2f(0, 0), zVec2f(1, 0), zVec2f(1, 1), zVec2f(0, 1), zVec2f(-1, 0)};
    const struct {
        int32_t count;
        std::vector<uint16_t> indices;
    } cases[] = {
        {3, {0, 1, 2}},
        {2, {}},
        {5, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
    };
    for (const auto& c : cases) {
        batcher->implFillPoly(points, nullptr, c.count);
        // Two points still queue both vertices but no triangle, so only the index list is empty.
        EXPECT_EQ(vertexCount(), c.count);
        EXPECT_EQ(indices(), c.indices) << c.count;
        batcher->flush();
    }
}

TEST_F(Gfx2DFixture, LineStripsJoinConsecutivePointsAndCloseWhenAsked) {
    const zVec2f points[3] = {zVec2f(0, 0), zVec2f(4, 0), zVec2f(4, 4)};
    // An open strip of 3 points gives the segments 0-1 and 1-2.
    batcher->implDrawLines(points, nullptr, 3, false);
    EXPECT_EQ(indices(), (std::vector<uint16_t>{0, 1, 1, 2}));
    // The closed strip is appended after the three vertices already queued, so its indices start
    // at 3 and the closing segment runs from 5 back to 3.
    batcher->implDrawLines(points, nullptr, 3, true);
    EXPECT_EQ(indices(), (std::vector<uint16_t>{0, 1, 1, 2, 3, 4, 4, 5, 5, 3}));
    batcher->flush();
    // A null point array or a zero count queues nothing.
    batcher->implDrawLines(nullptr, nullptr, 3, false);
    batcher->implDrawLines(points, nullptr, 0, true);
    EXPECT_EQ(vertexCount(), 0);
}

TEST_F(Gfx2DFixture, PerPointColoursAreModulatedByTheCurrentColourExceptOnLines) {
    // Tracing the truncation case: grey 128 times given (255, 0, 100, 200), per channel over 255,
    // gives 128, 0, 50.2 cut to 50, and 200.
    const zRGBA white(255, 255, 255, 255), grey(128, 128, 128, 255), given(255, 0, 100, 200);
    const zVec2f points[3] = {zVec2f(0, 0), zVec2f(4, 0), zVec2f(0, 4)};
    const struct {
        const char* name;
        zRGBA current;
        const zRGBA* colours;
        bool lines;
        zRGBA expected;
    } cases[] = {
        {"white current keeps the given colour", white, &given, false, given},
        {"a white point takes the current colour", grey, &white, false, grey},
        {"channels multiply, truncated", grey, &given, false, zRGBA(128, 0, 50, 200)},
        {"no colours: the current colour", grey, nullptr, false, grey},
        {"lines keep given colours", grey, &given, true, given},
        {"lines without colours: the current colour", grey, nullptr, true, grey},
    };
    for (const auto& c : cases) {
        // Every point gets the same given colour; the zRGBA() fallback is never passed, because
        // colours is replaced by nullptr in that case.
        const zRGBA colours[3] = {c.colours ? *c.colours : zRGBA(), c.colours ? *c.colours : zRGBA(),
                                  c.colours ? *c.colours : zRGBA()};
        batcher->colour = c.current;
        if (c.lines)
            batcher->implDrawLines(points, c.colours ? colours : nullptr, 3, true);
        else
            batcher->implFillPoly(points, c.colours ? colours : nullptr, 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(vertices()[k].colour, c.expected) << c.name;
        batcher->flush();
    }
    batcher->colour = grey;
    // drawLineColoured also keeps its two endpoint colours instead of the grey current colour.
    batcher->drawLineColoured(zVec2f(0, 0), given, zVec2f(1, 1), white);
    EXPECT_EQ(vertices()[0].colour, given);
    EXPECT_EQ(vertices()[1].colour, white);
}

TEST_F(Gfx2DFixture, ShapesBuiltOnLinesAndPolygons) {
    // The outline is 16 points joined as a closed strip, hence 32 indices. Point 0 is straight up
    // at (0, 10), and point 4, a quarter turn on, is at (-10, 0).
    batcher->drawCircle(10);
    ASSERT_EQ(vertexCount(), 16);
    EXPECT_EQ(indexCount(), 32);
    EXPECT_NEAR(vertices()[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(vertices()[0].y, 10.0f, 1e-5f);
    EXPECT_NEAR(vertices()[4].x, -10.0f, 1e-5f);
    EXPECT_NEAR(vertices()[4].y, 0.0f, 1e-5f);
    batcher->flush();
    // The filled circle is a fan over the same 16 points: 14 triangles, 42 indices.
    batcher->fillCircle(10);
    EXPECT_EQ(vertexCount(), 16);
    EXPECT_EQ(indexCount(), 42);
    batcher->flush();

    // With flags 5 the 5x3 outline runs through its edge pixels' centres, 0.5..4.5 by 0.5..2.5.
    // Centred with flags 0, the same 4x2 outline lies at -1.5..2.5 by -0.5..1.5.
    batcher->drawBox(5, 3, 5);
    expectNear(positions(), box(0.5f, 0.5f, 4.5f, 2.5f), "box on pixel centres");
    batcher->flush();
    batcher->drawBox(5, 3, 0);
    expectNear(positions(), box(-1.5f, -0.5f, 2.5f, 1.5f), "centred box");
    batcher->flush();

    // Outlined rectangles are 4 segments (8 indices) and filled ones 2 triangles (6 indices) over
    // the same corners.
    batcher->drawRect(zRect2f(1, 2, 3, 4));
    expectNear(positions(), box(1, 2, 3, 4), "rect");
    EXPECT_EQ(indexCount(), 8);
    batcher->flush();
    batcher->fillRect(zRect2f(1, 2, 3, 4));
    expectNear(positions(), box(1, 2, 3, 4), "filled rect");
    EXPECT_EQ(indexCount(), 6);
    batcher->flush();
    batcher->fillRectAt(10, 10, 4, 2, 5);
    expectNear(positions(), box(10, 10, 14, 12), "filled rect at");
    batcher->flush();

    // An identity orientation with half extents 2 and 1 about (10, 10) gives 8..12 by 9..11.
    batcher->drawOrientedBox(zOBB2f(zVec2f(10, 10), zMatrix2f(), 2, 1));
    expectNear(positions(), box(8, 9, 12, 11), "oriented box");
    batcher->flush();
}

TEST_F(Gfx2DFixture, SpriteBetweenTwoPointsAndNothingBetweenEqualOnes) {
    zSprite* sprite = makeSprite(8, 8);
    // Equal endpoints give no direction, so nothing is queued.
    batcher->drawSpriteBetween(sprite, zVec2f(3, 3), zVec2f(3, 3), 4);
    EXPECT_EQ(vertexCount(), 0);
    EXPECT_EQ(indexCount(), 0);

    // The quad runs from the first point to the second with half the width of 4 on each side,
    // starting at (0, -2), and binds the sprite's texture.
    batcher->drawSpriteBetween(sprite, zVec2f(0, 0), zVec2f(10, 0), 4);
    expectNear(positions(), {zVec2f(0, -2), zVec2f(0, 2), zVec2f(10, 2), zVec2f(10, -2)}, "between");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices()[k].u, sprite->getCorners()[k].x);
        EXPECT_EQ(vertices()[k].v, sprite->getCorners()[k].y);
    }
    EXPECT_EQ(batcher->getTexture(), sprite->getTexture());
    batcher->flush();

    const zRGBA corners[4] = {zRGBA(1, 0, 0), zRGBA(0, 2, 0), zRGBA(0, 0, 3), zRGBA(4, 4, 4)};
    // Flags 5 put the 8x8 sprite at the origin, and each vertex takes its colour from the array in
    // corner order rather than from the current colour.
    batcher->drawSpriteCorners(sprite, 5, corners);
    expectNear(positions(), box(0, 0, 8, 8), "corners");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(vertices()[k].colour, corners[k]);
}

TEST_F(Gfx2DFixture, NormalMappedPrimitivesCarryTheMapCoordinatesAndTheMatrix) {
    zTexture* page = makeTexture(32, 32);
    zSprite* sprite = makeSprite(page, 0, 0, 8, 8);
    zSprite* normalMap = makeSprite(makeTexture(32, 32), 16, 16, 8, 8);
    sprite->setNormalMap(normalMap);
    batcher->rotate(0.5f);
    batcher->scale(2, 3);
    // Read after rotate and scale, so the tangent checks compare against a non-identity matrix.
    const float* m = batcher->getTransform().matrix.m;

    // A sprite with a normal map switches the batch kind and binds the map's texture. The map's
    // corners go into nu and nv, and the four matrix entries into each vertex's tangent.
    batcher->implDrawSpriteNrmMap(sprite, 0);
    ASSERT_EQ(vertexCount(), 4);
    EXPECT_EQ(batcher->getBatchKind(), GFX2D_BATCH_NORMAL_MAPPED);
    EXPECT_EQ(batcher->getNormalMap(), normalMap->getTexture());
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices()[k].nu, normalMap->getCorners()[k].x);
        EXPECT_EQ(vertices()[k].nv, normalMap->getCorners()[k].y);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(vertices()[k].tangent[i], m[i]);
    }
    batcher->flush();

    batcher->implDrawSpriteRegionNrmMap(sprite, 0, 0, 4, 4, 5);
    EXPECT_EQ(vertexCount(), 4);
    // Vertex 1 is the region's right edge: 4 texels past the map's left u on its 32-texel page.
    EXPECT_FLOAT_EQ(vertices()[1].nu, normalMap->getULeft() + 4.0f / 32);
    batcher->flush();

    const zVec2f points[3] = {zVec2f(0, 0), zVec2f(1, 0), zVec2f(0, 1)};
    // Polygons take normal coordinates from a point array, so vertex 2 gets nv = 1 from (0, 1).
    // They store the matrix reordered with the second pair negated: m0, -m2, m1, -m3.
    batcher->implFillPolyNrmMap(points, nullptr, points, points, page, normalMap->getTexture(), 3);
    const float polygonTangent[4] = {m[0], -m[2], m[1], -m[3]};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(vertices()[2].tangent[i], polygonTangent[i]);
    EXPECT_EQ(vertices()[2].nv, 1.0f);
    batcher->flush();

    zSprite* unmapped = makeSprite(8, 8);
    // Without a normal map the sprite draws nothing through this call.
    batcher->implDrawSpriteNrmMap(unmapped, 0);
    EXPECT_EQ(vertexCount(), 0);
}

// Digit i of the number sprites sits at x = 8 i on one page, so a vertex's u tells which was drawn.
class Gfx2DNumbers : public Gfx2DFixture {
protected:
    void SetUp() override {
        Gfx2DFixture::SetUp();
        zTexture* page = makeTexture(128, 16);
        // Sprites are 6x10, 8 texels apart on a 128x16 page, so a quad's left u of 8i / 128
        // identifies digit i.
        for (int i = 0; i < zGfx2D::NUMBER_SPRITES; ++i)
            digits[i] = makeSprite(page, 8 * i, 0, 6, 10);
    }
    // The digit sprites drawn, in order, and where their left-top corners went.
    std::vector<int> drawnDigits() const {
        std::vector<int> out;
        // Each entry is one 4-vertex quad; u * 16 of its first vertex, rounded, gives the sprite
        // index, which is 10 where separators appear.
        for (int32_t v = 0; v < vertexCount(); v += 4)
            out.push_back((int)std::lround(vertices()[v].u * 128.0f / 8.0f));
        return out;
    }
    zSprite* digits[zGfx2D::NUMBER_SPRITES] = {};
};

TEST_F(Gfx2DNumbers, NumbersDrawTheirDigitsLeftToRightPlacedByTheFlags) {
    const struct {
        uint32_t value;
        uint32_t flags;
        int32_t minDigits;
        bool separators;
        std::vector<int> digits;
        float firstX, y, endX;
    } cases[] = {
        // 9 entries of 6 + 1 pixels: left edge at 100, top moved down by the height.
        {1234567, 5, 0, true, {1, 10, 2, 3, 4, 10, 5, 6, 7}, 100, 60, 163},
        // The width counts all five digits; the three rightmost are drawn.
        {12345, 0, 3, false, {3, 4, 5}, 100 - 17.5f, 45, 100 - 17.5f + 21},
        {0, 2, 0, false, {0}, 94, 45, 101},
        {12, 1, 4, false, {0, 0, 1, 2}, 100, 45, 128},
    };
    // Zero still draws one digit, whose 6-pixel quad ends on x = 100 under flags 2. 12 with
    // minDigits 4 is padded to 0,0,1,2, making it 4 * 7 = 28 wide. Flags 0, 1 and 2 centre
    // vertically, so the top lands at 50 - 10 / 2 = 45.
    for (const auto& c : cases) {
        const float endX = batcher->drawNumber(digits, c.value, 100, 50, c.flags, 1, c.minDigits, c.separators);
        EXPECT_EQ(drawnDigits(), c.digits) << c.value;
        EXPECT_FLOAT_EQ(endX, c.endX) << c.value;
        EXPECT_FLOAT_EQ(vertices()[0].x, c.firstX) << c.value;
        EXPECT_FLOAT_EQ(vertices()[0].y, c.y) << c.value;
        batcher->flush();
    }
}

// The pixels of the renderer's screen that are not black, as a box in screen
// coordinates (top-left origin), or an empty one.
zRecti litBox(zRenderer& renderer) {
    std::unique_ptr<zImage> image(renderer.grabScreen());
    const int32_t width = image->getWidth(), height = image->getHeight();
    // The box starts inverted so the first lit pixel sets all four bounds; x1 stays -1 when
    // nothing is lit.
    int32_t x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* rgb = image->getRow(row);
        for (int32_t x = 0; x < width; ++x) {
            // Three bytes per pixel; any nonzero channel counts as lit.
            if (rgb[3 * x] == 0 && rgb[3 * x + 1] == 0 && rgb[3 * x + 2] == 0)
                continue;
            // Row 0 of the grabbed image is the screen's bottom line; flipping gives top-left
            // coordinates.
            const int32_t y = height - 1 - row;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? zRecti() : zRecti(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

TEST_F(Gfx2DFixture, ASpriteAtItsLeftTopCoversExactlyItsPixels) {
    renderer->setClearColour(zRGBA(0, 0, 0, 255).toPacked());
    renderer->clear(CLEAR_COLOUR);
    batcher->setScreenProjection();
    // Left-top flags at (8, 8) must light exactly pixels 8..23 on both axes.
    batcher->drawSpriteAt(makeSprite(16, 16), 8, 8, 5);
    batcher->flush();
    EXPECT_EQ(litBox(*renderer), zRecti(8, 8, 16, 16));
    std::unique_ptr<zImage> image(renderer->grabScreen());
    // Pixel (15, 15), inside the sprite, read through the same bottom-up row flip.
    const uint8_t* inside = image->getRow(kScreenSize - 1 - 15) + 3 * 15;
    EXPECT_EQ(inside[0], 255);
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(inside[2], 255);
}

TEST_F(Gfx2DFixture, AMeshIsDrawnUnderTheCurrentTransform) {
    renderer->setClearColour(zRGBA(0, 0, 0, 255).toPacked());
    renderer->clear(CLEAR_COLOUR);
    batcher->setScreenProjection();
    zMesh mesh(zGfx2D::getVertexFormat(), 4, 6);
    zGfx2DVertex* v = reinterpret_cast<zGfx2DVertex*>(mesh.getVertexData());
    const zVec2f corners[4] = {zVec2f(0, 0), zVec2f(4, 0), zVec2f(4, 4), zVec2f(0, 4)};
    for (int k = 0; k < 4; ++k) {
        v[k] = zGfx2DVertex{};
        v[k].x = corners[k].x;
        v[k].y = corners[k].y;
        v[k].colour = zRGBA(0, 255, 0, 255);
    }
    mesh.setIndices({0, 1, 2, 0, 2, 3});
    // The 4x4 square, translated by (10, 20) and then scaled by (2, 3), covers 8x12 pixels from
    // (10, 20), so pixel (12, 25) lies inside it and must be green.
    batcher->translate(10, 20);
    batcher->scale(2, 3);
    batcher->colour = zRGBA(255, 0, 0, 255); // meshes keep their own colours
    batcher->implDrawMesh(&mesh, nullptr);
    EXPECT_EQ(litBox(*renderer), zRecti(10, 20, 8, 12));
    std::unique_ptr<zImage> image(renderer->grabScreen());
    const uint8_t* inside = image->getRow(kScreenSize - 1 - 25) + 3 * 12;
    EXPECT_EQ(inside[0], 0);
    EXPECT_EQ(inside[1], 255);
}

} // namespace
