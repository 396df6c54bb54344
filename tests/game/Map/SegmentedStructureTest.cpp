// Walls, fences and hedges: the path they follow, the pieces laid along it
// with their pictures, shadows and obstacles, the ends that open as
// neighbours break, and the quad drawing.

#include "game/Map/support/SegmentTestSupport.h"
#include "gfx2d/support/SpriteTestSupport.h"
#include "render/support/DrawSupport.h"

#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Map/cQuadRenderable.h"
#include "Game/Map/cSegRenderable.h"
#include "Game/Map/cSegmentPath.h"
#include "Game/Map/cSegmentedObject.h"
#include "Game/Map/cSegmentedStructure.h"
#include "assets/zAssetLoader.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "image/zImage.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"
#include "render/zTexture.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using segmenttest::pathElement;

// This tolerance covers the float error of positions built from sampled paths. The step matches
// one frame at 60 per second.
constexpr float kSegmentedStructureTolerance = 1e-4f;
constexpr float kSegmentedStructureStep = 1.0f / 60.0f;

// Both coordinates are compared within the tolerance, and the case is named on failure.
void expectNearPoint(const zVec2f& actual, const zVec2f& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kSegmentedStructureTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kSegmentedStructureTolerance) << what;
}

// The length is 4 + 3 = 7, and fractions are of that length, so each distance is divided by 7. The
// first segment heads along +x and has normal (0, -1); the second heads along +y and has normal
// (1, 0). At distance 2 the two end normals average to (0.5, -0.5), of length about 0.707.
// Fractions past 1, such as 9 / 7, stay at the end point.
TEST(SegmentPath, StraightSamplingByFractionOfTheLength) {
    cSegmentPath path;
    path.setPoints({zVec2f(0, 0), zVec2f(4, 0), zVec2f(4, 3)}, false);
    ASSERT_FLOAT_EQ(path.getLength(), 7.0f);
    const struct {
        float along;
        zVec2f point, normal;
    } cases[] = {
        {0.0f, zVec2f(0, 0), zVec2f(0, -1)},
        // Inside a segment the normals of its two ends blend, not renormalised.
        {2.0f, zVec2f(2, 0), zVec2f(0.5f, -0.5f)},
        // The end of the first segment takes the normal of the second.
        {4.0f, zVec2f(4, 0), zVec2f(1, 0)},
        {5.5f, zVec2f(4, 1.5f), zVec2f(1, 0)},
        // The last point keeps the normal of the one before it.
        {7.0f, zVec2f(4, 3), zVec2f(1, 0)},
        {9.0f, zVec2f(4, 3), zVec2f(1, 0)},
    };
    for (const auto& c : cases) {
        expectNearPoint(path.getPointAtFraction(c.along / 7.0f), c.point, "point at " + std::to_string(c.along));
        expectNearPoint(path.getNormalAtFraction(c.along / 7.0f), c.normal, "normal at " + std::to_string(c.along));
    }
}

// Repeated points are dropped, so (1, 1)-(4, 1) has length 3 and its middle is at (2.5, 1); both
// ends keep that segment's normal. A path of one repeated point has length 0, and every fraction
// gives that point, whether smooth or not.
TEST(SegmentPath, RepeatedPointsAreTakenOnceAndASinglePointHasNoLength) {
    cSegmentPath path;
    path.setPoints({zVec2f(1, 1), zVec2f(1, 1), zVec2f(4, 1), zVec2f(4, 1)}, false);
    EXPECT_FLOAT_EQ(path.getLength(), 3.0f);
    expectNearPoint(path.getPointAtFraction(0.5f), zVec2f(2.5f, 1), "middle");
    expectNearPoint(path.getNormalAtFraction(0.0f), zVec2f(0, -1), "first normal");
    expectNearPoint(path.getNormalAtFraction(1.0f), zVec2f(0, -1), "last normal");

    for (bool smooth : {false, true}) {
        cSegmentPath single;
        single.setPoints({zVec2f(2, 3), zVec2f(2, 3), zVec2f(2, 3)}, smooth);
        EXPECT_EQ(single.getLength(), 0.0f) << smooth;
        expectNearPoint(single.getPointAtFraction(0.5f), zVec2f(2, 3), "single point");
    }
}

// The spline through three collinear points passes through both ends, has a length near 10, and
// keeps the straight normal (0, -1) at its middle.
TEST(SegmentPath, SmoothFollowsTheSplineThroughThePoints) {
    cSegmentPath path;
    path.setPoints({zVec2f(0, 0), zVec2f(5, 0), zVec2f(10, 0)}, true);
    EXPECT_NEAR(path.getLength(), 10.0f, 0.01f);
    expectNearPoint(path.getPointAtFraction(0.0f), zVec2f(0, 0), "start");
    expectNearPoint(path.getPointAtFraction(1.0f), zVec2f(10, 0), "end");
    EXPECT_NEAR(path.getPointAtFraction(0.5f).x, 5.0f, 0.01f);
    expectNearPoint(path.getNormalAtFraction(0.5f), zVec2f(0, -1), "normal");
}

// Each event tells the piece that a neighbour is gone; true means the next one. The first event
// opens that end. A later event on the other side moves the piece to BOTH_OPEN, but only if a
// both-open sprite was given; without one, the shown state stays as it was. Repeating a side
// changes nothing.
TEST(SegRenderable, NeighboursOpenTheEndsTowardTheGapAndAMissingPictureKeepsTheShownOne) {
    zSprite intact, nextOpen, previousOpen, bothOpen;
    const struct {
        std::vector<bool> sides; // true: the next neighbour is gone
        bool withBothOpen;
        cSegRenderable::Shown shown;
    } cases[] = {
        {{}, true, cSegRenderable::INTACT},
        {{true}, true, cSegRenderable::NEXT_OPEN},
        {{false}, true, cSegRenderable::PREVIOUS_OPEN},
        {{true, true}, true, cSegRenderable::NEXT_OPEN},
        {{false, false}, true, cSegRenderable::PREVIOUS_OPEN},
        {{true, false}, true, cSegRenderable::BOTH_OPEN},
        {{false, true}, true, cSegRenderable::BOTH_OPEN},
        {{false, true, false, true}, true, cSegRenderable::BOTH_OPEN},
        {{false, true}, false, cSegRenderable::PREVIOUS_OPEN},
        {{true, false}, false, cSegRenderable::NEXT_OPEN},
    };
    for (const auto& c : cases) {
        zWorld2Obj piece;
        auto* renderable = new cSegRenderable(&intact, &nextOpen, &previousOpen, c.withBothOpen ? &bothOpen : nullptr);
        piece.addComponent(renderable);
        for (bool side : c.sides) {
            cEventNeighbourDestroyed event(side);
            piece.sendEvent(&event);
        }
        std::string what;
        for (bool side : c.sides)
            what += side ? "next " : "previous ";
        EXPECT_EQ(renderable->getShown(), c.shown) << what << c.withBothOpen;
        // The table is indexed by the Shown value. That requires INTACT, NEXT_OPEN, PREVIOUS_OPEN
        // and BOTH_OPEN to count from 0 in this order.
        zSprite* const expected[] = {&intact, &nextOpen, &previousOpen, &bothOpen};
        EXPECT_EQ(renderable->getSprite(), expected[c.shown]) << what;
    }
}

// Each test gets a fresh layer carrying a physics system, set up with the game's collision matrix.
// The layer is initialised before anything is built on it.
class SegmentBuild : public segmenttest::SegmentFixture {
protected:
    void SetUp() override {
        SegmentFixture::SetUp();
        // If the base fixture's setup failed fatally, nothing here is set up.
        if (HasFatalFailure())
            return;
        auto* physics = new zPhysicsSystem2();
        physics->setCollisionMatrix(&gCollisionMatrix[0][0], kCollisionGroupCount);
        layer.reset(new zWorld2Layer());
        layer->addLayerComponent(physics);
        layer->initialise();
    }
    void TearDown() override {
        layer.reset();
        SegmentFixture::TearDown();
    }

    // The points become a path element, which is built onto the layer. The returned warning is
    // empty on success.
    zString build(const std::vector<zVec2f>& points, uint32_t type, bool smooth = false,
                  const zVec2f& position = zVec2f()) {
        auto path = pathElement(points, type, smooth, position);
        return buildSegments(*path, *layer);
    }
    // Deleted pieces stay on the layer until the next update, so they are skipped here.
    std::vector<cSegmentedObject*> pieces() const {
        std::vector<zWorld2Obj*> found;
        layer->getObjectsOfClass(cSegmentedObject::getStaticClass(), found);
        std::vector<cSegmentedObject*> typed;
        for (zWorld2Obj* object : found)
            if (!object->isDeleted())
                typed.push_back(static_cast<cSegmentedObject*>(object));
        return typed;
    }
    // These helpers depend on the piece's renderables holding the picture first and the shadow
    // second.
    static cSegRenderable* picture(cSegmentedObject* piece) {
        return static_cast<cSegRenderable*>(piece->getRenderables().at(0));
    }
    static cSegRenderable* shadow(cSegmentedObject* piece) {
        return static_cast<cSegRenderable*>(piece->getRenderables().at(1));
    }
    zSprite* sprite(const std::string& name) { return assets->getSprite(zString(name.c_str())); }
    // Deletes every piece; the step ends their lives.
    void clear() {
        for (cSegmentedObject* piece : pieces())
            piece->deleteObject();
        zEventUpdate update;
        update.timeStep = kSegmentedStructureStep;
        update.stepsPerSecond = 1.0f / kSegmentedStructureStep;
        update.timeScale = 1.0f;
        layer->update(&update);
    }

    std::unique_ptr<zWorld2Layer> layer;
};

TEST_F(SegmentBuild, AStraightSevenUnitWallHasThreeLinkedPiecesWithOpenEnds) {
    writeSegmentPictures("wall01", 16);
    EXPECT_TRUE(build({zVec2f(0, 0), zVec2f(7, 0)}, 2, false, zVec2f(1, 2)).empty());
    const std::vector<cSegmentedObject*> wall = pieces();
    ASSERT_EQ(wall.size(), 3u);

    // Samples at 0, 2, 4 and 6 along the path; the last unit is left bare.
    const float half = 16 * 0.5f / 32.0f;
    const std::vector<zVec2f> quad = {zVec2f(-1, half), zVec2f(-1, -half), zVec2f(1, -half), zVec2f(1, half)};
    for (size_t k = 0; k < wall.size(); ++k) {
        const std::string what = "piece " + std::to_string(k);
        expectNearPoint(wall[k]->getPosition(), zVec2f(2.0f + 2.0f * (float)k, 2), what);
        for (size_t i = 0; i < quad.size(); ++i)
            expectNearPoint(picture(wall[k])->getQuad()[i], quad[i], what + " corner " + std::to_string(i));
        zRigidBody2* body = wall[k]->getBody();
        ASSERT_NE(body, nullptr) << what;
        EXPECT_EQ(body->getBodyType(), zRigidBody2::BODY_STATIC) << what;
        ASSERT_EQ(body->getShapes().size(), 1u) << what;
        auto* shape = dynamic_cast<zCollisionPoly2*>(body->getShapes()[0]);
        ASSERT_NE(shape, nullptr) << what;
        EXPECT_EQ(shape->getGroup(), 0) << what;
        ASSERT_EQ(shape->getPoints().size(), quad.size()) << what;
        for (size_t i = 0; i < quad.size(); ++i)
            expectNearPoint(shape->getPoints()[i], quad[i], what + " fixture point " + std::to_string(i));
        EXPECT_EQ(wall[k]->previous.get(), k > 0 ? wall[k - 1] : nullptr) << what;
        EXPECT_EQ(wall[k]->next.get(), k + 1 < wall.size() ? wall[k + 1] : nullptr) << what;
    }
    EXPECT_EQ(picture(wall[0])->getShown(), cSegRenderable::PREVIOUS_OPEN);
    EXPECT_EQ(picture(wall[0])->getSprite(), sprite("res/segments/wall01-01.png"));
    EXPECT_EQ(shadow(wall[0])->getSprite(), sprite("res/segments/wall01-shadow01.png"));
    EXPECT_EQ(picture(wall[1])->getSprite(), sprite("res/segments/wall01-02.png"));
    EXPECT_EQ(picture(wall[2])->getShown(), cSegRenderable::NEXT_OPEN);
    EXPECT_EQ(picture(wall[2])->getSprite(), sprite("res/segments/wall01-03.png"));
    EXPECT_EQ(shadow(wall[2])->getSprite(), sprite("res/segments/wall01-shadow03.png"));
}

// Fence is type 1. A 10-unit path gives 4 pieces ending at 8, with the last 2 units bare. Paths of
// 1.5 and 2 give one piece reaching the end. The 3-unit path, once its repeats are dropped, gives
// one piece ending at 2. A path with no length, or with fewer than two points, gives none.
TEST_F(SegmentBuild, PieceCountsFollowTheTwoUnitSamples) {
    writeSegmentPictures("fence01", 12);
    const struct {
        std::vector<zVec2f> points;
        size_t pieces;
        zVec2f lastEnd; // the end of the last piece
    } cases[] = {
        {{zVec2f(0, 0), zVec2f(10, 0)}, 4, zVec2f(8, 0)},
        {{zVec2f(0, 0), zVec2f(1.5f, 0)}, 1, zVec2f(1.5f, 0)},
        {{zVec2f(0, 0), zVec2f(0, 2)}, 1, zVec2f(0, 2)},
        {{zVec2f(0, 0), zVec2f(0, 0), zVec2f(3, 0), zVec2f(3, 0)}, 1, zVec2f(2, 0)},
        {{zVec2f(5, 5), zVec2f(5, 5)}, 0, zVec2f()},
        {{zVec2f(5, 5)}, 0, zVec2f()},
        {{}, 0, zVec2f()},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.points.size()) + " points, " + std::to_string(c.pieces) + " pieces";
        EXPECT_TRUE(build(c.points, 1).empty()) << what;
        const std::vector<cSegmentedObject*> fence = pieces();
        ASSERT_EQ(fence.size(), c.pieces) << what;
        if (c.pieces > 0) {
            cSegmentedObject* last = fence.back();
            const zVec2f* quad = picture(last)->getQuad();
            // The far end of the last piece is the middle of quad corners 2 and 3, moved by the
            // piece's position.
            expectNearPoint((quad[2] + quad[3]) * 0.5f + last->getPosition(), c.lastEnd, what);
        }
        if (c.pieces == 1) {
            // A lone piece has no neighbour on either side, so both its ends are open.
            EXPECT_EQ(picture(fence[0])->getShown(), cSegRenderable::BOTH_OPEN) << what;
        }
        clear();
    }
}

// Hedge is type 0. Its 24-pixel pictures give 24 × 0.5 / 32 = 0.375 on each side of the path. The
// shadow quad starts on the path line and is offset (1.0607, 1.0607), which is 1.5 units at 45°
// down and right. The lone piece shows its -04 picture, while its intact pictures are -02 and
// -shadow02.
TEST_F(SegmentBuild, AHedgeShadowLiesDownAndRightInBlackOnItsLayer) {
    writeSegmentPictures("hedge01", 24);
    ASSERT_TRUE(build({zVec2f(0, 0), zVec2f(2, 0)}, 0).empty());
    const std::vector<cSegmentedObject*> hedge = pieces();
    ASSERT_EQ(hedge.size(), 1u);
    const zVec2f* image = picture(hedge[0])->getQuad();
    const zVec2f* cast = shadow(hedge[0])->getQuad();
    // The image is 24 pixels thick: 0.375 units on each side of the path.
    expectNearPoint(image[0], zVec2f(-1, 0.375f), "image corner 0");
    expectNearPoint(image[1], zVec2f(-1, -0.375f), "image corner 1");
    expectNearPoint(cast[0], zVec2f(-1, 0), "shadow on the path");
    expectNearPoint(cast[1] - cast[0], zVec2f(1.0607f, 1.0607f), "shadow offset at the start");
    expectNearPoint(cast[2] - cast[3], zVec2f(1.0607f, 1.0607f), "shadow offset at the end");
    EXPECT_EQ(shadow(hedge[0])->getColour(), zRGBA(0, 0, 0, 255));
    EXPECT_EQ(shadow(hedge[0])->getSortLayer(), 52);
    EXPECT_EQ(picture(hedge[0])->getSortLayer(), 0);
    EXPECT_EQ(picture(hedge[0])->getStateSprite(cSegRenderable::INTACT), sprite("res/segments/hedge01-02.png"));
    EXPECT_EQ(shadow(hedge[0])->getStateSprite(cSegRenderable::INTACT), sprite("res/segments/hedge01-shadow02.png"));
    EXPECT_EQ(picture(hedge[0])->getSprite(), sprite("res/segments/hedge01-04.png"));
    // A fence casts its shadow as far as a hedge, a wall less far.
    writeSegmentPictures("wall01", 16);
    // The hedge piece is still on the layer, so the wall piece is the second one found. Its offset
    // of 0.7071 on each axis is 1 unit at 45°.
    ASSERT_TRUE(build({zVec2f(0, 10), zVec2f(2, 10)}, 2).empty());
    const std::vector<cSegmentedObject*> both = pieces();
    ASSERT_EQ(both.size(), 2u);
    const zVec2f* wallCast = shadow(both[1])->getQuad();
    expectNearPoint(wallCast[1] - wallCast[0], zVec2f(0.7071f, 0.7071f), "wall shadow offset");
}

// The third argument lists the files left out. Fence lacks its intact picture, and wall lacks its
// intact shadow. Hedge lacks only its -01 pair, so it still builds, and its first piece stays
// INTACT instead of opening. Types 3 and 5 are unknown. No case may log a placeholder, and the
// loader must still allow placeholders afterwards.
TEST_F(SegmentBuild, AStructureWithoutItsIntactPicturesOrOfAnUnknownTypeBuildsNothingWithAWarning) {
    // Each type's pictures are written once, so that none is cached from an earlier case.
    writeSegmentPictures("hedge01", 24, {"-01.png", "-shadow01.png"});
    writeSegmentPictures("fence01", 12, {"-02.png"});
    writeSegmentPictures("wall01", 16, {"-shadow02.png"});
    const struct {
        uint32_t type;
        bool builds;
    } cases[] = {
        {5, false},
        {3, false},
        {1, false}, // no intact picture
        {2, false}, // no intact shadow
        // Other pictures may be missing: the shown one stays.
        {0, true},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        const zString warning = build({zVec2f(0, 0), zVec2f(5, 0)}, c.type);
        const std::string what = "type " + std::to_string(c.type);
        EXPECT_TRUE(resourcetest::missingLines(log).empty()) << what << ": no placeholders";
        EXPECT_TRUE(assets->getLoader()->getAllowPlaceholders()) << what;
        const std::vector<cSegmentedObject*> built = pieces();
        if (c.builds) {
            EXPECT_TRUE(warning.empty()) << what;
            // The 5-unit path gives 2 pieces. Only the last one opens its end, because the first
            // piece's open picture, -01, is missing.
            ASSERT_EQ(built.size(), 2u) << what;
            EXPECT_EQ(picture(built[0])->getShown(), cSegRenderable::INTACT) << what;
            EXPECT_EQ(shadow(built[0])->getShown(), cSegRenderable::INTACT) << what;
            EXPECT_EQ(picture(built[1])->getShown(), cSegRenderable::NEXT_OPEN) << what;
        } else {
            EXPECT_EQ(toNarrow(warning),
                      "Can't build segmented structure [Wall] of type [" + std::to_string(c.type) + "]")
                << what;
            EXPECT_TRUE(built.empty()) << what;
        }
        clear();
    }
}

// The expected pieces come from a spline built from the same points moved by the same (10, 0).
// There are ceil(length / 2) - 1 of them, and piece k starts at fraction 2k / length, at the
// middle of its quad corners 0 and 1.
TEST_F(SegmentBuild, ASmoothPathLaysItsPiecesAlongTheSpline) {
    writeSegmentPictures("hedge01", 24);
    const std::vector<zVec2f> points = {zVec2f(0, 0), zVec2f(4, 3), zVec2f(8, 0)};
    ASSERT_TRUE(build(points, 0, true, zVec2f(10, 0)).empty());
    cSegmentPath spline;
    std::vector<zVec2f> placed;
    for (const zVec2f& point : points)
        placed.push_back(point + zVec2f(10, 0));
    spline.setPoints(placed, true);
    const float length = spline.getLength();
    const std::vector<cSegmentedObject*> hedge = pieces();
    ASSERT_EQ(hedge.size(), (size_t)std::ceil(length / 2.0f) - 1);
    for (size_t k = 0; k < hedge.size(); ++k) {
        const zVec2f* quad = picture(hedge[k])->getQuad();
        const zVec2f start = (quad[0] + quad[1]) * 0.5f + hedge[k]->getPosition();
        expectNearPoint(start, spline.getPointAtFraction(2.0f * (float)k / length), "piece " + std::to_string(k));
    }
}

class QuadDraw : public spritetest::WindowDrawFixture {};

// The quad's first corner is on the right at (80, 40), so the picture's red left half lands near x
// = 70 and its green right half near x = 50. x = 20 lies outside the quad. The local rectangle
// spans the corners, from 40 to 80. A black colour multiplies both halves to black.
TEST_F(QuadDraw, TheSpriteCornersGoOntoTheQuadCornersInOrderTintedByTheColour) {
    const zRGBA background(0, 0, 255, 255), red(255, 0, 0, 255), green(0, 255, 0, 255);
    // Left half red, right half green.
    zImage image(8, 8, RGBA_8888, 1);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            image.setPixel(x, y, x < 4 ? red : green);
    zSprite picture;
    picture.set(nullptr, renderer->createTexture(&image, zTextureCreation()), 0, 0, 8, 8);

    const struct {
        zRGBA colour;
        zRGBA first, second; // near the first corner, near the second
    } cases[] = {
        {zRGBA(255, 255, 255, 255), red, green},
        {zRGBA(0, 0, 0, 255), zRGBA(0, 0, 0, 255), zRGBA(0, 0, 0, 255)},
    };
    for (const auto& c : cases) {
        zWorld2Obj holder;
        auto* quad = new cQuadRenderable();
        holder.addComponent(quad);
        // The first corner lies on the right: the picture's left half is drawn there.
        const zVec2f corners[4] = {zVec2f(80, 40), zVec2f(40, 40), zVec2f(40, 80), zVec2f(80, 80)};
        quad->setQuad(corners);
        quad->setSprite(&picture);
        quad->setColour(c.colour);
        EXPECT_FLOAT_EQ(quad->getLocalRect().minX, 40.0f);
        EXPECT_FLOAT_EQ(quad->getLocalRect().maxY, 80.0f);

        renderer->setClearColour(background.toPacked());
        renderer->clear(CLEAR_COLOUR);
        // The drawing colour is reset to white, so that only the quad's own colour tints the
        // picture.
        gfx->colour = zRGBA(255, 255, 255, 255);
        quad->render(gfx.get());
        gfx->flush();
        EXPECT_EQ(rendertest::readPixel(70, 60), c.first);
        EXPECT_EQ(rendertest::readPixel(50, 60), c.second);
        EXPECT_EQ(rendertest::readPixel(20, 60), background);
    }
}

} // namespace
