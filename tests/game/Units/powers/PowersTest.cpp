// The powers the HUD's bar makes for drop-slot items: aiming, commit and
// cancel of the bomb drop, the multi boost and the plane powers; the
// planes' launch times and start points; deletion when done, cancelled or
// left without a tank.

#include "game/Map/support/MapTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Effects/projectiles/cBomb.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/planes/cGoodyPlanes.h"
#include "Game/Units/powers/cDropItemPower.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/powers/cGoodyPlaneAttack.h"
#include "Game/Units/powers/cMultiPower.h"
#include "game/support/LiveObjects.h"
#include "world2D/zWorld2Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every power here gets a player tank at (0, 20), stepped once so it is in the layer, and a known
// bomb drop speed.
class Powers : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        gWeaponStats.bomb_drop_speed = 10.0f;
        tank = addTank(zVec2f(0.0f, 20.0f));
        step();
    }
    template <typename T>
    T* place(T* power, const zVec2f& at) {
        power->setPosition(at);
        main->addObject(power);
        return power;
    }
    // A power deleted during an update may still be reachable until the layer removes it. A
    // pending deletion therefore counts as gone, as does a null reference.
    static bool gone(const zWeakRefT<zWorld2Obj>& object) { return !object.get() || object.get()->isDeleted(); }
    template <typename T>
    std::vector<T*> all() {
        // Collects the live objects of type T in the main layer.
        return gametest::liveObjectsOf<T>(*main);
    }

    cPlayerTank* tank = nullptr;
};

// Drop items keep their kind, 0 and 1. Planes are kinds 5 and 6, and the multi boost is kind 7.
// Only the drop items need aiming.
TEST_F(Powers, TheBarGetsEachItemsPowerWithItsKindAndAim) {
    const struct {
        cPlacedPower* power;
        const zClass* made;
        int32_t kind;
        bool instant;
    } cases[] = {
        {createDropItemPower(0), cDropItemPower::getStaticClass(), 0, false},
        {createDropItemPower(1), cDropItemPower::getStaticClass(), 1, false},
        {createGoodyPlaneAttack(5), cGoodyPlaneAttack::getStaticClass(), 5, true},
        {createGoodyPlaneAttack(6), cGoodyPlaneAttack::getStaticClass(), 6, true},
        {createMultiPower(*tank), cMultiPower::getStaticClass(), 7, true},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.power, nullptr) << c.kind;
        // The power's object is never added to a layer, so the test owns it and deletes it.
        std::unique_ptr<zWorld2Obj> object(&c.power->getPowerObject());
        EXPECT_EQ(object->getClass(), c.made) << c.kind;
        EXPECT_EQ(c.power->getPowerType(), c.kind);
        EXPECT_EQ(c.power->isInstant(), c.instant) << c.kind;
        EXPECT_FALSE(c.power->isUsed());
        c.power->commit();
        EXPECT_TRUE(c.power->isUsed()) << c.kind;
    }
}

TEST_F(Powers, TheMultiBoostNeedsNoAimAndBoostsTwentySecondsOnCommit) {
    auto* power = place(new cMultiPower(tank), zVec2f(1, 1));
    EXPECT_TRUE(power->instant);
    EXPECT_EQ(power->itemKind, 7);
    // An instant power has nothing to aim, so activateAt leaves its position unchanged.
    power->activateAt(zVec2f(9, 9));
    EXPECT_EQ(power->getPosition(), zVec2f(1, 1)) << "aiming changes nothing";
    zWeakRefT<zWorld2Obj> held(power);
    step();
    // A power does nothing until it is committed or cancelled.
    EXPECT_FALSE(gone(held)) << "pending until committed or cancelled";
    EXPECT_FALSE(tank->multiBoostActive);
    power->commit();
    step();
    EXPECT_TRUE(gone(held));
    EXPECT_TRUE(tank->multiBoostActive);
    // The commit starts a 20 s boost, and the power deletes itself on the next update.
    EXPECT_FLOAT_EQ(tank->boostDuration, 20.0f);

    auto* cancelled = place(new cMultiPower(tank), zVec2f());
    zWeakRefT<zWorld2Obj> heldCancelled(cancelled);
    cancelled->cancel();
    step();
    EXPECT_TRUE(gone(heldCancelled));
}

TEST_F(Powers, AMultiBoostWhoseTankDiedGoesByItself) {
    auto* power = place(new cMultiPower(tank), zVec2f());
    zWeakRefT<zWorld2Obj> held(power);
    tank->deleteObject();
    step(2);
    // With no tank left to boost, the power deletes itself within two updates.
    EXPECT_TRUE(gone(held));
}

TEST_F(Powers, ABombIsHeldHighWhereAimedAndDroppedOnCommit) {
    auto* power = place(new cDropItemPower(1), zVec2f(4, 5));
    zWeakRefT<zWorld2Obj> held(power);
    EXPECT_FALSE(power->instant);
    // The bomb is created when the power is and held by weak reference. It starts in the main
    // layer, where the power was placed, and hangs 64 units up without falling.
    auto* bomb = static_cast<cBomb*>(power->droppedObject.get());
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->getBombType(), 1);
    EXPECT_EQ(bomb->getLayer(), main);
    EXPECT_EQ(bomb->getPosition(), zVec2f(4, 5));
    EXPECT_FLOAT_EQ(bomb->height, 64.0f);
    EXPECT_FALSE(bomb->falling);
    EXPECT_FLOAT_EQ(bomb->shadowFactorX, 0.008f);
    EXPECT_FLOAT_EQ(bomb->shadowFactorY, 0.0098f);

    power->activateAt(zVec2f(-6, 2));
    // Aiming moves the held bomb to the aim point at once.
    EXPECT_EQ(bomb->getPosition(), zVec2f(-6, 2));
    step(3);
    EXPECT_FALSE(bomb->falling) << "held while aiming";
    EXPECT_FLOAT_EQ(bomb->height, 64.0f);

    power->commit();
    step();
    // Commit releases the bomb, and the power goes on the next update.
    EXPECT_TRUE(gone(held));
    EXPECT_TRUE(bomb->falling);
    zWeakRefT<zWorld2Obj> heldBomb(bomb);
    // Waits at most 600 steps, 10 s, for the bomb's explosion.
    for (int i = 0; i < 10 * 60 && all<cExplosionBomb>().empty(); ++i)
        step();
    const std::vector<cExplosionBomb*> explosions = all<cExplosionBomb>();
    ASSERT_EQ(explosions.size(), 1u);
    // The bomb explodes at the last aim point.
    EXPECT_EQ(explosions[0]->getPosition(), zVec2f(-6, 2));
    step();
    EXPECT_TRUE(gone(heldBomb)) << "the bomb goes on the update after landing";
}

TEST_F(Powers, ABombCommittedUnaimedFallsWherePlaced) {
    auto* power = place(new cDropItemPower(0), zVec2f(3, -3));
    auto* bomb = static_cast<cBomb*>(power->droppedObject.get());
    ASSERT_NE(bomb, nullptr);
    power->commit();
    step();
    EXPECT_TRUE(bomb->falling);
    // Committed without aiming, the bomb falls where the power was placed.
    EXPECT_EQ(bomb->getPosition(), zVec2f(3, -3));
}

TEST_F(Powers, ACancelledBombIsRemovedWithoutExploding) {
    auto* power = place(new cDropItemPower(0), zVec2f(2, 2));
    zWeakRefT<zWorld2Obj> held(power);
    zWeakRefT<zWorld2Obj> bomb(power->droppedObject.get());
    power->cancel();
    step(3);
    EXPECT_TRUE(gone(held));
    EXPECT_TRUE(gone(bomb));
    EXPECT_TRUE(all<cExplosionBomb>().empty());

    // Never added to a layer: the held bomb goes with the power.
    std::unique_ptr<cDropItemPower> unplaced(new cDropItemPower(1));
    EXPECT_NE(unplaced->droppedObject.get(), nullptr);
}

// Records the planes asked for; each is a plain object the power places.
class PlaneRecorder {
public:
    struct Launch {
        zString model;
        bool transport;
        zVec2f dropPoint;
        float heading;
        zWorld2Obj* plane;
        float time;
    };
    // Swaps in recording plane factories and saves the previous ones for the destructor. The clock
    // is held by reference, so each launch records the time at which it was asked for.
    explicit PlaneRecorder(const float& clock) : m_saved(goodyPlaneTestSeam()) {
        goodyPlaneTestSeam().transport = [this, &clock](zWorld2Layer&, const zString& model, const zVec2f& to) {
            // Transports record where they drop, and bombers record their heading. Each launch
            // gets a plain object for the power to place.
            launches.push_back({model, true, to, 0.0f, new zWorld2Obj(), clock});
            return launches.back().plane;
        };
        goodyPlaneTestSeam().bomber = [this, &clock](zWorld2Layer&, const zString& model, float heading) {
            launches.push_back({model, false, zVec2f(), heading, new zWorld2Obj(), clock});
            return launches.back().plane;
        };
    }
    // Restores the saved factories, so later tests get the usual planes.
    ~PlaneRecorder() { goodyPlaneTestSeam() = m_saved; }
    // Copies are forbidden because the installed lambdas capture this recorder.
    PlaneRecorder(const PlaneRecorder&) = delete;
    PlaneRecorder& operator=(const PlaneRecorder&) = delete;

    std::vector<Launch> launches;

private:
    cGoodyPlaneTestSeam m_saved;
};

class PlanePowers : public Powers {
protected:
    void SetUp() override {
        Powers::SetUp();
        if (HasFatalFailure())
            return;
        // Centres the view at (5, −2), so start points and fan offsets below are measured from
        // there.
        camera->setPosition(zVec2f(5.0f, -2.0f));
        camera->updateView();
        const float width = (float)camera->getViewport().width;
        ASSERT_GT(width, 0.0f);
        // A view 24 units wide.
        camera->setZoom(width / 24.0f);
        camera->updateView();
        ASSERT_NEAR(camera->getHalfExtents().x, 12.0f, 1e-3f);
    }
    void run(float seconds) {
        // Rounds the time to whole 60 Hz steps: 3.5 s makes 210 steps.
        const int steps = (int)(seconds * 60.0f + 0.5f);
        for (int i = 0; i < steps; ++i) {
            step();
            clock += gametest::kStep;
        }
    }
    float clock = 0.0f;
};

TEST_F(PlanePowers, AnAirStrikeLaunchesThreeBombersASecondApartFannedOut) {
    PlaneRecorder planes(clock);
    auto* power = place(new cGoodyPlaneAttack(5), zVec2f());
    zWeakRefT<zWorld2Obj> held(power);
    EXPECT_TRUE(power->instant);
    EXPECT_EQ(toNarrow(power->planeModel), "Lancaster");
    const float half = camera->getHalfExtents().y;
    const zVec2f start = power->startPoint;
    EXPECT_EQ(start, zVec2f(5.0f, -2.0f + 3.0f * half));
    run(2.0f);
    EXPECT_TRUE(planes.launches.empty()) << "nothing before the commit";
    power->commit();
    // Times are measured from the commit, so the two seconds run before it are not counted.
    clock = 0.0f;
    run(3.5f);
    ASSERT_EQ(planes.launches.size(), 3u);
    // The first bomber flies over the view centre, 5. The next two fly 6 units to either side, at
    // −1 and 11.
    const float xs[] = {5.0f, -1.0f, 11.0f};
    for (size_t i = 0; i < 3; ++i) {
        const PlaneRecorder::Launch& launch = planes.launches[i];
        EXPECT_EQ(toNarrow(launch.model), "Lancaster");
        EXPECT_FALSE(launch.transport);
        // The timer restarts at the interval, so each launch may slip by a step.
        EXPECT_NEAR(launch.time, 1.0f + (float)i, 0.05f) << i;
        EXPECT_NEAR(launch.plane->getPosition().x, xs[i], 1e-4f) << i;
        EXPECT_FLOAT_EQ(launch.plane->getPosition().y, start.y);
        EXPECT_EQ(launch.plane->getLayer(), main);
        // Every bomber heads straight down the screen, along (0, −1).
        EXPECT_FLOAT_EQ(launch.heading, zVec2f(0.0f, -1.0f).angle());
    }
    EXPECT_TRUE(gone(held)) << "gone at the first update after the third launch";
}

TEST_F(PlanePowers, CancelledOrWithoutATankNothingIsLaunched) {
    PlaneRecorder planes(clock);
    auto* cancelled = place(new cGoodyPlaneAttack(5), zVec2f());
    zWeakRefT<zWorld2Obj> heldCancelled(cancelled);
    // A cancel after a commit still launches nothing, and the power goes.
    cancelled->commit();
    cancelled->cancel();
    run(0.1f);
    EXPECT_TRUE(gone(heldCancelled));

    auto* uncommitted = place(new cGoodyPlaneAttack(6), zVec2f());
    zWeakRefT<zWorld2Obj> heldUncommitted(uncommitted);
    uncommitted->cancel();
    run(0.1f);
    EXPECT_TRUE(gone(heldUncommitted)) << "a power released away from the bar goes too";

    auto* orphan = place(new cGoodyPlaneAttack(5), zVec2f());
    zWeakRefT<zWorld2Obj> heldOrphan(orphan);
    orphan->commit();
    // With the tank gone, a committed power deletes itself and launches no plane.
    tank->deleteObject();
    run(2.0f);
    EXPECT_TRUE(gone(heldOrphan));
    EXPECT_TRUE(planes.launches.empty());
}

TEST_F(PlanePowers, TransportsHeadForFreeDropPointsAndALaunchWithoutOneStillCounts) {
    PlaneRecorder planes(clock);
    // A map whose only free cells lie in the middle plane's column.
    auto* map = new cMapControl(64 * 32, 64 * 32);
    main->addObject(map);
    ASSERT_EQ(gMapControl, map);
    // Blocks every cell of the map, then frees only the cell under the view centre. The middle
    // plane finds that cell, and neither side plane finds one.
    maptest::paintCells(*map, 0, 0, map->getGridWidth() - 1, map->getGridHeight() - 1, cMapControl::COST_BLOCKED);
    int32_t column = 0, row = 0;
    map->getGrid().worldToCell(zVec2f(5.0f, -2.0f), column, row);
    maptest::paintCell(*map, column, row, cMapControl::COST_FREE);
    map->rebuildAll();

    auto* power = place(new cGoodyPlaneAttack(6), zVec2f());
    EXPECT_TRUE(power->isSupply);
    zWeakRefT<zWorld2Obj> held(power);
    power->commit();
    run(3.5f);
    // Only the middle plane launches. A plane with no free drop point is still counted as
    // launched, so the power finishes after three counted launches and deletes itself.
    ASSERT_EQ(planes.launches.size(), 1u) << "the side planes find no free cell";
    EXPECT_EQ(toNarrow(planes.launches[0].model), "Dakota");
    EXPECT_TRUE(planes.launches[0].transport);
    EXPECT_EQ(planes.launches[0].dropPoint, map->getGrid().cellCentre(column, row));
    EXPECT_TRUE(gone(held)) << "three launches counted";
}

} // namespace
