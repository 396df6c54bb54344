// The scrolling glow: which outline it takes (weak point, body shapes, a
// one-part building, none), the polygon and ring strips, the material, the
// scrolling of v, and the drawing in the object's own space.

#include "game/Effects/support/EffectsTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/cScrollingGlow.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Map/cBuildingBit.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The two colours differ only in alpha, so expectPair can tell the inner and outer vertices of a
// pair apart.
const zRGBA kInner(255, 0, 0, 128);
const zRGBA kOuter(255, 0, 0, 0);

const zVertex2D* verticesOf(const zMesh& mesh) { return reinterpret_cast<const zVertex2D*>(mesh.getVertexData()); }

zCollisionFixture2* polygon(const std::vector<zVec2f>& points, int32_t tag = TAG_PLAIN) {
    auto* shape = new zCollisionPoly2(points);
    shape->tag = tag;
    return shape;
}

zCollisionFixture2* tagged(zCollisionFixture2* shape, int32_t tag) {
    shape->tag = tag;
    return shape;
}

zCollisionFixture2* circle(float radius, const zVec2f& offset, int32_t tag = TAG_PLAIN) {
    auto* shape = new zCollisionSphere2(radius);
    shape->setOffset(offset);
    shape->tag = tag;
    return shape;
}

class ScrollingGlowTest : public ::testing::Test {
protected:
    // Clearing the layer removes every object the test added.
    void TearDown() override {
        world.layer.clear();
    }

    // A game object with a body of the shapes (none: no body), added to the layer with a glow.
    cScrollingGlowRenderable* glowOn(std::vector<zCollisionFixture2*> shapes, float width = 1.0f,
                                     bool withBody = true) {
        // object always holds the latest object glowOn made, and earlier ones stay in the layer
        // until it is cleared.
        object = new cVorlashObject();
        if (withBody) {
            auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
            for (zCollisionFixture2* shape : shapes)
                body->addShape(shape);
            object->addComponent(body);
        }
        auto* glow = new cScrollingGlowRenderable(kInner, kOuter, width);
        object->addComponent(glow);
        world.layer.addObject(object);
        return glow;
    }
    // Empties the layer and initialises it again, as a new level would.
    void reset() {
        world.layer.clear();
        world.layer.initialise();
    }
    // The glow is looked up again because a glow with no outline leaves its object, and this
    // lookup then finds none.
    cScrollingGlowRenderable* glowOf(zWorld2Obj* owner) {
        return static_cast<cScrollingGlowRenderable*>(
            owner->findComponent(cScrollingGlowRenderable::getStaticClass()));
    }

    effectstest::EffectsLayer world;
    cVorlashObject* object = nullptr;
};

// Checks one strip pair: the inner vertex at v 0 with the inner colour, the outer vertex at v 1
// with the outer colour, and both at the same u.
void expectPair(const zVertex2D* pair, const zVec2f& inner, const zVec2f& outer, float u, const std::string& what) {
    EXPECT_NEAR(pair[0].x, inner.x, 1e-5f) << what;
    EXPECT_NEAR(pair[0].y, inner.y, 1e-5f) << what;
    EXPECT_NEAR(pair[1].x, outer.x, 1e-5f) << what;
    EXPECT_NEAR(pair[1].y, outer.y, 1e-5f) << what;
    EXPECT_FLOAT_EQ(pair[0].u, u) << what;
    EXPECT_FLOAT_EQ(pair[1].u, u) << what;
    EXPECT_EQ(pair[0].v, 0.0f) << what;
    EXPECT_EQ(pair[1].v, 1.0f) << what;
    EXPECT_EQ(zRGBA::fromPacked(pair[0].colour), kInner) << what;
    EXPECT_EQ(zRGBA::fromPacked(pair[1].colour), kOuter) << what;
}

TEST_F(ScrollingGlowTest, ACircleGivesARingOfThirtySixStepsClosedAtTheTop) {
    cScrollingGlowRenderable* glow = glowOn({circle(1.0f, zVec2f(0.5f, 0.0f))}, 0.5f);
    ASSERT_EQ(glowOf(object), glow);
    const zMesh& mesh = *glow->getMesh();
    // 36 steps give 37 pairs, the last repeating the first at u 1, which makes 74 vertices; two
    // triangles per step make 72 triangles.
    ASSERT_EQ(mesh.getVertexCount(), 74);
    EXPECT_EQ(mesh.getIndexCount(), 3 * 72);
    const zVertex2D* v = verticesOf(mesh);
    // A circle of radius 1 offset to (0.5, 0) starts at its top, (0.5, -1), and the outer vertex
    // lies the width 0.5 further out.
    expectPair(v, zVec2f(0.5f, -1.0f), zVec2f(0.5f, -1.5f), 0.0f, "first pair");
    // Pair 18 of the 74 vertices is step 9 of 36, a quarter of the way round: u 0.25 at (1.5, 0),
    // with the outer vertex at 2.
    expectPair(v + 18, zVec2f(1.5f, 0.0f), zVec2f(2.0f, 0.0f), 0.25f, "a quarter turn clockwise");
    expectPair(v + 72, zVec2f(0.5f, -1.0f), zVec2f(0.5f, -1.5f), 1.0f, "closing pair");
    EXPECT_EQ(glow->getLocalRect().minX, mesh.computeBounds().minX);
    // The outer ring reaches 0.5 + 1 + 0.5 = 2 on x.
    EXPECT_FLOAT_EQ(glow->getLocalRect().maxX, 2.0f);
}

TEST_F(ScrollingGlowTest, APolygonTakesUFromThePerimeterWalkedOnBothEdges) {
    cScrollingGlowRenderable* glow =
        glowOn({circle(3.0f, zVec2f()), polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, TAG_WEAK_POINT_FIRST)}, 1.0f);
    const zMesh& mesh = *glow->getMesh();
    // Four corners and the closing corner make five pairs, so 10 vertices rather than the circle's
    // 74.
    ASSERT_EQ(mesh.getVertexCount(), 10) << "the weak point wins over the first shape";
    const zVertex2D* v = verticesOf(mesh);
    // The inner perimeter is 2 + 1 + 2 + 1 = 6, so the corners fall at u 0, 2/6, 3/6, 5/6 and 1.
    const float innerU[] = {0.0f, 1.0f / 3.0f, 0.5f, 5.0f / 6.0f, 1.0f};
    // The outer outline (-1, -1), (3, -1), (3, 2), (-1, 2) has a perimeter of 14.
    const float outerU[] = {0.0f, 4.0f / 14.0f, 7.0f / 14.0f, 11.0f / 14.0f, 1.0f};
    const zVec2f outer[] = {{-1, -1}, {3, -1}, {3, 2}, {-1, 2}, {-1, -1}};
    const zVec2f inner[] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
    // Only inner x and outer y are compared, and a width of 1 pushes every corner out by 1 in both
    // axes.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(v[2 * i].u, innerU[i]) << i;
        EXPECT_FLOAT_EQ(v[2 * i + 1].u, outerU[i]) << i;
        EXPECT_NEAR(v[2 * i].x, inner[i].x, 1e-5f) << i;
        EXPECT_NEAR(v[2 * i + 1].y, outer[i].y, 1e-5f) << i;
    }
}

TEST_F(ScrollingGlowTest, TheOutlineComesFromTheFirstUsableShape) {
    const struct {
        const char* what;
        std::vector<zCollisionFixture2*> shapes;
        int32_t vertices;
    } cases[] = {
        {"a box is passed over", {new zCollisionBox2(zVec2f(1, 1)), circle(1.0f, zVec2f())}, 74},
        {"the first polygon", {polygon({{0, 0}, {1, 0}, {0, 1}}), circle(1.0f, zVec2f())}, 8},
        {"a weak point box is passed over too",
         {tagged(new zCollisionBox2(zVec2f(1, 1)), TAG_WEAK_POINT_FIRST), polygon({{0, 0}, {1, 0}, {0, 1}}),
          circle(1.0f, zVec2f(), 3)},
         74},
    };
    // Boxes give no outline, so each case falls through to the next shape. A triangle gives four
    // pairs, its three corners plus the closing one, which makes 8 vertices.
    for (const auto& c : cases) {
        cScrollingGlowRenderable* glow = glowOn(c.shapes);
        ASSERT_NE(glow->getMesh(), nullptr) << c.what;
        EXPECT_EQ(glow->getMesh()->getVertexCount(), c.vertices) << c.what;
        // The layer is reset between cases so each glow is built afresh.
        reset();
    }
}

TEST_F(ScrollingGlowTest, APolygonShapeIsMovedByItsOffset) {
    zCollisionFixture2* shape = polygon({{0, 0}, {1, 0}, {0, 1}});
    shape->setOffset(zVec2f(2.0f, 3.0f));
    cScrollingGlowRenderable* glow = glowOn({shape});
    // The first inner vertex is the first polygon point moved by the offset, from (0, 0) to (2,
    // 3).
    EXPECT_EQ(verticesOf(*glow->getMesh())[0].x, 2.0f);
    EXPECT_EQ(verticesOf(*glow->getMesh())[0].y, 3.0f);
}

TEST_F(ScrollingGlowTest, WithoutAnOutlineTheGlowLeavesItsObject) {
    glowOn({new zCollisionBox2(zVec2f(1, 1))});
    // A body made only of a box yields no outline, so the glow removes itself.
    EXPECT_EQ(glowOf(object), nullptr) << "only a box";
    reset();
    glowOn({}, 1.0f, false);
    EXPECT_EQ(glowOf(object), nullptr) << "no body";
    reset();

    // A one-part building lends its part's outline.
    auto* building = new cBuildingBit(nullptr, zVec2f(), 0.0f, nullptr, 0);
    // With partCount at 1, the building lends the outline of its single child.
    building->partCount = 1;
    auto* part = new cBuildingBit(nullptr, zVec2f(), 0.0f, nullptr, 0);
    auto* partBody = new zRigidBody2(zRigidBody2::BODY_STATIC);
    partBody->addShape(circle(2.0f, zVec2f()));
    part->addComponent(partBody);
    building->addChild(part, false);
    auto* glow = new cScrollingGlowRenderable(kInner, kOuter, 1.0f);
    building->addComponent(glow);
    world.layer.addObject(building);
    ASSERT_EQ(glowOf(building), glow);
    EXPECT_EQ(glow->getMesh()->getVertexCount(), 74);
    // A radius of 2 plus a width of 1 puts the ring's first outer vertex at y -3.
    EXPECT_FLOAT_EQ(verticesOf(*glow->getMesh())[1].y, -3.0f);
    building->partCount = 2;
    // This plain object has neither a body nor building parts, so nothing is lent to its glow.
    glowOn({}, 1.0f, false);
    EXPECT_EQ(glowOf(object), nullptr) << "a plain object without a body lends nothing";

    // Added to an object not yet in a layer, it is built when the object joins one.
    auto* later = new cVorlashObject();
    auto* laterBody = new zRigidBody2(zRigidBody2::BODY_STATIC);
    laterBody->addShape(circle(2.0f, zVec2f()));
    later->addComponent(laterBody);
    later->addComponent(new cScrollingGlowRenderable(kInner, kOuter, 1.0f));
    // Before the object joins a layer the glow stays attached, and it is built once addObject
    // runs.
    EXPECT_NE(glowOf(later), nullptr);
    world.layer.addObject(later);
    ASSERT_NE(glowOf(later), nullptr);
}

TEST_F(ScrollingGlowTest, TheMaterialIsAdditiveOutsideAndBlendedInside) {
    const struct {
        float width;
        int32_t blendMode;
    } cases[] = {{1.0f, BLEND_MODE_ADDITIVE}, {0.0f, BLEND_MODE_ADDITIVE}, {-1.0f, BLEND_MODE_ALPHA}};
    for (const auto& c : cases) {
        cScrollingGlowRenderable glow(kInner, kOuter, c.width);
        EXPECT_EQ(glow.getMaterial().getBlendMode(), c.blendMode) << c.width;
        EXPECT_EQ(glow.getMaterial().getRenderState(RENDER_STATE_BLEND), 1) << c.width;
        EXPECT_EQ(glow.getSortLayer(), 57);
        EXPECT_FALSE(glow.isWorldSpace());
    }
    cScrollingGlowRenderable* inside = glowOn({polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}})}, -1.0f);
    // A width of -1 puts the outer vertex one unit inside the square's corner, from (0, 0) to (1,
    // 1).
    expectPair(verticesOf(*inside->getMesh()), zVec2f(0, 0), zVec2f(1, 1), 0.0f, "moved inward");
}

TEST_F(ScrollingGlowTest, VScrollsBackAndTheWholeStripRisesByTwoWhenAnInnerVertexPassesMinusOne) {
    cScrollingGlowRenderable* glow = glowOn({circle(1.0f, zVec2f())});
    const zVertex2D* v = verticesOf(*glow->getMesh());
    // Step until the inner v of the first pair jumps back up.
    float before = 0.0f;
    int steps = 0;
    // The loop stops at the first step where v rises instead of falling, or after 200 steps.
    do {
        before = v[0].v;
        world.step();
        ++steps;
    } while (v[0].v < before && steps < 200);
    // At 1/60 of a unit per step, falling from 0 past -1 takes 60 or 61 steps.
    EXPECT_TRUE(steps == 60 || steps == 61) << steps << " steps: one unit per second";
    EXPECT_LT(before - 1.0f / 60.0f, -1.0f) << "the step that wrapped took it below -1";
    EXPECT_GE(before - 1.0f / 60.0f, -1.0f - 1.0f / 60.0f);
    // The wrapped value is the would-be value below -1 raised by 2, so -1.01 would become 0.99.
    EXPECT_NEAR(v[0].v, before - 1.0f / 60.0f + 2.0f, 1e-4f) << "raised by 2";
    // Every pair keeps its outer v one above its inner v, which shows the whole strip rose
    // together.
    for (int32_t i = 0; i < glow->getMesh()->getVertexCount(); i += 2)
        EXPECT_NEAR(v[i + 1].v - v[i].v, 1.0f, 1e-4f) << i;
}

} // namespace
