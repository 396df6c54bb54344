/*
 * Tests zRenderable2 and its kinds (sprite, polygon, mesh, stretched and tracer sprites, ribbon):
 * class registration, local rectangles, the no-rectangle, stale-bounds and scaled flags, oriented
 * bounds under offset, rotation and scale, and world positions taken through the owner.
 * RenderableInLayer places one object in a layer whose handler counts renderables-changed events,
 * to check which setters notify the owner and how an object's render box combines its renderables.
 * RenderableDrawing renders into a deferred list, checking that every kind gives back the list's
 * colour, layer and transform and tags its commands with its sort layer, and reads back pixels for
 * polygon colours and overlap order.
 */
#include "gfx2d/support/DeferredTestSupport.h"
#include "world2D/support/LoggingObject.h"

#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "render/zSprite.h"
#include "world2D/zRenderable2.h"
#include "world2D/zRenderableMesh.h"
#include "world2D/zRenderablePoly.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRibbon2.h"
#include "world2D/zStretchedSprite.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using gfx2dtest::DeferredFixture;

// Rotations by Z_HALF_PI do not give exact sines and cosines, so positions and boxes are compared
// within this tolerance.
const float kRenderableTolerance = 1e-4f;

// Counts the layer's renderables-changed events.
class ChangeCounter : public zObject {
public:
    // Bound to the layer's events through zEventHandlerT in the fixture's SetUp.
    void onChanged(zEventRenderablesChanged*) { ++count; }
    int count = 0;
};

// A sprite of a size, without texture: enough for bounds.
class SizedSprite {
public:
    // The helper holds its own reference, so the sprite outlives renderables built from it when
    // declared before them, and is released when the helper goes out of scope.
    SizedSprite(int32_t width, int32_t height) : m_sprite(new zSprite()) {
        m_sprite->addRef();
        m_sprite->setSize(width, height);
    }
    ~SizedSprite() { m_sprite->releaseRef(); }
    zSprite* get() const { return m_sprite; }

private:
    zSprite* m_sprite;
};

// A polygon over the rectangle (x0, y0, x1, y1).
zRenderablePoly* makeRectPoly(float x0, float y0, float x1, float y1) {
    auto* poly = new zRenderablePoly();
    // Corners are listed in order around the rectangle, so the points form its outline rather than
    // a crossed shape.
    poly->setPoints({zVec2f(x0, y0), zVec2f(x1, y0), zVec2f(x1, y1), zVec2f(x0, y1)});
    return poly;
}

void expectNear(const zVec2f& actual, const zVec2f& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kRenderableTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kRenderableTolerance) << what;
}

void expectBox(const zAABB2f& box, float x0, float y0, float x1, float y1, const char* what) {
    EXPECT_NEAR(box.minX, x0, kRenderableTolerance) << what;
    EXPECT_NEAR(box.minY, y0, kRenderableTolerance) << what;
    EXPECT_NEAR(box.maxX, x1, kRenderableTolerance) << what;
    EXPECT_NEAR(box.maxY, y1, kRenderableTolerance) << what;
}

TEST(Renderable, ClassRecordsAreRegisteredWithTheirBases) {
    // All classes are registered first so findClass can find each record below.
    zClass::registerAll();
    const struct {
        const char* name;
        const char* base;
        bool abstract;
    } cases[] = {
        {"zRenderable2", "zComponent2", true},        {"zRenderableSprite", "zRenderable2", false},
        {"zRenderableMesh", "zRenderable2", false},   {"zRenderablePoly", "zRenderable2", false},
        {"zStretchedSprite", "zRenderable2", false},  {"zTracerSprite", "zStretchedSprite", false},
        {"zRibbon2", "zRenderable2", false},
    };
    for (const auto& c : cases) {
        const zClass* record = zClass::findClass(zString(c.name));
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(toNarrow(record->getBase()->getName()), c.base) << c.name;
        EXPECT_EQ(record->isAbstract(), c.abstract) << c.name;
    }
}

TEST(Renderable, StartsVisibleWithoutLocalRectangle) {
    zRenderableSprite renderable;
    EXPECT_TRUE(renderable.isVisible());
    EXPECT_FALSE(renderable.isWorldSpace());
    // A renderable without a sprite has no rectangle, and this flag is the only one set.
    EXPECT_EQ(renderable.getFlags(), (uint32_t)zRenderable2::FLAG_NO_LOCAL_RECT);
    EXPECT_EQ(renderable.getScale(), zVec2f(1, 1));
    EXPECT_EQ(renderable.getColour(), zRGBA());
    EXPECT_EQ(renderable.getBlendMode(), 1);
}

TEST(Renderable, ASpriteGivesALocalRectangleOfItsPixelSizeAroundTheOrigin) {
    SizedSprite sprite(64, 32);
    zRenderableSprite renderable(sprite.get());
    // 64 by 32 pixels gives half sizes 32 and 16 centred on the origin.
    expectBox(renderable.getLocalRect(), -32, -16, 32, 16, "64 x 32");
    EXPECT_EQ(renderable.getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT, 0u);
    EXPECT_NE(renderable.getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);
}

TEST(Renderable, TheScaledFlagFollowsTheScaleAndHalfSizesStayPositive) {
    SizedSprite sprite(64, 32);
    zRenderableSprite renderable(sprite.get());
    // Half sizes are the sprite's halves times the absolute scale: (2, 0.5) gives 64 and 8, (1,
    // -2) gives 32 and 32; a mirror by -1 sets the scaled flag while sizes stay the same.
    const struct {
        float sx, sy;
        bool scaled;
        float halfWidth, halfHeight;
    } cases[] = {
        {-1, 1, true, 32, 16}, {2, 0.5f, true, 64, 8}, {1, 1, false, 32, 16}, {1, -2, true, 32, 32},
    };
    for (const auto& c : cases) {
        renderable.setScale(c.sx, c.sy);
        EXPECT_EQ((renderable.getFlags() & zRenderable2::FLAG_SCALED) != 0, c.scaled) << c.sx << "," << c.sy;
        renderable.updateBounds();
        EXPECT_EQ(renderable.getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);
        EXPECT_FLOAT_EQ(renderable.getBounds().halfWidth, c.halfWidth) << c.sx << "," << c.sy;
        EXPECT_FLOAT_EQ(renderable.getBounds().halfHeight, c.halfHeight) << c.sx << "," << c.sy;
    }
}

TEST(Renderable, ARotationSetBackToZeroGivesIdentityAxes) {
    SizedSprite sprite(8, 8);
    zRenderableSprite renderable(sprite.get());
    renderable.setRotation(0.7f);
    renderable.updateBounds();
    // 0.7 radians gives axes other than identity; setting the rotation back to zero marks the
    // bounds stale, and the next update must give the identity matrix exactly.
    EXPECT_FALSE(renderable.getBounds().axes == zMatrix2f());
    renderable.setRotation(0.0f);
    EXPECT_NE(renderable.getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);
    renderable.updateBounds();
    EXPECT_EQ(renderable.getBounds().axes, zMatrix2f());
}

// Drawn as translate (offset), rotate, scale: the rectangle's centre turns
// with the renderable, so the bounds cover what is drawn.
TEST(Renderable, BoundsOfARotatedOffCentreRectangleCoverWhereItIsDrawn) {
    // The rectangle's centre is (11, 0) and the offset (5, 0): a quarter turn takes the centre to
    // (0, 11), giving (5, 11); scaling x by 2 first gives (22, 0), then (0, 22) and (5, 22); a
    // half turn gives (-11, 0) and (-6, 0); no turn gives (16, 0).
    const struct {
        const char* name;
        float rotation, sx, sy;
        zVec2f centre;
    } cases[] = {
        {"quarter turn", Z_HALF_PI, 1, 1, zVec2f(5, 11)},
        {"quarter turn, scaled", Z_HALF_PI, 2, 1, zVec2f(5, 22)},
        {"half turn", 2 * Z_HALF_PI, 1, 1, zVec2f(-6, 0)},
        {"no turn", 0, 1, 1, zVec2f(16, 0)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<zRenderablePoly> poly(makeRectPoly(10, -1, 12, 1));
        poly->setOffset(5, 0);
        poly->setRotation(c.rotation);
        poly->setScale(c.sx, c.sy);
        poly->updateBounds();
        expectNear(poly->getBounds().centre, c.centre, c.name);
        // A drawn corner lies inside the bounds.
        zTransform2f drawn;
        drawn.translate(5, 0);
        drawn.matrix.rotate(c.rotation);
        drawn.matrix.multiply(zMatrix2f(c.sx, 0, 0, c.sy));
        const zVec2f local = poly->getBounds().toLocal(drawn.transform(zVec2f(12, 1)));
        EXPECT_LE(std::fabs(local.x), poly->getBounds().halfWidth + kRenderableTolerance) << c.name;
        EXPECT_LE(std::fabs(local.y), poly->getBounds().halfHeight + kRenderableTolerance) << c.name;
    }
}

TEST(Renderable, AnEmptyPolygonHasAnInvertedRectangle) {
    zRenderablePoly poly;
    // An empty point list leaves min above max, yet counts as having a rectangle, so the
    // no-rectangle flag stays clear.
    poly.setPoints({});
    EXPECT_GT(poly.getLocalRect().minX, poly.getLocalRect().maxX);
    EXPECT_EQ(poly.getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT, 0u);
}

TEST(Renderable, TheWorldPositionIsTheOffsetMappedByTheOwner) {
    auto* renderable = new zRenderableSprite();
    // The extra reference keeps the renderable alive after it is removed from the object and the
    // object is destroyed; it is dropped at the end.
    renderable->addRef();
    renderable->setOffset(1, 0);
    // Without an owner, the world position is the offset itself.
    EXPECT_EQ(renderable->getWorldPosition(), zVec2f(1, 0));
    {
        zWorld2Obj object;
        // The object stands at (10, 0) turned a quarter: the offset (1, 0) turns to (0, 1), giving
        // (10, 1).
        object.setTransform(zVec2f(10, 0), Z_HALF_PI);
        object.addComponent(renderable);
        expectNear(renderable->getWorldPosition(), zVec2f(10, 1), "attached");
        object.removeComponent(renderable);
    }
    renderable->releaseRef();
}

class RenderableInLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is declared before the layer, so it outlives the handler that points at it.
        layer.registerEventHandler(layer.addEventHandler(
            new zEventHandlerT<ChangeCounter, zEventRenderablesChanged>(&changes, &ChangeCounter::onChanged)));
        object = new zWorld2Obj();
        layer.addObject(object);
    }

    ChangeCounter changes;
    zWorld2Layer layer;
    zWorld2Obj* object = nullptr;
};

TEST_F(RenderableInLayer, OnlyRenderablesJoinTheObjectsRenderableList) {
    SizedSprite sprite(4, 4);
    auto* renderable = new zRenderableSprite(sprite.get());
    auto* other = new zComponent2();
    object->addComponent(renderable);
    // A plain component joins the object but not its renderable list.
    object->addComponent(other);
    EXPECT_EQ(object->getRenderables(), (std::vector<zRenderable2*>{renderable}));
    object->removeComponent(renderable);
    EXPECT_TRUE(object->getRenderables().empty());
}

TEST_F(RenderableInLayer, AChangeTellsTheOwnerButTheSameValueDoesNot) {
    auto* renderable = new zRenderableSprite();
    object->addComponent(renderable);
    // Fresh bounds and a zero count make the following checks see only what the setters do.
    renderable->updateBounds();
    changes.count = 0;
    // Offset, scale and rotation are set to values they already hold, and the colour does not
    // touch bounds: none of these sends an event or marks the bounds stale.
    renderable->setOffset(0, 0);
    renderable->setScale(1);
    renderable->setRotation(0);
    renderable->setColour(zRGBA(1, 2, 3, 4));
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(renderable->getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);
    renderable->setOffset(1, 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_NE(renderable->getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);
    renderable->setScale(2);
    renderable->setRotation(1);
    // Scale and rotation each send one more event, making three.
    EXPECT_EQ(changes.count, 3);
}

TEST_F(RenderableInLayer, TheRenderBoxCombinesTheRenderablesInTheWorld) {
    SizedSprite sprite(64, 32);
    // A quarter turn makes the 64 by 32 sprite 32 wide and 64 tall around (100, 50): x 84..116, y
    // 18..82. The renderable without a rectangle and the empty polygon add nothing.
    object->setTransform(zVec2f(100, 50), Z_HALF_PI);
    auto* turned = new zRenderableSprite(sprite.get());
    auto* inWorld = new zRenderableSprite(sprite.get());
    inWorld->setWorldSpace(true);
    inWorld->setOffset(-200, 0);
    auto* nothing = new zRenderableSprite(); // no rectangle
    auto* emptyPoly = new zRenderablePoly();
    emptyPoly->setPoints({});
    for (zRenderable2* renderable : std::vector<zRenderable2*>{turned, nothing, emptyPoly})
        object->addComponent(renderable);
    object->updateRenderBounds();
    expectBox(object->getRenderBounds(), 84, 18, 116, 82, "turned by the object");
    EXPECT_EQ(turned->getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);

    object->addComponent(inWorld);
    // The world-space sprite ignores the object's transform and spans -232..-168 by -16..16, so
    // the combined box becomes -232, -16 to 116, 82.
    object->updateRenderBounds();
    expectBox(object->getRenderBounds(), -232, -16, 116, 82, "with a world-space renderable");
}

TEST_F(RenderableInLayer, ATracerGrowsBehindItsOwnerUpToItsMaximumLength) {
    auto* tracer = new zTracerSprite(4, 20);
    object->setPosition(zVec2f(5, 5));
    object->addComponent(tracer);
    // Initialising the layer sets the trace start at the object's position, (5, 5).
    layer.initialise();
    EXPECT_EQ(tracer->getTraceStart(), zVec2f(5, 5));
    // The first step is 10 from the start and gives length 10; the second, at (35, 5), lies
    // farther than the maximum of 20 and is capped at it. The third, back at (5, 5), is checked by
    // the branch below instead of by its length.
    const struct {
        zVec2f position;
        float length;
    } steps[] = {{zVec2f(5, 15), 10}, {zVec2f(35, 5), 20}, {zVec2f(5, 5), 10}};
    for (const auto& step : steps) {
        object->setPosition(step.position);
        zEventUpdate update = worldtest::makeUpdate();
        layer.update(&update);
        if (step.position == zVec2f(5, 5)) {
            // No distance: the quad stays as it was.
            expectBox(tracer->getLocalRect(), -2, 0, 2, 20, "unmoved");
            continue;
        }
        expectBox(tracer->getLocalRect(), -2, 0, 2, step.length, "moved");
    }
    // The first two corners are opaque white and the last two have alpha 0.
    const zRGBA* colours = tracer->getCornerColours();
    EXPECT_EQ(colours[0], zRGBA(255, 255, 255, 255));
    EXPECT_EQ(colours[1], zRGBA(255, 255, 255, 255));
    EXPECT_EQ(colours[2], zRGBA(255, 255, 255, 0));
    EXPECT_EQ(colours[3], zRGBA(255, 255, 255, 0));
}

TEST(StretchedSprite, FromALineGivesFourCornersAcrossIt) {
    zStretchedSprite stretched;
    // Unlike a default sprite, a default stretched sprite already counts as having a rectangle.
    EXPECT_EQ(stretched.getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT, 0u);
    // The line runs along +y from (0, 0) to (0, 10) and is 4 wide, so the corners sit 2 to each
    // side at both ends, giving the rectangle -2..2 by 0..10.
    stretched.setFromLine(zVec2f(0, 0), zVec2f(0, 10), 4);
    const zVec2f expected[4] = {zVec2f(2, 0), zVec2f(-2, 0), zVec2f(-2, 10), zVec2f(2, 10)};
    for (int k = 0; k < 4; ++k)
        expectNear(stretched.getCorners()[k], expected[k], "corner");
    expectBox(stretched.getLocalRect(), -2, 0, 2, 10, "rectangle");

    stretched.setFromLine(zVec2f(3, 3), zVec2f(3, 3), 4); // no direction: nothing changes
    expectNear(stretched.getCorners()[0], expected[0], "unchanged");
    expectBox(stretched.getLocalRect(), -2, 0, 2, 10, "unchanged");
}

TEST(StretchedSprite, ColoursAndTextureCoordinates) {
    zStretchedSprite stretched;
    // The first colour lands on corner 1 and the second on corner 2.
    stretched.setColours(zRGBA(1, 1, 1, 1), zRGBA(2, 2, 2, 2));
    EXPECT_EQ(stretched.getCornerColours()[1], zRGBA(1, 1, 1, 1));
    EXPECT_EQ(stretched.getCornerColours()[2], zRGBA(2, 2, 2, 2));
    stretched.setTexture(nullptr);
    // Without a texture, the corners map the whole 0..1 range in this order.
    const zVec2f whole[4] = {zVec2f(0, 1), zVec2f(1, 1), zVec2f(1, 0), zVec2f(0, 0)};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(stretched.getCornerTextureCoordinates()[k], whole[k]);
}

// A polygon that fills its own colours.
class ColouredPoly : public zRenderablePoly {
public:
    // Fills the colour list directly, with a count that need not match the number of points.
    explicit ColouredPoly(size_t colourCount) { colours().assign(colourCount, zRGBA(0, 0, 255, 255)); }
};

class RenderableDrawing : public DeferredFixture {
protected:
    // Renders and answers whether the list's colour, layer and transform
    // came back to what they were.
    void expectRestored(zRenderable2& renderable, const char* name) {
        // Non-default list state and a non-default offset, rotation, scale, colour and sort layer
        // make any state the render leaves behind visible.
        list->translate(3, 4);
        list->colour = zRGBA(9, 8, 7, 6);
        list->layer = 11;
        const zTransform2f before = list->getTransform();
        renderable.setOffset(5, 5);
        renderable.setRotation(1);
        renderable.setScale(2);
        renderable.setColour(zRGBA(1, 2, 3, 4));
        renderable.setSortLayer(-3);
        renderable.render(list.get());
        EXPECT_EQ(list->colour, zRGBA(9, 8, 7, 6)) << name;
        EXPECT_EQ(list->layer, 11) << name;
        EXPECT_EQ(list->getTransform().position, before.position) << name;
        EXPECT_EQ(list->getTransform().matrix, before.matrix) << name;
        ASSERT_GE(commands().size(), 1u) << name;
        // Only the upper 32 bits are compared, where the sort key carries the sort layer -3.
        EXPECT_EQ(commands().back()->sortKey >> 32, zGfx2Dx::makeSortKey(-3, 0) >> 32) << name;
        // Flushing and resetting leave the list empty and at identity, so each kind starts from
        // the same state.
        list->flush();
        list->setTransform(zTransform2f());
    }
};

TEST_F(RenderableDrawing, EveryKindRestoresTheBatchersColourLayerAndTransform) {
    zSprite* sprite = makeSprite(8, 8);
    zRenderableSprite spriteRenderable(sprite);
    std::unique_ptr<zRenderablePoly> poly(makeRectPoly(0, 0, 4, 4));
    zStretchedSprite stretched;
    stretched.setFromLine(zVec2f(0, 0), zVec2f(0, 8), 2);
    zMesh* mesh = new zMesh(zGfx2D::getVertexFormat(), 3, 3);
    zRenderableMesh meshRenderable(mesh, nullptr);
    expectRestored(spriteRenderable, "sprite");
    expectRestored(*poly, "polygon");
    expectRestored(stretched, "stretched");
    expectRestored(meshRenderable, "mesh");
}

TEST_F(RenderableDrawing, APolygonPassesItsColoursOnlyWhenThereIsOnePerPoint) {
    // With four colours, one per point, the blue points modulated by magenta stay blue; with two,
    // the colours are not used and the fill takes the renderable's magenta.
    const struct {
        size_t colours;
        zRGBA expected;
    } cases[] = {{4, zRGBA(0, 0, 255, 255)}, {2, zRGBA(255, 0, 255, 255)}};
    for (const auto& c : cases) {
        ColouredPoly poly(c.colours);
        poly.setPoints({zVec2f(0, 0), zVec2f(32, 0), zVec2f(32, 32), zVec2f(0, 32)});
        poly.setColour(zRGBA(255, 0, 255, 255)); // modulates the blue points to themselves
        // Cleared before each case, so the sampled pixel shows only this polygon.
        clearToBlack();
        poly.render(list.get());
        list->flush();
        EXPECT_EQ(pixelAt(16, 16), c.expected) << c.colours;
    }
}

// Objects visited in the wrong order: what they draw still appears in the
// order of their renderables' sort layers.
TEST_F(RenderableDrawing, OverlappingObjectsAppearInTheirRenderablesLayerOrder) {
    zWorld2Layer layer;
    zSprite* red = makeSprite(makeTexture(16, 16, zRGBA(255, 0, 0, 255)), 0, 0, 16, 16);
    zSprite* green = makeSprite(makeTexture(16, 16, zRGBA(0, 255, 0, 255)), 0, 0, 16, 16);
    // Green is placed first at (24, 24) with sort layer 5, red second at (16, 16) with sort layer
    // 0.
    const struct {
        zSprite* sprite;
        zVec2f position;
        int32_t sortLayer;
    } placed[] = {{green, zVec2f(24, 24), 5}, {red, zVec2f(16, 16), 0}};
    std::vector<zWorld2Obj*> objects;
    for (const auto& p : placed) {
        auto* object = new zWorld2Obj();
        object->setPosition(p.position);
        auto* renderable = new zRenderableSprite(p.sprite);
        renderable->setSortLayer(p.sortLayer);
        object->addComponent(renderable);
        layer.addObject(object);
        objects.push_back(object);
    }
    clearToBlack();
    for (zWorld2Obj* object : objects) {
        // Each owner's position and angle wrap its renderables, which draw relative to their
        // owner.
        list->pushTransform();
        list->translate(object->getPosition().x, object->getPosition().y);
        list->rotate(object->getAngle());
        for (zRenderable2* renderable : object->getRenderables())
            if (renderable->isVisible())
                renderable->render(list.get());
        list->popTransform();
    }
    list->flush();
    // (20, 20) lies inside both 16-pixel sprites, centred at (16, 16) and (24, 24), so it shows
    // which one ends up on top; (30, 30) lies inside green only.
    EXPECT_EQ(pixelAt(20, 20), zRGBA(255, 0, 0, 255));
    EXPECT_EQ(pixelAt(30, 30), zRGBA(0, 255, 0, 255));
}

} // namespace
