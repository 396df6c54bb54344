// Delivery planes under their pilot in a view 24 units wide: bombers drop
// only in view, cargo planes at or past their point and never over blocked
// ground, gun planes fire in the view shifted down; every plane joins the
// player's side, keeps its heading and goes two half-heights past the view's
// centre; the powers' makers build real planes from the level's definitions.

#include "game/Map/support/MapTestSupport.h"
#include "game/Units/support/PlaneWorldFixture.h"

#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/planes/cGoodyPlanes.h"
#include "Game/Units/planes/cPlanePickupController.h"
#include "core/math/zMathUtil.h"
#include "support/LogCapture.h"
#include "world2D/zWorld2Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using planetest::PlaneWorldFixture;
using unittest::bayOf;
using unittest::gunAt;
using unittest::PlaneKeys;
using unittest::planeScene;

// Well over what a plane of the test keys flies in one step (6 units a second).
constexpr float kOneStepTravel = 0.25f;

// Fixture for planes flown by a cPlanePickupController. SetUp builds three delivery definitions
// and frames the camera, addDelivery places one plane with its pilot, and halfHeight is the unit
// the tests measure start points and removal lines in.
class PlanePickups : public PlaneWorldFixture {
protected:
    // The base SetUp runs first. An ASSERT that fails inside it returns only from that function,
    // so the fatal-failure check keeps this SetUp from building on a half-made world.
    void SetUp() override {
        PlaneWorldFixture::SetUp();
        if (HasFatalFailure())
            return;
        // One scene per weapon, each holding that plane's only marker: a bomb bay, a supply bay
        // and a gun. They are looked up later by scene name.
        delivery = unittest::planeDefinitions(
            planeScene("Bomber", PlaneKeys(), bayOf(unittest::kPlaneBombs, 0, 0, 0.2f, 1)) +
            planeScene("Transport", PlaneKeys(), bayOf(unittest::kPlaneSupply, 0, 0, 0.2f, 3)) +
            planeScene("Gunship", PlaneKeys(), gunAt(0, 0)));
        camera->setPosition(zVec2f());
        // The zoom is the viewport width over 24, so the view spans 24 world units across. A
        // 960-wide viewport, for example, gets zoom 40.
        camera->setZoom((float)camera->getViewport().width / 24.0f);
        // Refreshes the view before its half extents are read, so halfHeight and the view box the
        // tests read come from this position and zoom.
        camera->updateView();
        halfHeight = camera->getHalfExtents().y;
        // Start points and removal lines are multiples of halfHeight and are compared against
        // kOneStepTravel, so a degenerate view stops the test here.
        ASSERT_GT(halfHeight, 1.0f);
    }

    // A plane of the definition at the place, nose up, on the enemy side until its pilot takes it over.
    cPlane* addDelivery(const char16_t* definition, cPlanePickupController* pilot, const zVec2f& position) {
        // The pilot is attached before the plane joins the world, so it is in place for the
        // plane's first step.
        auto* plane = new cPlane(delivery->scene(definition), 0.0f);
        plane->setTeam(cVorlashObject::TEAM_ENEMY);
        plane->setPosition(position);
        plane->addComponent(pilot);
        main->addObject(plane);
        return plane;
    }

    std::unique_ptr<unittest::Definitions> delivery;
    float halfHeight = 0.0f;
};

// The camera sits on the origin, so the view runs from -halfHeight to +halfHeight. At heading 0
// the plane flies toward negative y: it starts two half-heights above the top edge, crosses the
// view and is removed past -2 * halfHeight.
TEST_F(PlanePickups, ABomberDropsOnlyInViewAndGoesTwoHalfHeightsPastTheCentre) {
    unittest::DropRecorder drops;
    addTank(zVec2f(5, 5));
    auto* pilot = new cPlanePickupController(0.0f);
    EXPECT_EQ(pilot->releaseDelay, 0.0f) << "ready at the first chance";
    cPlane* plane = addDelivery(u"Bomber", pilot, zVec2f(0.0f, 3.0f * halfHeight));
    // The weak reference turns null once the plane is deleted, so the loop reads the plane only
    // while it still exists.
    zWeakRefT<cPlane> held(plane);
    step();
    EXPECT_EQ(plane->getTeam(), cVorlashObject::TEAM_PLAYER);
    EXPECT_EQ(plane->attackTeam, cVorlashObject::TEAM_PLAYER);
    const zAABB2f view = camera->getViewAabb();
    float lastY = 0.0f;
    int stepsBeyond = 0;
    for (int i = 0; i < 60 * 30 && held.get(); ++i) {
        // Recorded before each step, so after the deleting step lastY holds the last position the
        // plane was seen at.
        lastY = plane->getPosition().y;
        stepsBeyond += lastY < -2.0f * halfHeight ? 1 : 0;
        EXPECT_FLOAT_EQ(plane->desiredHeading, 0.0f);
        step();
    }
    EXPECT_EQ(held.get(), nullptr) << "gone past the view";
    // Seen last before the step that moved it on and deleted it.
    EXPECT_LT(lastY, -2.0f * halfHeight + kOneStepTravel);
    // Removal may come some steps after the crossing, but the plane may spend no more than
    // STAGGER_SLOTS steps past the line.
    EXPECT_LE(stepsBeyond, (int)cBaddyController::STAGGER_SLOTS) << "on its first slot beyond";
    ASSERT_GE(drops.drops.size(), 3u);
    for (const auto& drop : drops.drops) {
        const zVec2f at = drop.item->getPosition();
        EXPECT_EQ(drop.kind, unittest::kPlaneBombs);
        EXPECT_TRUE(at.y >= view.minY && at.y <= view.maxY) << at.y;
    }
}

TEST_F(PlanePickups, CargoDropsAtOrPastItsPointButNeverOverBlockedGround) {
    unittest::DropRecorder drops;
    auto* map = new cMapControl(64 * 32, 64 * 32);
    main->addObject(map);
    // The rest of the test paints this map, so it stops unless adding the map made it the global
    // map control.
    ASSERT_EQ(gMapControl, map);
    int32_t column = 0, top = 0, bottom = 0;
    // Finds the grid rows that hold y = -3 and y = -1.5 in the x = 0 column. The band between them
    // is then painted blocked across every column.
    map->getGrid().worldToCell(zVec2f(0.0f, -3.0f), column, top);
    map->getGrid().worldToCell(zVec2f(0.0f, -1.5f), column, bottom);
    const int32_t lastColumn = map->getGridWidth() - 1;
    // Every cell is painted free first, then the band is painted blocked. rebuildAll runs after
    // both so that isFreeOnMap sees the paint, which the two asserts confirm at y = -2 and y =
    // -3.5.
    maptest::paintCells(*map, 0, 0, lastColumn, map->getGridHeight() - 1, cMapControl::COST_FREE);
    maptest::paintCells(*map, 0, top, lastColumn, bottom, cMapControl::COST_BLOCKED);
    map->rebuildAll();
    ASSERT_FALSE(map->isFreeOnMap(zVec2f(0.0f, -2.0f)));
    ASSERT_TRUE(map->isFreeOnMap(zVec2f(0.0f, -3.5f)));

    // This pilot gets a point instead of a heading. From (0, 20), the point (0, 0) lies straight
    // ahead along negative y, so the heading it computes is 0.
    auto* pilot = new cPlanePickupController(zVec2f(0.0f, 0.0f));
    cPlane* plane = addDelivery(u"Transport", pilot, zVec2f(0.0f, 20.0f));
    step();
    EXPECT_NEAR(pilot->heading, 0.0f, 1e-5f) << "toward the point";
    for (int i = 0; i < 60 * 8 && drops.drops.size() < 3; ++i)
        step();
    ASSERT_EQ(drops.drops.size(), 3u);
    // The plane moves toward negative y, so a drop at y above 1 would come before the point. The
    // -0.2 leaves room for the step that crosses it.
    const float first = drops.drops[0].item->getPosition().y;
    EXPECT_GE(first, -0.2f) << "at the point";
    EXPECT_LT(first, 1.0f) << "nothing before it";
    for (const auto& drop : drops.drops) {
        const float y = drop.item->getPosition().y;
        EXPECT_EQ(drop.kind, unittest::kPlaneSupply);
        // A drop anywhere from y = -3 up to y = -1 fails, which adds a margin above the painted
        // band of -3 to -1.5.
        EXPECT_FALSE(y < -1.0f && y >= -3.0f) << "over blocked ground at " << y;
    }
    // The third drop must land below -3, showing the bay waited past the blocked band rather than
    // emptying before it.
    EXPECT_LT(drops.drops[2].item->getPosition().y, -3.0f) << "held back over the blocked band";
    EXPECT_FLOAT_EQ(plane->desiredHeading, pilot->heading);
}

// The mirror of the bomber test. At heading Z_PI the plane flies toward positive y, from the
// view's bottom edge to removal past +2 * halfHeight.
TEST_F(PlanePickups, PlanesFlyingDownTheScreenGoTwoHalfHeightsBelowAndKeepTheirHeading) {
    addTank(zVec2f(5, 5));
    auto* pilot = new cPlanePickupController(Z_PI);
    cPlane* plane = addDelivery(u"Gunship", pilot, zVec2f(0.0f, -halfHeight));
    zWeakRefT<cPlane> held(plane);
    float lastY = 0.0f;
    int stepsBeyond = 0;
    for (int i = 0; i < 60 * 40 && held.get(); ++i) {
        lastY = plane->getPosition().y;
        stepsBeyond += lastY > 2.0f * halfHeight ? 1 : 0;
        step();
        // After the deleting step the pointer is no longer valid, so the heading is read only
        // while the weak reference holds.
        if (held.get()) {
            EXPECT_FLOAT_EQ(plane->desiredHeading, Z_PI);
        }
    }
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_GT(lastY, 2.0f * halfHeight - kOneStepTravel);
    EXPECT_LE(stepsBeyond, (int)cBaddyController::STAGGER_SLOTS);
}

// The plane starts at y = 40 and flies toward negative y. Its y is taken before each step and the
// bullet count after it, so a rise in the count is matched with where the plane was when it fired.
// The allowed band is the view moved 15 units toward positive y, with 0.2 of slack.
TEST_F(PlanePickups, AGunPlaneFiresOnlyInTheViewShiftedDown) {
    addTank(zVec2f(5, 5));
    cPlane* plane = addDelivery(u"Gunship", new cPlanePickupController(0.0f), zVec2f(0.0f, 40.0f));
    zWeakRefT<cPlane> held(plane);
    const zAABB2f view = camera->getViewAabb();
    size_t bullets = 0;
    int firing = 0;
    for (int i = 0; i < 60 * 30 && held.get(); ++i) {
        const float y = plane->getPosition().y;
        step();
        std::vector<zWorld2Obj*> found;
        main->getObjectsOfClass(cPlaneBullet::getStaticClass(), found);
        if (found.size() > bullets) {
            ++firing;
            EXPECT_GT(y, view.minY + 15.0f - 0.2f) << "fired above the shifted view";
            EXPECT_LT(y, view.maxY + 15.0f + 0.2f) << "fired below the shifted view";
        }
        bullets = found.size();
    }
    EXPECT_GT(firing, 0);
}

// The first plane is made with no player tank and still takes the player's side. The tank is then
// moved to the enemy side and the next plane follows it there, so the side is copied from the
// tank.
TEST_F(PlanePickups, ThePlaneTakesThePlayersSideOrThePlayersWithoutATank) {
    cPlane* lone = addDelivery(u"Gunship", new cPlanePickupController(0.0f), zVec2f());
    step();
    EXPECT_EQ(lone->getTeam(), cVorlashObject::TEAM_PLAYER) << "no player tank";
    EXPECT_EQ(lone->attackTeam, cVorlashObject::TEAM_PLAYER);
    cPlayerTank* tank = addTank(zVec2f(5, 5));
    tank->setTeam(cVorlashObject::TEAM_ENEMY);
    cPlane* joined = addDelivery(u"Gunship", new cPlanePickupController(0.0f), zVec2f());
    step();
    EXPECT_EQ(joined->getTeam(), cVorlashObject::TEAM_ENEMY) << "the tank's side, whatever it is";
}

// The makers take a scene name plus either a heading or a drop point. The heading version gives a
// pilot with no target; the point version gives one with hasTarget set and that point. unique_ptr
// deletes both planes when the test ends.
TEST_F(PlanePickups, ThePowersMakersBuildPlanesOfTheLevelsDefinitionsWithTheirPilot) {
    std::unique_ptr<zWorld2Obj> bomber(createBomberPlane(*main, u"Lancaster", 0.5f));
    ASSERT_NE(bomber, nullptr);
    ASSERT_TRUE(bomber->isKindOf(cPlane::getStaticClass()));
    auto* bomberPilot =
        static_cast<cPlanePickupController*>(bomber->findComponent(cPlanePickupController::getStaticClass()));
    ASSERT_NE(bomberPilot, nullptr);
    EXPECT_FALSE(bomberPilot->hasTarget);
    EXPECT_FLOAT_EQ(bomberPilot->heading, 0.5f);
    EXPECT_TRUE(static_cast<cPlane*>(bomber.get())->hasBombs);

    std::unique_ptr<zWorld2Obj> transport(createTransportPlane(*main, u"Dakota", zVec2f(3, 4)));
    ASSERT_NE(transport, nullptr);
    auto* transportPilot =
        static_cast<cPlanePickupController*>(transport->findComponent(cPlanePickupController::getStaticClass()));
    ASSERT_NE(transportPilot, nullptr);
    EXPECT_TRUE(transportPilot->hasTarget);
    EXPECT_EQ(transportPilot->targetPoint, zVec2f(3, 4));
    EXPECT_TRUE(static_cast<cPlane*>(transport.get())->hasCargo);

    testsupport::LogCapture log;
    EXPECT_EQ(createBomberPlane(*main, u"Nowhere", 0.0f), nullptr);
    EXPECT_EQ(log.countStartingWith("WARNING: Missing plane definition [Nowhere]"), 1);
}

} // namespace
