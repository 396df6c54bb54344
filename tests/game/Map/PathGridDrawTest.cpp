// Game objects drawn into a level's path grid: a map of 20 x 20 cells whose
// centre is the world origin, one cell per world unit.

#include "Game/Map/cPathGridDraw.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cMapControl.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include "game/Map/support/MapTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The costs the drawing writes: blocked cells and free ones.
constexpr int32_t kCells = 20;
constexpr uint8_t kBlocked = cMapControl::COST_BLOCKED;
constexpr uint8_t kFree = cMapControl::COST_FREE;

// SetUp opens the level, leaving the border ring blocked and every interior cell free. Each test
// then draws one object built by objectWith and reads the cells back.
class PathGridDrawTest : public ::testing::Test {
protected:
    void SetUp() override { maptest::openLevel(grid); }

    // The cell under a world point.
    uint8_t cellAt(float x, float y) const {
        // Adding half the grid turns world coordinates from -10 to 10 into cells 0 to 19; for
        // example, (-3, 2) reads cell (7, 12).
        return maptest::costAt(grid, (int32_t)(x + kCells * 0.5f), (int32_t)(y + kCells * 0.5f));
    }
    // Blocked cells inside the border ring, which stays blocked.
    int countBlocked() const {
        int count = 0;
        // The count runs over rows and columns 1 to 18, so the blocked border never counts.
        for (int32_t y = 1; y + 1 < kCells; ++y)
            for (int32_t x = 1; x + 1 < kCells; ++x)
                count += maptest::costAt(grid, x, y) == kBlocked ? 1 : 0;
        return count;
    }
    static zCollisionPoly2* square(float half, int32_t tag = TAG_PLAIN) {
        auto* poly = new zCollisionPoly2();
        poly->setPoints({zVec2f(-half, -half), zVec2f(half, -half), zVec2f(half, half), zVec2f(-half, half)}, true);
        poly->tag = tag;
        return poly;
    }
    cVorlashObject& objectWith(std::initializer_list<zCollisionFixture2*> shapes) {
        // One static body per call is added to the fixture's single object, so each test calls
        // this once.
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        for (zCollisionFixture2* shape : shapes)
            body->addShape(shape);
        object.addComponent(body);
        return object;
    }

    cMapControl grid{kCells * cMapControl::PIXELS_PER_CELL, kCells * cMapControl::PIXELS_PER_CELL};
    // addToPathGrid takes a pointer, which lets a test pass nullptr as well.
    cMapControl* map = &grid;
    cVorlashObject object;
};

TEST_F(PathGridDrawTest, PolygonsAreDrawnUnderTheObjectsAndTheFixturesPlacement) {
    zCollisionPoly2* moved = square(1.0f);
    moved->setOffset(zVec2f(4.0f, 0.0f));
    objectWith({square(1.5f), moved});
    // A quarter turn of about π/2 radians, so fixture offsets rotate with the object.
    object.setTransform(zVec2f(-3.0f, 2.0f), 1.5707964f);
    addToPathGrid(map, object, true);
    EXPECT_EQ(cellAt(-3.0f, 2.0f), kBlocked);
    // The offset turns with the object: (4, 0) becomes (0, 4).
    EXPECT_EQ(cellAt(-3.0f, 6.0f), kBlocked);
    // (1, 2) is where the unturned offset (-3 + 4, 2) would have put the second square.
    EXPECT_EQ(cellAt(1.0f, 2.0f), kFree);
    EXPECT_EQ(cellAt(6.0f, -6.0f), kFree);
}

TEST_F(PathGridDrawTest, ConcavePolygonsAreDrawnAsTheirTrianglesAndLeaveTheirNotchFree) {
    auto* ell = new zCollisionPoly2();
    // The L fills x 0 to 6 by y 0 to 2 and x 0 to 2 by y 2 to 6; its notch from (2, 2) to (6, 6)
    // lies outside the shape.
    ell->setPoints({zVec2f(0, 0), zVec2f(6, 0), zVec2f(6, 2), zVec2f(2, 2), zVec2f(2, 6), zVec2f(0, 6)}, false);
    ASSERT_FALSE(ell->getTriangles().empty());
    objectWith({ell});
    addToPathGrid(map, object, true);
    EXPECT_EQ(cellAt(5.5f, 1.0f), kBlocked);
    EXPECT_EQ(cellAt(1.0f, 5.5f), kBlocked);
    EXPECT_EQ(cellAt(4.5f, 4.5f), kFree) << "the notch";
}

TEST_F(PathGridDrawTest, GroundOnlyAndNoPlayerMarksAreLeftOutAndCirclesGrowByOne) {
    // The circles sit at (5, 5), (-5, -5) and (-5, 5), and the tagged squares and the box at the
    // origin, so each shape is read at its own cell.
    auto* circle = new zCollisionSphere2(1.0f);
    circle->setOffset(zVec2f(5.0f, 5.0f));
    auto* groundCircle = new zCollisionSphere2(2.0f);
    groundCircle->tag = TAG_GROUND_ONLY;
    groundCircle->setOffset(zVec2f(-5.0f, -5.0f));
    auto* noPlayerCircle = new zCollisionSphere2(1.0f);
    noPlayerCircle->tag = TAG_NO_PLAYER_ZONE;
    noPlayerCircle->setOffset(zVec2f(-5.0f, 5.0f));
    zCollisionPoly2* groundOnly = square(2.0f, TAG_GROUND_ONLY);
    zCollisionPoly2* noPlayer = square(2.0f, TAG_NO_PLAYER_ZONE);
    auto* box = new zCollisionBox2(zVec2f(2.0f, 2.0f));
    objectWith({circle, groundCircle, noPlayerCircle, groundOnly, noPlayer, box});
    addToPathGrid(map, object, true);
    EXPECT_EQ(cellAt(0.0f, 0.0f), kFree) << "tagged polygons and boxes are not drawn";
    EXPECT_EQ(cellAt(-5.0f, -5.0f), kFree) << "a ground-only circle is not drawn";
    EXPECT_EQ(cellAt(-5.0f, 5.0f), kBlocked) << "no-player circles are";
    // Radius 1 drawn as 2: cells two away along an axis are covered.
    EXPECT_EQ(cellAt(5.0f, 5.0f), kBlocked);
    // A radius of 1 drawn as 2 reaches x = 7 from the centre at 5, while 8.5 lies beyond it.
    EXPECT_EQ(cellAt(7.0f, 5.0f), kBlocked);
    EXPECT_EQ(cellAt(8.5f, 5.0f), kFree);
}

TEST_F(PathGridDrawTest, SensorsBlockNothing) {
    auto* circle = new zCollisionSphere2(3.0f);
    circle->setSensor(true);
    zCollisionPoly2* area = square(2.0f);
    area->setSensor(true);
    // The sensor square sits at the world origin once the object moves to (6, 6).
    area->setOffset(zVec2f(-6.0f, -6.0f));
    objectWith({circle, area, square(0.5f)});
    object.setTransform(zVec2f(6.0f, 6.0f), 0.0f);
    addToPathGrid(map, object, true);
    EXPECT_EQ(cellAt(6.0f, 6.0f), kBlocked) << "the solid square";
    EXPECT_EQ(cellAt(8.0f, 6.0f), kFree) << "the sensor circle around it";
    EXPECT_EQ(cellAt(0.0f, 0.0f), kFree) << "the sensor polygon";
}

TEST_F(PathGridDrawTest, FreeDrawingClearsAndWithoutBodyOrMapNothingIsDrawn) {
    objectWith({square(1.5f)});
    addToPathGrid(map, object, true);
    const int blocked = countBlocked();
    EXPECT_GT(blocked, 0);
    // Drawing with false writes free cells over what the first call blocked.
    addToPathGrid(map, object, false);
    EXPECT_EQ(countBlocked(), 0);

    addToPathGrid(nullptr, object, true);
    cVorlashObject bodiless;
    addToPathGrid(map, bodiless, true);
    EXPECT_EQ(countBlocked(), 0);
    addToPathGrid(map, object, true);
    // Drawing again restores the same number of blocked cells, so the null map and the bodiless
    // object left nothing behind.
    EXPECT_EQ(countBlocked(), blocked);
}

} // namespace
