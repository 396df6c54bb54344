// Path objects: their points, spline and the nearest-segment query followers use.

#include "Game/Map/cPathObject.h"

#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <vector>

namespace {

// Each point list is built both open and closed. Closing adds the segment from (10, 10) back to
// (0, 0), of length sqrt(200) ≈ 14.142, so the closed total is 34.142 against 20 open. The node
// count stays at the three given points either way.
TEST(PathObject, KeepsItsPointsAndBuildsItsSplineOpenOrClosed) {
    const std::vector<zVec2f> points = {zVec2f(0, 0), zVec2f(10, 0), zVec2f(10, 10)};
    for (bool closed : {false, true}) {
        cPathObject path(points, closed);
        EXPECT_EQ(path.getPoints().size(), 3u);
        EXPECT_FLOAT_EQ(path.getPoints()[2].y, 10.0f);
        EXPECT_EQ(path.isClosed(), closed);
        EXPECT_EQ(path.getSpline().isClosed(), closed);
        EXPECT_EQ(path.getSpline().getNodeCount(), 3);
        EXPECT_NEAR(path.getSpline().getTotalLength(), closed ? 20.0f + std::sqrt(200.0f) : 20.0f, 1e-4f);
        // A path object reports ACTIVATION_NEVER, counts as a zWorld2Obj, and names its class
        // "cPathObject".
        EXPECT_EQ(path.getActivationMode(), zWorld2Obj::ACTIVATION_NEVER);
        EXPECT_TRUE(path.isKindOf(zWorld2Obj::getStaticClass()));
        EXPECT_EQ(toNarrow(path.getClass()->getName()), "cPathObject");
    }
}

// The returned index is the end point of the nearest segment. For example, (12, 5) lies 2 from the
// segment (10, 0)-(10, 10), which ends at point 2, and the nearest point on it is (10, 5). The
// closed square's closing segment runs from (0, 10) back to point 0, so it answers 0. With no
// point the answer is 0 and the nearest point is the position itself.
TEST(PathObject, NearestSegmentEndAnswersTheEndIndexAndTheClosestPoint) {
    const std::vector<zVec2f> open = {zVec2f(0, 0), zVec2f(10, 0), zVec2f(10, 10)};
    const std::vector<zVec2f> square = {zVec2f(0, 0), zVec2f(10, 0), zVec2f(10, 10), zVec2f(0, 10)};
    struct Case {
        const char* name;
        std::vector<zVec2f> points;
        bool closed;
        zVec2f position;
        int32_t index;
        zVec2f nearest;
    } cases[] = {
        {"open, beside the second segment", open, false, zVec2f(12, 5), 2, zVec2f(10, 5)},
        {"open, above the first", open, false, zVec2f(4, -3), 1, zVec2f(4, 0)},
        {"open, beyond the last point", open, false, zVec2f(11, 20), 2, zVec2f(10, 10)},
        {"open, before the first point", open, false, zVec2f(-5, -1), 1, zVec2f(0, 0)},
        {"closed, by the closing segment", square, true, zVec2f(-1, 5), 0, zVec2f(0, 5)},
        // Open, the square's first and last segments tie: the first wins.
        {"open square: no closing segment", square, false, zVec2f(-1, 5), 1, zVec2f(0, 0)},
        {"closed, the third segment", square, true, zVec2f(5, 11), 3, zVec2f(5, 10)},
        // (11, -1) lies as near to segment 0's end as to segment 1's start: the earlier wins.
        {"a tie keeps the earlier segment", open, false, zVec2f(11, -1), 1, zVec2f(10, 0)},
        {"one point", {zVec2f(3, 4)}, false, zVec2f(9, 9), 0, zVec2f(3, 4)},
        {"one point, closed", {zVec2f(3, 4)}, true, zVec2f(9, 9), 0, zVec2f(3, 4)},
        {"no point", {}, false, zVec2f(9, 8), 0, zVec2f(9, 8)},
        {"two points, closed", {zVec2f(0, 0), zVec2f(10, 0)}, true, zVec2f(5, 1), 1, zVec2f(5, 0)},
    };
    for (const Case& c : cases) {
        cPathObject path(c.points, c.closed);
        // This is preset to a point no case expects, so each passing case shows that the method
        // wrote the nearest point itself.
        zVec2f nearest(-99.0f, -99.0f);
        EXPECT_EQ(path.nearestSegmentEnd(c.position, nearest), c.index) << c.name;
        EXPECT_FLOAT_EQ(nearest.x, c.nearest.x) << c.name;
        EXPECT_FLOAT_EQ(nearest.y, c.nearest.y) << c.name;
    }
}

// A component that counts the zEventUpdate events it receives. The handler it builds is passed to
// addEventHandler and then to registerEventHandler.
class UpdateCounter : public zComponent2 {
public:
    UpdateCounter() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<UpdateCounter, zEventUpdate>(this, &UpdateCounter::onUpdate)));
    }
    int updates = 0;

private:
    void onUpdate(zEventUpdate*) { ++updates; }
};

// The path is named and given the counter before it joins the layer, and the layer is initialised
// after that. Three updates then reach no component, because the path is never activated, yet the
// layer still finds it by name.
TEST(PathObject, IsNeverActivatedAndSoGetsNoUpdate) {
    zWorld2 world;
    auto* layer = new zWorld2Layer;
    world.addLayer(layer);
    auto* path = new cPathObject({zVec2f(0, 0), zVec2f(5, 0)}, false);
    auto* counter = new UpdateCounter;
    path->addComponent(counter);
    ASSERT_TRUE(path->setName(u"patrol1"));
    layer->addObject(path);
    layer->initialise();
    zEventUpdate step;
    step.timeStep = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i)
        layer->update(&step);
    EXPECT_FALSE(path->isActive());
    EXPECT_EQ(counter->updates, 0);
    EXPECT_EQ(layer->getObjectByName(u"patrol1"), path);
}

} // namespace
