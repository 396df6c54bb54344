// The endless level's routes: an open and a closed path element, named, that
// become path objects lying on the level's open ground.

#include "content/support/ContentTestSupport.h"

#include "Game/Map/cPathObject.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "image/zImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using contenttest::packFile;

// Path points are in pixels and 32 pixels make one world unit, so a point at 64 becomes 2.
constexpr float kUnitsPerPixel = 1.0f / 32.0f;

class LevelPaths : public glatest::GlaAssetFixture {
protected:
    struct Release {
        // Releases the loaded set with delete so that SetPtr can own what loadGlaSetScenes
        // returns.
        void operator()(cGlaSet* set) const { delete set; }
    };
    using SetPtr = std::unique_ptr<cGlaSet, Release>;
};

TEST_F(LevelPaths, TheEndlessLevelHasAnOpenAndAClosedRouteOnOpenGround) {
    SetPtr set(loadGlaSetScenes(zString(toWide(packFile("res/levels/levels.cgla"))), u"endless1"));
    ASSERT_NE(set, nullptr);
    const cGlaScene* level = set->findScene(u"endless1");
    ASSERT_NE(level, nullptr);
    // Only the first state is checked: the collision surface and the path elements are looked up
    // there.
    const cGlaSceneState& state = *level->getStates()[0];
    const cGlaElementSurface* collision = state.findSurface(u"MapCollision");
    ASSERT_NE(collision, nullptr);
    ASSERT_NE(collision->image, nullptr);
    const zImage& ground = *collision->image;
    // One collision pixel per world unit, centred on the origin; row 0 at the bottom.
    const auto onOpenGround = [&](const zVec2f& point) {
        // The casts truncate toward zero. In a 256-wide image, x = -128 maps to column 0 and 127.5
        // to column 255, and -128.5 also gives column 0.
        const int32_t x = (int32_t)(point.x + ground.getWidth() * 0.5f);
        const int32_t rowsDown = (int32_t)(point.y + ground.getHeight() * 0.5f);
        // The row index is flipped because image rows are read from the top, and any nonzero pixel
        // counts as open ground.
        return x >= 0 && rowsDown >= 0 && x < ground.getWidth() && rowsDown < ground.getHeight() &&
               ground.getRow(ground.getHeight() - 1 - rowsDown)[x] != 0;
    };

    std::vector<cGlaElement*> paths;
    state.collectOtherByClass(paths, cGlaElementPath::getStaticClass());
    struct Expected {
        const char* name;
        bool closed;
    } expected[] = {{"Patrol Route", false}, {"Convoy Loop", true}};
    for (const Expected& e : expected) {
        const cGlaElementPath* element = nullptr;
        for (cGlaElement* candidate : paths)
            if (toNarrow(candidate->getName()) == e.name)
                element = static_cast<const cGlaElementPath*>(candidate);
        ASSERT_NE(element, nullptr) << e.name;
        // flag1 is what decides whether the route is closed; it is also passed to cPathObject
        // below.
        EXPECT_EQ(element->flag1, e.closed) << e.name;
        ASSERT_GE(element->points.size(), 4u) << e.name;

        // As the level loader makes it: points moved by the element's position, in world units.
        std::vector<zVec2f> points;
        for (const zVec2f& point : element->points)
            points.push_back((point + element->position.valueAt(0)) * kUnitsPerPixel);
        cPathObject route(points, element->flag1);
        EXPECT_EQ(route.isClosed(), e.closed);
        const float step = 0.25f;
        // Each step in t covers 0.25 units of the spline's length, so the samples fall about a
        // quarter unit apart along the whole route.
        for (float t = 0.0f; t <= 1.0f; t += step / route.getSpline().getTotalLength())
            ASSERT_TRUE(onOpenGround(route.getSpline().getPoint(t))) << e.name << " at " << t;
        zVec2f nearest;
        // The segment end nearest the origin must be a valid point index, and the nearest point
        // found must also lie on open ground.
        const int32_t next = route.nearestSegmentEnd(zVec2f(0.0f, 0.0f), nearest);
        EXPECT_GE(next, 0);
        EXPECT_LT(next, (int32_t)points.size());
        EXPECT_TRUE(onOpenGround(nearest)) << e.name;
    }
}

} // namespace
