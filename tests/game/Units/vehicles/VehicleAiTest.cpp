// The AI of enemy vehicles: the driver's modes, paths, avoidance, braking
// and convoy slot; the vehicle controller's chase, alerts, convoy and
// spawner exit; the endless mode's hunt.

#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Map/support/MapTestSupport.h"
#include "game/Units/support/AiTargetsSupport.h"
#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/settings/cGameMode.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/vehicles/cVehicleControllers.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using unittest::Definitions;
using unittest::HookRecorder;
using unittest::UnitWorld;
using VehicleState = cVehicleControllerBase::State;

// Tests the enemy vehicle AI on scenes parsed from the text here: a Tank with a hull, speed
// settings, Armour and a Cannon gun, and a gunless Jeep. The driver, cControllerVehicleDriver, is
// run on its own with its fields set directly, covering path requests, path following, avoidance
// and the convoy slot. cControllerVehicle and cControllerVehicleEndless are attached as components
// and watched through their state machine as the world steps. Players and walls come from the
// aitargets helpers. The fixture resets the globals gPlayerTank and gEndlessMode, so a case that
// sets them does not leak into the next.
const std::string kVehicleAiSource =
    "template \"Zone - Collision\"\nend\ntemplate \"Fixed Gun\"\nend\ntemplate \"Gun - Muzzle\"\nend\n"
    "scene \"Cannon\"\n    prop enum \"Weapon Type\" 1\n    prop float \"Max Angle\" 360\n"
    "    prop float \"Turn Speed\" 40\n    prop int \"Burst Size\" 1\n    prop float \"Reload Time\" 1\n"
    "    prop int \"Weapon Level\" 1\n    state \"Main\"\n        gameObj \"Muzzle\"\n"
    "            template \"Gun - Muzzle\"\n            pos 0 -1\n        end\n    end\nend\n"
    "scene \"Tank\"\n    prop float \"Max Speed\" 5\n    prop float \"Max Turn Speed\" 90\n"
    "    prop float \"Acceleration\" 5\n    prop int \"Armour\" 10\n    state \"Main\"\n"
    "        zone \"Hull\"\n            template \"Zone - Collision\"\n"
    "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n            point -0.5 1\n"
    "        end\n"
    "        gameObj \"Gun\"\n            template \"Fixed Gun\"\n            prop scene \"Scene\" \"Cannon\"\n"
    "        end\n    end\nend\n"
    "scene \"Jeep\"\n    prop float \"Max Speed\" 5\n    state \"Main\"\n        zone \"Hull\"\n"
    "            template \"Zone - Collision\"\n"
    "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n            point -0.5 1\n"
    "        end\n    end\nend\n";

using explosiontest::PlaneLike;

class VehicleAi : public ::testing::Test {
protected:
    VehicleAi() : definitions(kVehicleAiSource) {}
    ~VehicleAi() override {
        gPlayerTank = nullptr;
        gEndlessMode = false;
    }

    // A vehicle without a controller at the place, facing up.
    cVehicleTD* addVehicle(const char16_t* scene, const zVec2f& at) {
        auto* vehicle = new cVehicleTD(definitions.scene(scene), at, 0.0f);
        world.layer.addObject(vehicle);
        vehicle->setTeam(1);
        return vehicle;
    }
    // A vehicle with its controller; the configuration events are sent before it joins the layer.
    template <typename Controller>
    Controller* addControlled(const char16_t* scene, const zVec2f& at, const std::function<void(cVehicleTD&)>& before = {}) {
        auto* vehicle = new cVehicleTD(definitions.scene(scene), at, 0.0f);
        auto* controller = new Controller();
        vehicle->addComponent(controller);
        // The callback runs after the controller is attached but before addObject. Events it
        // sends, such as a patrol path, spawner or convoy, therefore reach the controller before
        // the vehicle enters the world.
        if (before)
            before(*vehicle);
        world.layer.addObject(vehicle);
        vehicle->setTeam(1);
        return controller;
    }
    cVorlashObject* addPlayer(const zVec2f& at) { return aitargets::addPlayer(world.layer, at); }
    cVorlashObject* addWall(const zVec2f& at, float radius = 1.0f) {
        return aitargets::addWall(world.layer, at, radius);
    }
    // Whether the controller's current state is that one.
    template <typename Member>
    static bool in(const cVehicleControllerBase& controller, Member state) {
        // Compares the current state with a controller member function cast to the base State
        // type, so the endless controller's states can be checked the same way.
        return controller.stateMachine.getCurrentState() == static_cast<VehicleState>(state);
    }

    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions;
};

// On an opened 4096 by 4096 map, the chasing driver refuses a goal 45 units away, with no path and
// throttle 0. It asks for a path to a goal 30 units away. The answer arrives within two steps, and
// then the driver steers toward +x, angle π/2.
TEST_F(VehicleAi, GoToAsksForPathsOnlyWithinReachAndAgainWhenTheGoalMovesFar) {
    auto* map = new cMapControl(4096, 4096);
    world.layer.addObject(map);
    maptest::openLevel(*map);
    cVehicleTD* vehicle = addVehicle(u"Jeep", zVec2f(0, 0));
    cControllerVehicleDriver driver;
    driver.vehicle = vehicle;
    driver.mapControl = map;
    driver.chase();
    driver.destination = zVec2f(45, 0);
    driver.update();
    EXPECT_TRUE(driver.pathTask.isDone());
    EXPECT_FALSE(driver.pathTask.hasPath()) << "45 units: refused";
    EXPECT_EQ(vehicle->throttle, 0.0f);

    driver.destination = zVec2f(30, 0);
    driver.update();
    ASSERT_TRUE(driver.pathTask.isPending()) << "a new request within reach";
    world.step(2);
    ASSERT_TRUE(driver.pathTask.isDone());
    ASSERT_TRUE(driver.pathTask.hasPath());
    driver.update();
    EXPECT_GT(vehicle->throttle, 0.5f);
    EXPECT_NEAR(wrapAngle(vehicle->targetAngle - 1.5707964f), 0.0f, 0.2f) << "toward +x";

    const struct {
        zVec2f move;
        bool asks;
    } moves[] = {{zVec2f(4.5f, 4.5f), false}, {zVec2f(5.5f, 0.0f), true}};
    // Whether a new request is made depends on how far the goal has moved from
    // requestedDestination, measured per axis. A move of 4.5 on both axes, about 6.4 units in a
    // straight line, asks for nothing, while 5.5 along x alone does.
    for (const auto& c : moves) {
        driver.destination = driver.requestedDestination + c.move;
        driver.update();
        EXPECT_EQ(driver.pathTask.isPending(), c.asks) << c.move.x;
        world.step(2);
    }
}

// The driver follows a patrol path on its own. A first point 0.9 radius off on both axes, about
// 1.27 radius in a straight line, already counts as reached, so pathIndex moves to 1. The next
// point, (10, 0), gives a heading of π/2.
TEST_F(VehicleAi, PathPointsAreReachedInASquareAndTheGridPathsEndByTheSquaredDistance) {
    cVehicleTD* vehicle = addVehicle(u"Jeep", zVec2f(0, 0));
    const float r = vehicle->radius;
    auto* path = new cPathObject({zVec2f(0.9f * r, 0.9f * r), zVec2f(10, 0)}, false);
    world.layer.addObject(path);
    cControllerVehicleDriver driver;
    driver.vehicle = vehicle;
    driver.patrolPath = path;
    driver.mode = cControllerVehicleDriver::MODE_FOLLOW_PATH;
    driver.update();
    EXPECT_EQ(driver.pathIndex, 1) << "0.9 r on both axes counts as reached";
    driver.pathIndex = 1;
    driver.update();
    EXPECT_EQ(driver.mode, cControllerVehicleDriver::MODE_FOLLOW_PATH);
    EXPECT_NEAR(vehicle->targetAngle, 1.5707964f, 1e-4f);

    vehicle->radius = 2.0f;
    const struct {
        float distance;
        int32_t mode;
    } ends[] = {{1.3f, cControllerVehicleDriver::MODE_FOLLOW_PATH}, {1.8f, cControllerVehicleDriver::MODE_REACH_PATH}};
    // With the radius set to 2, a finished grid path whose end lies 1.3 away (1.69 squared) counts
    // as reached, and the driver goes back to following the patrol path. An end 1.8 away (3.24
    // squared) keeps it reaching.
    for (const auto& c : ends) {
        driver.mode = cControllerVehicleDriver::MODE_REACH_PATH;
        driver.pathTask.getPath() = {zVec2f(c.distance, 0)};
        driver.pathTask.setDone(true);
        driver.update();
        EXPECT_EQ(driver.mode, c.mode) << c.distance;
    }

    // A patrol path without points stops the driver.
    auto* empty = new cPathObject({}, true);
    world.layer.addObject(empty);
    driver.patrolPath = empty;
    driver.mode = cControllerVehicleDriver::MODE_FOLLOW_PATH;
    driver.update();
    EXPECT_EQ(driver.mode, cControllerVehicleDriver::MODE_STOP);
}

// The vehicle faces -y with its destination straight ahead at (0, -10), and the sensor reports one
// wall two radii ahead or behind. A wall ahead with a push brakes to throttle 0. A wall behind
// with no push turns the heading off 0. With avoidance off, the same wall behind with a push
// neither brakes nor turns it.
TEST_F(VehicleAi, WhatTouchesAheadBrakesWhatTouchesBehindTurnsAndAvoidanceOffIgnoresBoth) {
    cVehicleTD* vehicle = addVehicle(u"Jeep", zVec2f(0, 0));
    const float r = vehicle->radius;
    cNearbySensor sensor;
    cControllerVehicleDriver driver;
    driver.vehicle = vehicle;
    driver.sensor = &sensor;
    auto* ahead = addWall(zVec2f(0, -(2.0f * r)), r);
    auto* behind = addWall(zVec2f(0, 2.0f * r), r);
    const struct {
        cVorlashObject* touching;
        zVec2f push;
        bool avoidance;
        bool brakes;
        bool turns;
    } cases[] = {{ahead, zVec2f(1, 0), true, true, false},
                 {behind, zVec2f(), true, false, true},
                 {behind, zVec2f(1, 0), false, false, false}};
    for (const auto& c : cases) {
        sensor.objects = {zWeakRef(c.touching)};
        // The avoidance vector is cleared before each case, so one case's steering does not carry
        // into the next.
        driver.avoidance = zVec2f();
        driver.pushVector = c.push;
        driver.setAvoidance(c.avoidance);
        driver.mode = cControllerVehicleDriver::MODE_STRAIGHT;
        driver.destination = zVec2f(0, -10);
        driver.update();
        if (c.brakes) {
            EXPECT_EQ(vehicle->throttle, 0.0f) << "touching dead ahead";
            continue;
        }
        EXPECT_GT(vehicle->throttle, 0.5f);
        EXPECT_EQ(std::fabs(wrapAngle(vehicle->targetAngle)) > 0.05f, c.turns) << c.avoidance;
    }

    // The convoy slot: heading, speed and throttle set straight, whatever touches.
    sensor.objects = {zWeakRef(ahead)};
    driver.setAvoidance(true);
    driver.followConvoy();
    vehicle->maxSpeed = 5.0f;
    vehicle->speedFactor = 1.0f;
    driver.destination = zVec2f(0, -3);
    // The slot 3 units ahead gives speed 3 and throttle 0.6, which is 3 over maxSpeed 5, with
    // heading 0.
    driver.update();
    EXPECT_FLOAT_EQ(vehicle->speed, 3.0f);
    EXPECT_FLOAT_EQ(vehicle->throttle, 0.6f);
    EXPECT_NEAR(vehicle->targetAngle, 0.0f, 1e-5f);
}

// This runs twice: once leaving the player at (-12, 0) unseen behind a wall at (-6, 0), and once
// deleting it. An alert starts a chase with the gunner on the player. When unseen, the player is
// still chased after 540 steps and dropped by 660. When deleted, it is dropped within 2 steps. In
// both cases the controller clears both targets and returns to its patrol.
TEST_F(VehicleAi, AChasedTargetUnseenFor10sOrDeletedIsDroppedForThePatrol) {
    for (bool deleted : {false, true}) {
        auto* path = new cPathObject({zVec2f(0, 5), zVec2f(0, 8)}, false);
        world.layer.addObject(path);
        auto* controller = addControlled<cControllerVehicle>(u"Tank", zVec2f(0, 0), [&](cVehicleTD& vehicle) {
            cEventSetPatrolPath patrol(path);
            vehicle.sendEvent(&patrol);
        });
        cVorlashObject* player = addPlayer(zVec2f(-12, 0));
        cVorlashObject* wall = addWall(zVec2f(-6, 0));
        world.step();
        cEventAlertToEnemy alert(player);
        controller->getWorldObj()->sendEvent(&alert);
        world.step();
        EXPECT_TRUE(in(*controller, &cControllerVehicle::stateChase));
        EXPECT_EQ(controller->gunner.getTarget(), player);
        if (deleted) {
            player->deleteObject();
            world.step(2);
        } else {
            world.step(60 * 9);
            EXPECT_EQ(controller->target.get(), player) << "9 s unseen: still chased";
            world.step(60 * 2);
        }
        EXPECT_EQ(controller->target.get(), nullptr) << deleted;
        EXPECT_EQ(controller->gunner.getTarget(), nullptr);
        EXPECT_TRUE(in(*controller, &cControllerVehicle::statePatrol)) << deleted;
        controller->getWorldObj()->deleteObject();
        wall->deleteObject();
        if (!deleted)
            player->deleteObject();
        world.step();
    }
}

TEST_F(VehicleAi, AlertsFromPlanesTheTargetOrToAGunlessVehicleChangeNothing) {
    auto* controller = addControlled<cControllerVehicle>(u"Tank", zVec2f(0, 0));
    auto* gunless = addControlled<cControllerVehicle>(u"Jeep", zVec2f(20, 0));
    world.step();
    auto* plane = aitargets::placeRoundBody(world.layer, zVec2f(5, 5), 0, COLLISION_KIND_AIR, 0.5f, new PlaneLike());
    cVorlashObject* noisy = addWall(zVec2f(-5, 5));
    cEventAlertToEnemy fromPlane(plane);
    controller->getWorldObj()->sendEvent(&fromPlane);
    EXPECT_EQ(controller->target.get(), nullptr) << "planes are ignored";
    cEventAlertToEnemy fromNoisy(noisy);
    gunless->getWorldObj()->sendEvent(&fromNoisy);
    EXPECT_EQ(gunless->target.get(), nullptr) << "no gun, no alerts";
    controller->getWorldObj()->sendEvent(&fromNoisy);
    EXPECT_EQ(controller->target.get(), noisy);
    controller->unseenTime = 4.0f;
    controller->getWorldObj()->sendEvent(&fromNoisy);
    EXPECT_EQ(controller->unseenTime, 4.0f) << "the current target's alert resets nothing";

    // In a convoy that may not break up: the sender is fought from the convoy.
    unittest::BareConvoy bare;
    cConvoyManager* manager = bare.add(world.layer);
    ASSERT_FALSE(manager->isDeleted()) << "its path is there";
    ASSERT_FALSE(manager->allowBreakup);
    // The convoy event is sent before the rider enters the layer. After the alert, both targets
    // point at the sender, while the rider's state and convoy stay unchanged.
    auto* rider = addControlled<cControllerVehicle>(u"Tank", zVec2f(0, 20), [&](cVehicleTD& vehicle) {
        cEventSetConvoy join(manager);
        vehicle.sendEvent(&join);
    });
    world.step();
    EXPECT_TRUE(in(*rider, &cControllerVehicle::stateConvoy));
    rider->getWorldObj()->sendEvent(&fromNoisy);
    world.step();
    EXPECT_EQ(rider->target.get(), noisy);
    EXPECT_EQ(rider->gunner.getTarget(), noisy);
    EXPECT_TRUE(in(*rider, &cControllerVehicle::stateConvoy)) << "keeps its convoy course";
    EXPECT_EQ(rider->convoy.get(), manager);
}

// The spawner is a round structure of radius 3 whose shape is made a sensor. The spawn event gives
// the door (0, -6) and the exit (0, -12). While leaving, the vehicle is kinematic with avoidance
// off and heads for the door; moved there, it aims for the exit. Moved to the exit, it turns
// dynamic, turns avoidance back on and, with no player, goes dormant until an alert sends it
// chasing.
TEST_F(VehicleAi, AVehicleLeavesItsSpawnerByTheDoorThenTheExitAndWaitsWithoutAPlayer) {
    cVorlashObject* spawnerObject =
        aitargets::placeRoundBody(world.layer, zVec2f(0, 0), 1, COLLISION_KIND_STRUCTURE, 3.0f, new cVorlashObject());
    spawnerObject->getBody()->getShapes().front()->setSensor(true);
    auto* controller = addControlled<cControllerVehicle>(u"Tank", zVec2f(0, 0), [&](cVehicleTD& vehicle) {
        cEventSetSpawner spawn(spawnerObject, zVec2f(0, -6), zVec2f(0, -12));
        vehicle.sendEvent(&spawn);
    });
    cVehicleTD* vehicle = controller->getVehicle();
    EXPECT_EQ(vehicle->getBody()->getBodyType(), zRigidBody2::BODY_KINEMATIC);
    world.step();
    EXPECT_TRUE(controller->leavingSpawner);
    EXPECT_EQ(controller->driver.destination, zVec2f(0, -6));
    EXPECT_FALSE(controller->driver.avoidanceOn);

    // The player in plain sight is not taken while the vehicle is inside the spawner.
    cVorlashObject* player = addPlayer(zVec2f(0, -10));
    world.step(3);
    EXPECT_EQ(controller->target.get(), nullptr);
    gPlayerTank = nullptr;
    player->deleteObject();

    vehicle->setPosition(zVec2f(0, -6));
    world.step(2);
    EXPECT_EQ(controller->driver.destination, zVec2f(0, -12)) << "then the point beyond the door";
    vehicle->setPosition(zVec2f(0, -12));
    world.step(2);
    EXPECT_EQ(vehicle->getBody()->getBodyType(), zRigidBody2::BODY_DYNAMIC);
    EXPECT_TRUE(in(*controller, &cControllerVehicle::stateDormant)) << "no player: dormant";
    EXPECT_TRUE(controller->driver.avoidanceOn);
    world.step(30);
    EXPECT_TRUE(in(*controller, &cControllerVehicle::stateDormant));
    cVorlashObject* noisy = addWall(zVec2f(-5, -12));
    cEventAlertToEnemy alert(noisy);
    vehicle->sendEvent(&alert);
    world.step();
    EXPECT_TRUE(in(*controller, &cControllerVehicle::stateChase));
}

// With gEndlessMode set, createVehicleControllerFor makes a cControllerVehicleEndless. With no
// player it hunts with its driver stopped. Once a player appears behind a wall, it chases within 2
// steps and still holds that target after 1800 steps out of sight.
TEST_F(VehicleAi, TheEndlessHuntWaitsForAPlayerAndNeverGivesUp) {
    gEndlessMode = true;
    auto* vehicle = new cVehicleTD(definitions.scene(u"Tank"), zVec2f(0, 0), 0.0f);
    cBaddyController* made = createVehicleControllerFor(*vehicle);
    ASSERT_TRUE(made->isKindOf(cControllerVehicleEndless::getStaticClass()));
    auto* controller = static_cast<cControllerVehicleEndless*>(made);
    vehicle->addComponent(controller);
    world.layer.addObject(vehicle);
    vehicle->setTeam(1);
    world.step(30);
    EXPECT_TRUE(in(*controller, &cControllerVehicleEndless::stateHunt));
    EXPECT_TRUE(controller->driver.isStopped());

    cVorlashObject* player = addPlayer(zVec2f(-20, 0));
    addWall(zVec2f(-10, 0));
    world.step(2);
    EXPECT_TRUE(in(*controller, &cControllerVehicleEndless::stateChase));
    EXPECT_EQ(controller->target.get(), player);
    world.step(60 * 30);
    EXPECT_EQ(controller->target.get(), player) << "30 s out of sight and still chased";
    EXPECT_TRUE(in(*controller, &cControllerVehicleEndless::stateChase));

    gEndlessMode = false;
    // With the mode off, the same factory gives a plain cControllerVehicle. It is never attached
    // to the vehicle, so the unique_ptr owns and frees it.
    std::unique_ptr<cBaddyController> plain(createVehicleControllerFor(*vehicle));
    EXPECT_EQ(plain->getClass(), cControllerVehicle::getStaticClass());
}

} // namespace
