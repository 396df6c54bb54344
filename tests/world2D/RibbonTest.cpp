/*
 * Exercises zRibbon2, a fixed-size ring of points drawn as one triangle-strip mesh, in three ways:
 * construction with its capacity rounding and mesh sizing, ring overflow and fading driven by
 * update events, and rendering into the deferred command list that DeferredFixture supplies as
 * `list` and reads back through `commands()`. Fading only advances when a zEventUpdate reaches the
 * ribbon's handler, which is why the fade and draw cases host the ribbon on an object through
 * RibbonOnObject.
 */
#include "gfx2d/support/DeferredTestSupport.h"
#include "support/LogCapture.h"

#include "core/zEventUpdate.h"
#include "render/zMesh.h"
#include "world2D/zRibbon2.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using gfx2dtest::DeferredFixture;

// Sixty steps of this size make one second; the fade expectations below count steps on that basis,
// so a point starting at alpha 1 is gone after 60 steps and one at 0.5 after 30.
const float kRibbonStep = 1.0f / 60.0f;

// A ribbon on an object of its own, updated through the object's dispatcher.
class RibbonOnObject {
public:
    // The raw pointer is kept so the tests can reach the ribbon directly after handing it to the
    // object as a component.
    explicit RibbonOnObject(uint32_t capacity) : ribbon(new zRibbon2(capacity)) { object.addComponent(ribbon); }
    // The event goes through the object's dispatcher rather than straight to the ribbon, so the
    // ribbon's own registered update handler is what runs.
    void step(float timeStep = kRibbonStep) {
        zEventUpdate event;
        event.timeStep = timeStep;
        object.sendEvent(&event);
    }

    zWorld2Obj object;
    zRibbon2* ribbon;
};

// Only meaningful while the ribbon has a mesh; a capacity of 0 gives a null mesh.
const zVertex2D* ribbonVertices(const zRibbon2& ribbon) {
    return reinterpret_cast<const zVertex2D*>(ribbon.getMesh()->getVertexData());
}

TEST(Ribbon, ACapacityIsRoundedUpToAPowerOfTwo) {
    testsupport::LogCapture log;
    const struct {
        uint32_t asked, capacity;
        int32_t indices;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {4, 4, 18}, {5, 8, 42}, {32, 32, 186}, {40000, 32768, 6 * 32767}};
    for (const auto& c : cases) {
        zRibbon2 ribbon(c.asked);
        EXPECT_EQ(ribbon.getCapacity(), c.capacity) << c.asked;
        EXPECT_TRUE(ribbon.isWorldSpace());
        if (c.capacity == 0) {
            EXPECT_EQ(ribbon.getMesh(), nullptr);
            continue;
        }
        ASSERT_NE(ribbon.getMesh(), nullptr) << c.asked;
        EXPECT_EQ(ribbon.getMesh()->getVertexCapacity(), (int32_t)(2 * c.capacity)) << c.asked;
        EXPECT_EQ(ribbon.getMesh()->getIndexCapacity(), c.indices) << c.asked;
    }
    // Only the 40000 case is over the limit, so exactly one warning is expected.
    EXPECT_EQ(log.countStartingWith("zRibbon2: capacity 40000 cut to 32768"), 1);
}

TEST(Ribbon, AFullRingDropsItsOldestPoints) {
    zRibbon2 ribbon(4);
    // Six points into a ring of four: points 1 and 2 are overwritten, and index 0 then reads the
    // oldest survivor, point 3.
    for (int i = 1; i <= 6; ++i)
        ribbon.addPoint(zVec2f((float)i, 0), zVec2f(0, 1), zRGBA());
    ASSERT_EQ(ribbon.getCount(), 4u);
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(ribbon.getPoint(k).centre, zVec2f((float)(k + 3), 0)) << k;
    EXPECT_TRUE(ribbon.isAlive());
    ribbon.clear();
    EXPECT_EQ(ribbon.getCount(), 0u);
    EXPECT_FALSE(ribbon.isAlive());
}

TEST(Ribbon, PointsFadeAtTheFadeRateAndTheBoundsFollowTheLiveOnes) {
    RibbonOnObject trail(8);
    trail.ribbon->addPoint(zVec2f(-5, 2), zVec2f(0, 1), zRGBA());
    // Only points added after this line start at 0.5; the first point keeps the alpha it was
    // given, which the timings below show to be 1.
    trail.ribbon->initialAlpha = 0.5f;
    trail.ribbon->addPoint(zVec2f(7, -3), zVec2f(0, 1), zRGBA());
    trail.step();
    // After an update the ribbon has bounds, and they span both live points: minX -5 and maxY 2
    // both come from the first point.
    EXPECT_EQ(trail.ribbon->getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT, 0u);
    EXPECT_FLOAT_EQ(trail.ribbon->getLocalRect().minX, -5);
    EXPECT_FLOAT_EQ(trail.ribbon->getLocalRect().maxY, 2);
    for (int i = 1; i < 30; ++i)
        trail.step();
    // The second point (alpha 0.5) is gone after 30 steps; the first lives on.
    EXPECT_EQ(trail.ribbon->getPoint(1).alpha, 0.0f);
    // With the second point dead, the bounds shrink to the first point alone, so maxX drops from 7
    // to -5.
    EXPECT_FLOAT_EQ(trail.ribbon->getLocalRect().maxX, -5);
    for (int i = 30; i < 59; ++i)
        trail.step();
    EXPECT_TRUE(trail.ribbon->isAlive());
    trail.step(); // the 60th
    EXPECT_EQ(trail.ribbon->getPoint(0).alpha, 0.0f);
    EXPECT_FALSE(trail.ribbon->isAlive());
}

class RibbonDrawing : public DeferredFixture {};

TEST_F(RibbonDrawing, ItDrawsOneStripFromTheOldestPointToTheNewest) {
    zRibbon2 ribbon(4);
    // The sort layer set here, not the list's layer, ends up in the high half of the command's
    // sort key.
    ribbon.setSortLayer(3);
    for (int i = 1; i <= 6; ++i)
        ribbon.addPoint(zVec2f((float)i, 10), zVec2f(0, 1), zRGBA(255, 255, 255, 255));
    // The list colour's alpha of 128 multiplies the points' opaque white, giving alpha 128 in
    // every vertex.
    list->colour = zRGBA(255, 255, 255, 128);
    list->layer = 9;
    ribbon.render(list.get());
    // Rendering must leave the list's current layer as it found it.
    EXPECT_EQ(list->layer, 9);
    const std::vector<const zGfx2DCommand*> recorded = commands();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]->kind, GFX2D_COMMAND_MESH);
    EXPECT_EQ(recorded[0]->asset.get(), ribbon.getMesh());
    EXPECT_EQ(recorded[0]->material.get(), &ribbon.getMaterial());
    EXPECT_EQ(recorded[0]->sortKey >> 32, zGfx2Dx::makeSortKey(3, 0) >> 32);

    // Points 3 to 6, each pair centre - halfWidth then centre + halfWidth.
    const zVertex2D* v = ribbonVertices(ribbon);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(v[2 * k].x, (float)(k + 3)) << k;
        EXPECT_EQ(v[2 * k].y, 9.0f) << k;
        EXPECT_EQ(v[2 * k + 1].y, 11.0f) << k;
        // The v coordinate runs along the strip in steps of 0.25 here, while u is 0 on the minus
        // side and 1 on the plus side.
        EXPECT_FLOAT_EQ(v[2 * k].v, 0.25f * (float)k) << k;
        EXPECT_EQ(v[2 * k].u, 0.0f);
        EXPECT_EQ(v[2 * k + 1].u, 1.0f);
        EXPECT_EQ(zRGBA::fromPacked(v[2 * k].colour), zRGBA(255, 255, 255, 128)) << k;
    }
    // Three quads and no quad from the newest back to the oldest.
    ASSERT_EQ(ribbon.getMesh()->getIndexCount(), 18);
    const uint16_t* indices = ribbon.getMesh()->getIndexData();
    const std::vector<uint16_t> firstQuad(indices, indices + 6);
    EXPECT_EQ(firstQuad, (std::vector<uint16_t>{0, 1, 2, 1, 3, 2}));
    // The highest index used is 7, the last of the 8 vertices, so no quad wraps from slot to slot
    // around the ring.
    EXPECT_EQ(*std::max_element(indices, indices + 18), 7);
    // Commands are inspected before flushing, so flushing is the last step.
    list->flush();
}

TEST_F(RibbonDrawing, APointsAlphaFadesItsColour) {
    RibbonOnObject trail(4);
    trail.ribbon->addPoint(zVec2f(0, 0), zVec2f(0, 1), zRGBA(200, 100, 50, 255));
    trail.ribbon->addPoint(zVec2f(1, 0), zVec2f(0, 1), zRGBA(200, 100, 50, 255));
    // Half a second removes half the alpha: 255 * 0.5 = 127.5, which is expected as 127.
    trail.step(0.5f);
    trail.ribbon->render(list.get());
    EXPECT_EQ(zRGBA::fromPacked(ribbonVertices(*trail.ribbon)[0].colour), zRGBA(200, 100, 50, 127));
    list->flush();
}

TEST_F(RibbonDrawing, FewerThanTwoPointsOrNoneAliveDrawNothing) {
    RibbonOnObject trail(4);
    // Neither an empty ribbon nor one with a single point can form a quad, so no command is
    // recorded.
    trail.ribbon->render(list.get());
    trail.ribbon->addPoint(zVec2f(0, 0), zVec2f(0, 1), zRGBA());
    trail.ribbon->render(list.get());
    EXPECT_EQ(list->getCommands().getUsedCount(), 0u);
    trail.ribbon->addPoint(zVec2f(1, 0), zVec2f(0, 1), zRGBA());
    // Both points start at alpha 1, so 60 steps of 1/60 kill them both and leave nothing alive to
    // draw.
    for (int i = 0; i < 60; ++i)
        trail.step();
    EXPECT_FALSE(trail.ribbon->isAlive());
    trail.ribbon->render(list.get());
    EXPECT_EQ(list->getCommands().getUsedCount(), 0u);
}

} // namespace
