// The train driver's modes and placement on its track, and the train car's
// controller: shuttling, keeping its course while its gun fights, tracking
// after an alert, and doing nothing while switched off.

#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cControllerTrain.h"
#include "Game/Units/vehicles/cControllerTrainDriver.h"
#include "Game/Units/vehicles/cTrain.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using unittest::Definitions;
using unittest::HookRecorder;
using unittest::UnitWorld;
using TrainState = cControllerTrain::State;

// A plain car, and gun cars of "Behaviour" 0 and 1 whose cannon looks ahead.
const std::string kTrainControllerSource =
    "template \"Zone - Collision\"\nend\ntemplate \"Fixed Gun\"\nend\ntemplate \"Gun - Muzzle\"\nend\n"
    "scene \"Cannon\"\n    prop enum \"Weapon Type\" 1\n    prop float \"Max Angle\" 360\n"
    "    prop float \"Turn Speed\" 40\n    prop int \"Burst Size\" 1\n    prop float \"Reload Time\" 0.5\n"
    "    prop int \"Weapon Level\" 1\n    state \"Main\"\n        gameObj \"Muzzle\"\n"
    "            template \"Gun - Muzzle\"\n            pos 0 -1\n        end\n    end\nend\n"
    "scene \"Car\"\n    state \"Main\"\n        zone \"Hull\"\n            template \"Zone - Collision\"\n"
    "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n            point -0.5 1\n"
    "        end\n    end\nend\n"
    "scene \"GunCar0\"\n    prop enum \"Behaviour\" 0\n    state \"Main\"\n        zone \"Hull\"\n"
    "            template \"Zone - Collision\"\n"
    "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n            point -0.5 1\n"
    "        end\n        gameObj \"Gun\"\n            template \"Fixed Gun\"\n"
    "            prop scene \"Scene\" \"Cannon\"\n        end\n    end\nend\n"
    "scene \"GunCar1\"\n    prop enum \"Behaviour\" 1\n    state \"Main\"\n        zone \"Hull\"\n"
    "            template \"Zone - Collision\"\n"
    "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n            point -0.5 1\n"
    "        end\n        gameObj \"Gun\"\n            template \"Fixed Gun\"\n"
    "            prop scene \"Scene\" \"Cannon\"\n        end\n    end\nend\n";

using explosiontest::PlaneLike;

class Trains : public ::testing::Test {
protected:
    Trains() : definitions(kTrainControllerSource) {
        // The cars get their own controllers.
        unitTestSeam().createTrainController = nullptr;
    }
    // The destructor body runs before the members, so gPlayerTank is cleared while the world and
    // its objects still exist.
    ~Trains() override { gPlayerTank = nullptr; }

    cPathObject* addTrack(const std::vector<zVec2f>& points, bool closed = false) {
        auto* path = new cPathObject(points, closed);
        world.layer.addObject(path);
        return path;
    }
    // A car of the definition at the place on the enemy side, told its track before it joins the layer.
    cTrain* addCar(const char16_t* scene, const zVec2f& at, cPathObject* track) {
        auto* car = new cTrain(definitions.scene(scene), at, 0.0f);
        car->setTeam(cVorlashObject::TEAM_ENEMY);
        // The track is sent as an event before addObject, so the car has it when it joins; with a
        // null track the car has none.
        if (track) {
            cEventSetPatrolPath path(track);
            car->sendEvent(&path);
        }
        world.layer.addObject(car);
        return car;
    }
    static cControllerTrain* controllerOf(cTrain* car) {
        return static_cast<cControllerTrain*>(car->findComponent(cControllerTrain::getStaticClass()));
    }
    // Compares the state machine's current state with a member such as stateShuttle, cast to the
    // State type.
    static bool in(const cControllerTrain& controller, int32_t (cControllerTrain::*state)(int32_t, int32_t)) {
        return controller.stateMachine.getCurrentState() == static_cast<TrainState>(state);
    }
    cVorlashObject* addPlayer(const zVec2f& at) {
        auto* player = new explosiontest::StandIn(u"cPlayerTank", 0);
        player->collisionKind = COLLISION_KIND_GROUND;
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(new zCollisionSphere2(0.5f));
        player->addComponent(body);
        player->setPosition(at);
        player->radius = 0.5f;
        player->lastSafePosition = at;
        world.layer.addObject(player);
        player->setTeam(cVorlashObject::TEAM_PLAYER);
        gPlayerTank = player;
        return player;
    }

    // hooks is declared first, so it is built before the world and destroyed after it.
    HookRecorder hooks;
    UnitWorld world;
    Definitions definitions;
};

TEST_F(Trains, TheDriverTravelsBrakesAndFollowsAlongItsTrack) {
    cPathObject* track = addTrack({zVec2f(0, 0), zVec2f(20, 0)});
    cTrain* car = addCar(u"Car", zVec2f(0, 0), nullptr);
    ASSERT_EQ(controllerOf(car), car->findComponent(cControllerTrain::getStaticClass()));
    const struct {
        const char* what;
        int32_t mode;
        float distance;
        float target;
        float speed;
        int32_t modeAfter;
        float speedAfter;
    } cases[] = {
        {"speeds up by one step", cControllerTrainDriver::MODE_TRAVEL, 2, 12, 0.05f, 2, 0.051f},
        {"never beyond the top speed", cControllerTrainDriver::MODE_TRAVEL, 2, 12, 0.1f, 2, 0.1f},
        {"backwards toward a goal behind", cControllerTrainDriver::MODE_TRAVEL, 12, 2, 0.0f, 2, -0.001f},
        {"3 short: at most 0.075", cControllerTrainDriver::MODE_TRAVEL, 5, 8, 0.1f, 2, 0.075f},
        {"arrived: brakes from the next update", cControllerTrainDriver::MODE_TRAVEL, 5, 5.3f, 0.0f, 1, 0.001f},
        {"braking", cControllerTrainDriver::MODE_BRAKING, 5, 0, 0.02f, 1, 0.019f},
        {"braked to a stop", cControllerTrainDriver::MODE_BRAKING, 5, 0, 0.0105f, 0, 0.0f},
        {"following jumps", cControllerTrainDriver::MODE_FOLLOW, 2, 7, 0.0f, 3, 5.0f},
        {"stopped", cControllerTrainDriver::MODE_STOPPED, 5, 9, 0.0f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cControllerTrainDriver driver;
        driver.path = track;
        driver.car = car;
        driver.mode = c.mode;
        driver.distance = c.distance;
        driver.targetDistance = c.target;
        driver.speed = c.speed;
        driver.update();
        EXPECT_EQ(driver.mode, c.modeAfter);
        EXPECT_NEAR(driver.speed, c.speedAfter, 1e-6f);
        EXPECT_NEAR(driver.distance, c.distance + c.speedAfter, 1e-5f);
        // The car aims at the track point of the new distance, along the track.
        const zVec2f point = track->getSpline().getPoint(driver.distance / 20.0f);
        // A car that was stopped and stays stopped has nothing to check. One that has just braked
        // to a stop must have its rail offset cleared. Any moving car aims its body position plus
        // railOffset at the track point, heading π/2 along the +x track.
        if (c.modeAfter == 0 && c.mode == 0) {
            continue;
        } else if (c.modeAfter == 0) {
            EXPECT_EQ(car->railOffset, zVec2f()) << "stopped on its rails";
        } else {
            const zVec2f aim = car->getBody()->getPosition() + car->railOffset;
            EXPECT_NEAR(aim.x, point.x, 1e-4f);
            EXPECT_NEAR(aim.y, point.y, 1e-4f);
            EXPECT_NEAR(car->targetAngle, Z_PI / 2, 1e-4f);
        }
    }
}

// A single point and three equal points both give a track with no length. The car added at (8, 8)
// is put on (3, 4), and asking for distance 5 over 20 steps leaves it there with distance 0.
TEST_F(Trains, ATrackWithoutLengthHoldsItsCarAtTheFirstPoint) {
    for (const std::vector<zVec2f>& points :
         {std::vector<zVec2f>{zVec2f(3, 4)}, std::vector<zVec2f>{zVec2f(3, 4), zVec2f(3, 4), zVec2f(3, 4)}}) {
        SCOPED_TRACE(points.size());
        cPathObject* track = addTrack(points);
        cTrain* car = addCar(u"Car", zVec2f(8, 8), track);
        cControllerTrain* controller = controllerOf(car);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(car->getPosition(), zVec2f(3, 4));
        controller->driver.targetDistance = 5.0f;
        controller->driver.driveTo();
        world.step(20);
        EXPECT_EQ(car->getPosition(), zVec2f(3, 4));
        EXPECT_EQ(controller->driver.distance, 0.0f);
    }
}

TEST_F(Trains, AShuttlingCarStopsAtEachEndAndTurnsBack) {
    cPathObject* track = addTrack({zVec2f(0, 0), zVec2f(20, 0)});
    cTrain* car = addCar(u"Car", zVec2f(10, 0.4f), track);
    cControllerTrain* controller = controllerOf(car);
    ASSERT_NE(controller, nullptr);
    // The distance found for the start lies within a unit of the placement (10, 0.4), and the car
    // is moved onto the track, so y becomes 0.
    const zVec2f found = track->getSpline().getPoint(controller->driver.distance / 20.0f);
    EXPECT_LT((found - zVec2f(10, 0.4f)).length(), 1.0f) << "found on its track, within a unit";
    EXPECT_NEAR(car->getPosition().y, 0.0f, 1e-4f) << "put on it";
    EXPECT_TRUE(in(*controller, &cControllerTrain::stateShuttle));

    std::vector<float> stops;
    int32_t before = controller->driver.mode;
    // Over 1800 steps, a stop is recorded only when the mode turns to stopped from another mode,
    // so a long wait counts once.
    for (int update = 0; update < 60 * 30; ++update) {
        world.step();
        if (before != cControllerTrainDriver::MODE_STOPPED && controller->driver.isStopped())
            stops.push_back(controller->driver.distance);
        before = controller->driver.mode;
    }
    ASSERT_GE(stops.size(), 3u);
    // The stops alternate between the ends, starting at the 0 end: even entries lie near 0 and odd
    // entries near 20, each within 0.75.
    for (size_t i = 0; i < stops.size(); ++i) {
        const float end = i % 2 == 0 ? 0.0f : 20.0f;
        EXPECT_NEAR(stops[i], end, 0.75f) << i;
    }
    const zVec2f onTrack = track->getSpline().getPoint(controller->driver.distance / 20.0f);
    EXPECT_NEAR(car->getPosition().x, onTrack.x, 0.2f);
    EXPECT_NEAR(car->getPosition().y, onTrack.y, 0.2f);
}

TEST_F(Trains, AGunCarKeepsItsCourseByItsBehaviourAndDoesNothingSwitchedOff) {
    const struct {
        const char* what;
        const char16_t* scene;
        bool enabled;
        bool moves;
        bool fires;
        bool tracks;
    } cases[] = {
        {"behaviour 1 keeps shuttling while it fires", u"GunCar1", true, true, true, false},
        {"behaviour 0 tracks the player", u"GunCar0", true, true, true, true},
        {"switched off", u"GunCar1", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world.layer.clear();
        world.layer.initialise();
        cPathObject* track = addTrack({zVec2f(0, 0), zVec2f(40, 0)});
        cTrain* car = addCar(c.scene, zVec2f(20, 0), track);
        cControllerTrain* controller = controllerOf(car);
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(car->getGun(), nullptr);
        controller->setEnabled(c.enabled);
        // Beside the track, ahead of the gun.
        cVorlashObject* player = addPlayer(zVec2f(32, 1.5f));
        const zVec2f start = car->getPosition();
        world.step(60 * 6);
        EXPECT_EQ((car->getPosition() - start).length() > 1.0f, c.moves);
        EXPECT_EQ(car->getGun()->shotCount > 0, c.fires);
        EXPECT_EQ(controller->target.get() == player, c.fires);
        EXPECT_EQ(in(*controller, &cControllerTrain::stateTrack), c.tracks);
        EXPECT_EQ(in(*controller, &cControllerTrain::stateShuttle), !c.tracks);
        // Once switched back on, the car must move more than 0.1 within 60 steps.
        if (!c.enabled) {
            controller->setEnabled(true);
            world.step(60);
            EXPECT_GT((car->getPosition() - start).length(), 0.1f) << "on again: it resumes";
        }
        gPlayerTank = nullptr;
    }
}

TEST_F(Trains, AlertsFromPlanesFromTheTargetOrToAGunlessCarAreIgnored) {
    cPathObject* track = addTrack({zVec2f(0, 0), zVec2f(40, 0)});
    cTrain* gunCar = addCar(u"GunCar0", zVec2f(10, 0), track);
    cTrain* plain = addCar(u"Car", zVec2f(30, 0), track);
    world.step();
    cControllerTrain* armed = controllerOf(gunCar);
    cControllerTrain* unarmed = controllerOf(plain);
    auto* plane = new PlaneLike();
    world.layer.addObject(plane);
    auto* noisy = new cVorlashObject();
    noisy->setPosition(zVec2f(25, 0.8f));
    noisy->lastSafePosition = zVec2f(25, 0.8f);
    world.layer.addObject(noisy);

    cEventAlertToEnemy fromPlane(plane);
    gunCar->sendEvent(&fromPlane);
    EXPECT_EQ(armed->target.get(), nullptr);
    cEventAlertToEnemy fromNoisy(noisy);
    plain->sendEvent(&fromNoisy);
    EXPECT_EQ(unarmed->target.get(), nullptr) << "no gun";
    gunCar->sendEvent(&fromNoisy);
    EXPECT_EQ(armed->target.get(), noisy);
    EXPECT_EQ(armed->gunner.getTarget(), noisy);
    // With unseenTime set to 4, a second alert from the current target leaves it at 4, so the
    // target's own repeated alert does not reset it.
    armed->unseenTime = 4.0f;
    gunCar->sendEvent(&fromNoisy);
    EXPECT_EQ(armed->unseenTime, 4.0f) << "the target's own alert changes nothing";
    world.step();
    EXPECT_TRUE(in(*armed, &cControllerTrain::stateTrack));
    // It heads for the point of its track nearest the target (found within a unit).
    EXPECT_NEAR(track->getSpline().getPoint(armed->driver.targetDistance / 40.0f).x, 25.0f, 1.0f);

    // The target gone: stop-and-go along the track.
    noisy->deleteObject();
    // Two steps after the target is deleted, the gunner has no target and the controller has moved
    // to stop-and-go with a wait time of zero or more.
    world.step(2);
    EXPECT_EQ(armed->gunner.getTarget(), nullptr);
    EXPECT_TRUE(in(*armed, &cControllerTrain::stateStopAndGo));
    EXPECT_GE(armed->waitTime, 0.0f);
}

} // namespace
