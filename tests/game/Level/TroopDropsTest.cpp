// Enemy reinforcements from the air: the troops an enemy drop zone counts,
// its one trigger on the player's tank, and the wave of transport planes it
// calls in, one a second, zigzagging across the view.

#include "game/Map/support/MapTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Level/cLevelDestructibles.h"
#include "Game/Level/cTroopDrops.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/planes/cGoodyPlanes.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlanePickupController.h"
#include "Game/Units/planes/cPlaneWeapons.h"
#include "Game/Units/cUnitTestSeam.h"
#include "core/zDynamicCast.h"
#include "gla/cGlaElement.h"
#include "support/LogCapture.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <memory>

namespace {

using unittest::Definitions;

// Test definitions. The drop-zone template's "Enemy Type" enum lists "None" first, so "SS -
// Dynamite" is at index 9. There is one 4 by 4 zone centred at (0, -10) that asks for 3. The set
// has no "TroopDrop" scene, and the tests swap it in to get definitions without the troop plane.
const char* const kDropZones = R"(
template "Zone - Enemy Drop"
    enum "Enemy Type" "None" "T1" "T2" "T3" "Jerry - Rifle" "Jerry - Grenade" "Jerry - Bazooka" "Jerry - Flamethrower" "SS - Bazooka" "SS - Dynamite" "SS - Flamethrower" "SS - Rifle"
    int "Enemy Amount"
end
scene "Level"
    state "Main"
        zone "Drop"
            template "Zone - Enemy Drop"
            pos 0 -10
            point -2 -2
            point 2 -2
            point 2 2
            point -2 2
            prop enum "Enemy Type" "SS - Dynamite"
            prop int "Enemy Amount" 3
        end
    end
end
)";

// One recorded call of the troop-carrier seam: the object returned as the plane, plus the drop
// point and soldier type it was asked for.
struct Launch {
    zWorld2Obj* plane;
    zVec2f dropPoint;
    int32_t soldierType;
};

class TroopDropsTest : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        // Stop if the base fixture failed fatally, so nothing is built on a broken setup.
        if (HasFatalFailure())
            return;
        elements.reset(new Definitions(kDropZones));
        // A fixed zoom and a position of (1, 2) fix the view's centre and half-extents, which the
        // zigzag test builds its expected coordinates from.
        camera->setZoom(32.0f);
        camera->setPosition(zVec2f(1, 2));
        camera->updateView();
        // The whole seam is saved here and restored in TearDown, so replacing troopCarrier cannot
        // leak into other tests.
        m_savedPlanes = goodyPlaneTestSeam();
        // The replacement records each launch and returns a bare zWorld2Obj, so waves can be
        // checked without real planes. It also expects every plane to go into the main layer.
        goodyPlaneTestSeam().troopCarrier = [this](zWorld2Layer& into, const zVec2f& drop, int32_t type) {
            EXPECT_EQ(&into, main);
            auto* plane = new zWorld2Obj();
            launches.push_back({plane, drop, type});
            return plane;
        };
    }
    void TearDown() override {
        // The seam is restored before the definitions go, since the lambda it replaced captures
        // this fixture.
        goodyPlaneTestSeam() = m_savedPlanes;
        elements.reset();
        PlayerTankFixture::TearDown();
    }
    const cGlaElementZone& dropElement() const {
        // The Drop zone of the Level scene's first state, the only zone in kDropZones.
        return *elements->scene(u"Level")->getStates().front()->findZone(u"Drop");
    }
    // A map of the level's size, every cell free.
    void addOpenMap() {
        auto* map = new cMapControl(2048, 2048);
        main->addObject(map);
        maptest::openLevel(*map);
    }
    // Runs count updates of a quarter second each, so 4 of them make one second.
    void quarterSeconds(int count) { step(count, 0.25f); }
    bool isInLayer(const zClass* record) const { return main->getFirstObjectOfClass(record) != nullptr; }

    std::unique_ptr<Definitions> elements;
    std::vector<Launch> launches;

private:
    cGoodyPlaneTestSeam m_savedPlanes;
};

TEST_F(TroopDropsTest, AnEnemyDropZoneCountsThePlanesCommandos) {
    auto* zone = new cEnemyDropZone(dropElement());
    // 9 is the index of "SS - Dynamite" in the enum, counting "None" as 0; the amount of 3 is a
    // count of planes.
    EXPECT_EQ(zone->enemyType, 9);
    EXPECT_EQ(zone->enemyAmount, 3);
    EXPECT_EQ(zone->troopTotal, 12) << "three planes of the pack's \"TroopDrop\", 4 commandos each";
    EXPECT_EQ(zone->getTeam(), cVorlashObject::TEAM_ENEMY);
    ASSERT_NE(zone->getBody(), nullptr);
    // The zone's shape is a sensor, so it detects bodies without physically blocking them.
    EXPECT_TRUE(zone->getBody()->getShapes()[0]->isSensor());
    EXPECT_EQ(gameDestructibles().classify(*zone), cDestructibleKind::ENEMY_DROP_ZONE);
    EXPECT_EQ(gameDestructibles().enemyDropAmount(*zone), 12) << "the enemies the level counts for it";
    delete zone;

    // Object definitions without the plane: no troops, one line.
    testsupport::LogCapture log;
    // The test definitions are swapped in only around the constructor, which shows the count is
    // taken at construction: troopTotal is 0, and exactly one log line names the missing scene.
    cGlaSet* pack = level->objectsSet;
    level->objectsSet = elements->set.get();
    zone = new cEnemyDropZone(dropElement());
    level->objectsSet = pack;
    EXPECT_EQ(zone->troopTotal, 0);
    EXPECT_EQ(log.countStartingWith("Enemy drops: no scene [TroopDrop]"), 1);
    delete zone;
}

TEST_F(TroopDropsTest, TheZoneTriggersOnceOnThePlayersTankAndThenGoes) {
    addOpenMap();
    main->addObject(new cEnemyDropZone(dropElement()));
    auto* enemy = new cVehicleTD(definition(u"Truck-01"), zVec2f(0, -10), 0.0f);
    main->addObject(enemy);
    cPlayerTank* tank = addTank(zVec2f(0, 20));
    // Three updates pass with an enemy truck inside the zone; only the player's tank triggers it.
    step(3);
    EXPECT_FALSE(isInLayer(cBaddyCommandoDrops::getStaticClass())) << "an enemy vehicle does not trigger it";

    // Moving the tank onto the zone triggers it within one update. The wave gets the zone's
    // soldier type and uses the zone's amount as its plane count.
    tank->setPosition(zVec2f(0, -10));
    step();
    const auto* wave = static_cast<cBaddyCommandoDrops*>(main->getFirstObjectOfClass(cBaddyCommandoDrops::getStaticClass()));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->soldierType, 9);
    EXPECT_EQ(wave->planeCount, 3);
    // The zone removes itself one update later, so it triggers only once.
    step();
    EXPECT_FALSE(isInLayer(cEnemyDropZone::getStaticClass())) << "gone on the next update";
}

TEST_F(TroopDropsTest, AWaveLaunchesItsPlanesASecondApartZigzaggingAcrossTheView) {
    addOpenMap();
    addTank(zVec2f(0, 20));
    main->addObject(new cBaddyCommandoDrops(9, 3));
    std::vector<int> launchSteps;
    // Quarter-second updates run until the wave leaves, at most 16 (four seconds), and the step
    // index of each new launch is recorded.
    for (int i = 1; i <= 16 && isInLayer(cBaddyCommandoDrops::getStaticClass()); ++i) {
        const size_t before = launches.size();
        quarterSeconds(1);
        if (launches.size() > before)
            launchSteps.push_back(i);
    }
    ASSERT_EQ(launches.size(), 3u);
    EXPECT_EQ(launchSteps, (std::vector<int>{4, 8, 12})) << "the first one second after it came";
    EXPECT_FALSE(isInLayer(cBaddyCommandoDrops::getStaticClass())) << "gone the update after the last launch";

    const zVec2f half = camera->getHalfExtents();
    // Planes are spread by a quarter of the view width. If half.x were 10, step would be 5 and the
    // planes would start at x = 1, -4 and 6: centre, left, then right.
    const float step = 2.0f * half.x / 4.0f;
    const float xs[] = {1.0f, 1.0f - step, 1.0f + step};
    for (size_t i = 0; i < 3; ++i) {
        // Placed at its start, above the view, and turned to fly down through it.
        EXPECT_EQ(launches[i].plane->getLayer(), main);
        EXPECT_NEAR(launches[i].plane->getPosition().x, xs[i], 1e-4f) << i;
        // The start y is the view centre 2 minus two half-heights, which puts the plane one
        // half-height beyond the view's edge.
        EXPECT_NEAR(launches[i].plane->getPosition().y, 2.0f - 2.0f * half.y, 1e-4f) << i;
        EXPECT_FLOAT_EQ(launches[i].plane->getAngle(), 3.1415927f) << i;
        EXPECT_EQ(launches[i].soldierType, 9);
        // The drop point may be up to one map cell off the plane's line or the view's vertical
        // span, because it is snapped to a free cell.
        EXPECT_NEAR(launches[i].dropPoint.x, xs[i], gMapControl->getCellSize()) << "snapped to a free cell";
        EXPECT_GE(launches[i].dropPoint.y, 2.0f - half.y - gMapControl->getCellSize());
        EXPECT_LE(launches[i].dropPoint.y, 2.0f + half.y + gMapControl->getCellSize());
    }
}

TEST_F(TroopDropsTest, AWaveWithoutAPlayerTankGoesWithoutLaunching) {
    addOpenMap();
    main->addObject(new cBaddyCommandoDrops(9, 3));
    // Two seconds pass with no player tank: no plane is launched, and the wave still removes
    // itself.
    quarterSeconds(8);
    EXPECT_TRUE(launches.empty());
    EXPECT_FALSE(isInLayer(cBaddyCommandoDrops::getStaticClass()));
}

TEST_F(TroopDropsTest, APlaneWithoutAFreeDropPointIsCountedButNotMade) {
    // No map is added, so no free drop point can be found.
    addTank(zVec2f(0, 20));
    auto* wave = new cBaddyCommandoDrops(9, 2);
    main->addObject(wave);
    quarterSeconds(4);
    EXPECT_EQ(wave->launched, 1) << "no map: no free point";
    EXPECT_TRUE(launches.empty());
    // By 2.25 seconds the second plane's turn has also passed without a launch, and the wave is
    // gone.
    quarterSeconds(5);
    EXPECT_FALSE(isInLayer(cBaddyCommandoDrops::getStaticClass()));
}

TEST_F(TroopDropsTest, TheTroopPlaneFliesThroughTheDropPointAndItsBayDropsTheCommandos) {
    // Clearing the seam lets the wave build the real plane from the pack's "TroopDrop".
    goodyPlaneTestSeam().troopCarrier = nullptr;
    addOpenMap();
    addTank(zVec2f(0, 20));
    main->addObject(new cBaddyCommandoDrops(9, 1));
    quarterSeconds(4);
    auto* plane = static_cast<cPlane*>(main->getFirstObjectOfClass(cPlane::getStaticClass()));
    ASSERT_NE(plane, nullptr) << "the pack's \"TroopDrop\" launched";
    EXPECT_NE(plane->findComponent(cPlanePickupController::getStaticClass()), nullptr);
    ASSERT_FALSE(plane->weapons.empty());
    // Every weapon must be an item bay that carries the zone's commando type.
    for (cWeapon* weapon : plane->weapons) {
        auto* bay = zDynamicCast<cWeaponPlaneItems>(weapon);
        ASSERT_NE(bay, nullptr) << "the transport carries item bays only";
        EXPECT_EQ(bay->commandoType, 9);
    }
    const float startY = plane->getPosition().y;

    std::vector<zWorld2Obj*> found;
    // Up to 30 seconds of quarter-second updates, stopping as soon as four commandos exist.
    for (int i = 0; i < 120 && found.size() < 4; ++i) {
        quarterSeconds(1);
        found.clear();
        main->getObjectsOfClass(cCommandoDrop::getStaticClass(), found);
    }
    ASSERT_EQ(found.size(), 4u) << "one run of the bay's four";
    for (zWorld2Obj* obj : found) {
        const auto* commando = static_cast<cCommandoDrop*>(obj);
        EXPECT_EQ(toNarrow(commando->soldierName), "SS - Dynamite");
        EXPECT_GT(commando->getPosition().y, startY) << "dropped on the way down through the view";
    }

    // Definitions without the troop plane: the zone still triggers, and its wave makes no one.
    int32_t madeLater = 0;
    const auto makeCommando = unitTestSeam().createCommandoDrop;
    // Counts the commandos made through the seam while still handing each call on to the real
    // maker. A count of zero at the end then shows that no drop happened.
    unitTestSeam().createCommandoDrop = [&](int32_t weaponLevel, int32_t type) {
        ++madeLater;
        return createFallingCommandoDrop(weaponLevel, type);
    };
    quarterSeconds(1);
    ASSERT_FALSE(isInLayer(cBaddyCommandoDrops::getStaticClass())) << "the first wave is over";
    // The test definitions stay swapped in for the whole second wave, so its launches also find no
    // troop plane; the pack's set is restored afterwards.
    cGlaSet* pack = level->objectsSet;
    level->objectsSet = elements->set.get();
    auto* zone = new cEnemyDropZone(dropElement());
    EXPECT_EQ(zone->troopTotal, 0);
    main->addObject(zone);
    // Moving the tank onto the new zone triggers it on the next update.
    gPlayerTank.get()->setPosition(zone->getPosition());
    step();
    EXPECT_TRUE(isInLayer(cBaddyCommandoDrops::getStaticClass())) << "triggered";
    // Four seconds cover the wave's three launch times and its removal.
    quarterSeconds(16);
    level->objectsSet = pack;
    EXPECT_FALSE(isInLayer(cBaddyCommandoDrops::getStaticClass())) << "three planes counted, then gone";
    EXPECT_EQ(madeLater, 0);
    // The original commando maker goes back into the seam.
    unitTestSeam().createCommandoDrop = makeCommando;
}

} // namespace

