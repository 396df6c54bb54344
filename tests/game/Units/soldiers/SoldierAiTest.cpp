// The soldier AI: the controller's start, wandering and spotting, engage
// ranges, aiming and firing, giving up, shouting, alerts, propaganda and the
// way out of a spawner; the firing routine's cycle; the walker's modes,
// steering, avoidance and patrol paths.

#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Map/support/MapTestSupport.h"
#include "game/Units/support/AiTargetsSupport.h"
#include "game/Units/support/SoldierTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/soldiers/cControllerSoldier.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace unittest;
using Driver = cControllerSoldierDriver;
using Gunner = cControllerSoldierGunner;
using SoldierState = cControllerSoldier::State;

constexpr float kStepSeconds = 1.0f / 60.0f;
// A shout chance no roll exceeds.
constexpr float kAlways = cControllerSoldier::SHOUT_SCALE;

// Riflemen of both types (engage ranges 10 and 6) and a grenadier.
const std::string kScenes =
    soldierScene("Rifle0", 0, kRifle) + soldierScene("Rifle1", 1, kRifle) + soldierScene("Grenade", 0, kGrenade);

// A unit world with soldier definitions; the soldiers carry their real
// controller unless made bare.
struct SoldierRig {
    // Members are built before this body runs, so SoldierHooks is already installed. Clearing the
    // seam's createSoldierController afterwards gives soldiers their real controller. A bare rig
    // (false) keeps what the hooks set.
    explicit SoldierRig(bool controlled = true) : definitions(soldierDefinitions(kScenes)) {
        if (controlled)
            unitTestSeam().createSoldierController = nullptr;
    }
    // The shout test reads the player back from gPlayerTank after addPlayer, so the global is
    // cleared before this rig's world goes.
    ~SoldierRig() { gPlayerTank = nullptr; }

    // A soldier; the configuration runs before he joins the layer.
    cSoldier* add(const char16_t* scene, const zVec2f& at = zVec2f(), float angle = 0.0f,
                  const std::function<void(cSoldier&)>& before = {}) {
        // The scene comes from this rig's definitions, so a test that replaces definitions must do
        // so before adding.
        auto* soldier = new cSoldier(definitions->scene(scene), angle);
        soldier->setTeam(cVorlashObject::TEAM_ENEMY);
        soldier->setTransform(at, angle);
        // The hook runs after the team and transform are set but before addObject. So events sent
        // in it reach the controller before its first update, while no state is current yet.
        if (before)
            before(*soldier);
        world.layer.addObject(soldier);
        return soldier;
    }
    cVorlashObject* addPlayer(const zVec2f& at) { return aitargets::addPlayer(world.layer, at); }
    cVorlashObject* addWall(const zVec2f& at, float radius) { return aitargets::addWall(world.layer, at, radius); }
    // A 4096 by 4096 map control, opened on the layer, for walkers that ask for grid paths.
    cMapControl* addOpenMap() {
        auto* map = new cMapControl(4096, 4096);
        world.layer.addObject(map);
        maptest::openLevel(*map);
        return map;
    }
    // Steps until the condition holds, at most the limit; answers the steps taken.
    int stepUntil(const std::function<bool()>& done, int limit) {
        int steps = 0;
        while (!done() && steps < limit) {
            world.step();
            ++steps;
        }
        return steps;
    }

    UnitWorld world;
    SoldierHooks hooks;
    std::unique_ptr<Definitions> definitions;
};

// Null when the soldier carries no cControllerSoldier.
cControllerSoldier* controllerOf(cSoldier* soldier) {
    return static_cast<cControllerSoldier*>(soldier->findComponent(cControllerSoldier::getStaticClass()));
}

// Compares only the current state; a state that is pending but not yet entered still reads as the
// old one.
template <typename Member>
bool in(const cControllerSoldier& controller, Member state) {
    return controller.stateMachine.getCurrentState() == static_cast<SoldierState>(state);
}

// The absolute wrapped difference between his angle and the direction to the point, in radians; 0
// means he faces it.
float bearingOff(const cSoldier& soldier, const zVec2f& point) {
    return std::fabs(wrapAngle(soldier.getAngle() - (point - soldier.getPosition()).angle()));
}

// Controller.

TEST(SoldierAi, StartsByWhatItWasGivenWithTheWeaponsEngageRange) {
    enum Given { NOTHING, PATROL, TARGET, CONVOY, SPAWNER };
    const struct {
        Given given;
        SoldierState state;
        const char* what;
    } cases[] = {
        {NOTHING, &cControllerSoldier::stateIdle, "wanders"},
        {PATROL, &cControllerSoldier::statePatrol, "patrols"},
        {TARGET, &cControllerSoldier::stateAttack, "attacks the initial target"},
        {CONVOY, &cControllerSoldier::stateConvoy, "marches"},
        {SPAWNER, &cControllerSoldier::stateLeaveSpawner, "leaves the spawner"},
    };
    // Each case gets a fresh rig. BareConvoy is declared first, so it is destroyed after the rig.
    for (const auto& c : cases) {
        unittest::BareConvoy bare;
        SoldierRig rig;
        // The second argument true makes the path closed, as the patrol tests below show.
        auto* path = new cPathObject({zVec2f(0, 5), zVec2f(0, 8)}, true);
        rig.world.layer.addObject(path);
        cConvoyManager* convoy = bare.add(rig.world.layer);
        // At 60 units the wall is far outside the 15-unit spotting range, so it becomes the target
        // only through the event.
        cVorlashObject* far = rig.addWall(zVec2f(0, 60), 1.0f);
        cSoldier* soldier = rig.add(u"Rifle1", zVec2f(3, 4), 0.5f, [&](cSoldier& unit) {
            cControllerSoldier* controller = controllerOf(&unit);
            ASSERT_NE(controller, nullptr);
            // Before he joins the layer no state is current and wandering is pending. The events
            // below change which state the first update enters.
            EXPECT_EQ(controller->stateMachine.getCurrentState(), nullptr);
            EXPECT_EQ(controller->stateMachine.getPendingState(), (SoldierState)&cControllerSoldier::stateIdle)
                << "wandering is asked for from the start";
            if (c.given == PATROL) {
                cEventSetPatrolPath event(path);
                unit.sendEvent(&event);
            } else if (c.given == TARGET) {
                cEventSetInitialTarget event(far);
                unit.sendEvent(&event);
            } else if (c.given == CONVOY) {
                cEventSetConvoy event(convoy);
                unit.sendEvent(&event);
            } else if (c.given == SPAWNER) {
                cEventSetSpawner event(far, zVec2f(3, 0), zVec2f(3, -3));
                unit.sendEvent(&event);
            }
        });
        cControllerSoldier* controller = controllerOf(soldier);
        // The first update enters the state his start chose.
        rig.world.step();
        EXPECT_TRUE(in(*controller, c.state)) << c.what;
        // Rifle1 is the type-1 rifle, whose engage range is 6 whatever state he starts in.
        EXPECT_FLOAT_EQ(controller->engageRange, 6.0f) << "the type-1 rifle's";
        EXPECT_FLOAT_EQ(controller->sensor.radius, 2.0f * soldier->radius);
        // Home is where he stood when added, (3,4), whatever he was given.
        EXPECT_EQ(controller->homePoint, zVec2f(3, 4));
        EXPECT_EQ(controller->target.get(), c.given == TARGET ? far : nullptr) << c.what;
    }
}

// Each walk must come 5 to 10 seconds after the one before, go to a point within 2 of home on each
// axis, be done at a stroll, and end with him stopped at the goal.
TEST(SoldierAi, WandersToPointsNearHomeEveryFiveToTenSeconds) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle0");
    cControllerSoldier* controller = controllerOf(soldier);
    // This first update starts the first wandering wait.
    rig.world.step();
    // The first wait began with the first update; each later one with the walk before.
    int waited = 1;
    const int kWalkSteps = 4 * 60;
    for (int walk = 0; walk < 3; ++walk) {
        // A point within his radius is reached in the update that picks it: the
        // new destination tells the walk.
        const zVec2f before = controller->driver.destination;
        // steps counts from the update that began the wait. For the first walk that is 1 plus the
        // steps waited here; for later walks it is the 240 walking steps of the walk before plus
        // those waited here. The total must fall between 300 (5 s) and 601 (10 s plus the starting
        // update).
        const int steps = waited + rig.stepUntil([&] { return controller->driver.destination != before; }, 700);
        waited = kWalkSteps;
        EXPECT_GE(steps, 5 * 60) << "walk " << walk;
        EXPECT_LE(steps, 10 * 60 + 1) << "walk " << walk;
        const zVec2f goal = controller->driver.destination;
        EXPECT_LE(std::fabs(goal.x), 2.0f);
        EXPECT_LE(std::fabs(goal.y), 2.0f);
        EXPECT_FALSE(controller->driver.running) << "he strolls";
        rig.world.step(kWalkSteps);
        EXPECT_EQ(controller->driver.mode, Driver::MODE_STOP) << "walked there and stopped";
        EXPECT_LT((soldier->getPosition() - goal).length(), soldier->radius + 0.1f);
    }
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateIdle));
}

TEST(SoldierAi, SpotsThePlayerInSightWithin15WhateverTheFacing) {
    const struct {
        zVec2f player;
        bool wall;
        bool spotted;
        const char* what;
    } cases[] = {
        {zVec2f(12, 0), false, true, "12 units to his side"},
        {zVec2f(0, 14), false, true, "14 units behind him"},
        {zVec2f(0, -16), false, false, "16 units ahead: too far"},
        {zVec2f(12, 0), true, false, "behind a wall"},
    };
    // He stands at the origin facing angle 0, toward -y, so (0,-16) is ahead and (0,14) behind.
    // Only distance and sight decide whether he spots the player.
    for (const auto& c : cases) {
        SoldierRig rig;
        cSoldier* soldier = rig.add(u"Rifle0");
        cControllerSoldier* controller = controllerOf(soldier);
        // The wall sits halfway between him and the player and blocks the line of sight.
        if (c.wall)
            rig.addWall(c.player * 0.5f, 1.0f);
        cVorlashObject* player = rig.addPlayer(c.player);
        rig.world.step(2);
        EXPECT_EQ(controller->target.get(), c.spotted ? player : nullptr) << c.what;
        EXPECT_EQ(controller->gunner.target.get(), c.spotted ? player : nullptr) << c.what;
        EXPECT_EQ(in(*controller, &cControllerSoldier::stateAttack), c.spotted) << c.what;
    }
}

// The state one update after being put in the start state, with the target
// at the distance ahead and the soldier facing away from it (so he does not
// open fire); both are put back in place between the updates.
SoldierState stateAfter(SoldierState start, float distance) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle1", zVec2f(), Z_PI);
    cControllerSoldier* controller = controllerOf(soldier);
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -distance));
    // The first update starts the controller; only after it are the target, the gunner's target
    // and the state forced.
    rig.world.step();
    controller->target = player;
    controller->gunner.setTarget(player);
    controller->seenTime = 1.0f;
    controller->stateMachine.setState(start);
    // Both updates start from the same layout, because the forced state may move or turn him. The
    // state after the second update is returned.
    for (int update = 0; update < 2; ++update) {
        soldier->setTransform(zVec2f(), Z_PI);
        player->setPosition(zVec2f(0, -distance));
        rig.world.step();
    }
    return controller->stateMachine.getCurrentState();
}

TEST(SoldierAi, EngageRangesHoldWithHysteresis) {
    const SoldierState attack = &cControllerSoldier::stateAttack;
    const SoldierState engage = &cControllerSoldier::stateEngage;
    const SoldierState backOff = &cControllerSoldier::stateBackOff;
    const struct {
        SoldierState start;
        float distance;
        SoldierState expected;
        const char* what;
    } cases[] = {
        {attack, 6.5f, attack, "closing in"},
        {attack, 5.5f, engage, "inside 6: stands and fights"},
        {engage, 7.5f, engage, "held up to 8"},
        {engage, 4.5f, engage, "held down to 4"},
        {engage, 8.5f, attack, "beyond 8: attacks again"},
        {engage, 3.5f, backOff, "below 4: backs off"},
        {backOff, 3.8f, backOff, "still too close"},
        {backOff, 4.3f, engage, "far enough again"},
    };
    // The cases trace Rifle1's range of 6. Attack becomes engage under 6 (5.5 but not 6.5). Engage
    // holds from 4 to 8 (4.5 and 7.5), turns back to attack past 8 (8.5), and backs off under 4
    // (3.5). Backing off holds at 3.8 and ends at 4.3.
    for (const auto& c : cases)
        EXPECT_EQ(stateAfter(c.start, c.distance), c.expected) << c.what;
}

TEST(SoldierAi, AimsAfterTheSightTimeOfHisWeapon) {
    const struct {
        const char16_t* scene;
        bool raised;
        float seconds;
        const char* what;
    } cases[] = {
        {u"Rifle1", true, 0.2f, "raised rifle"},
        {u"Rifle0", false, 1.0f, "unraised type-0 rifle"},
        {u"Grenade", false, 0.0f, "grenades are thrown at once"},
    };
    for (const auto& c : cases) {
        SoldierRig rig;
        // He faces a quarter turn away from the player. At 30 units the player is past the 15-unit
        // spotting range, so the alert alone gives him the target.
        cSoldier* soldier = rig.add(c.scene, zVec2f(), Z_PI / 2);
        cControllerSoldier* controller = controllerOf(soldier);
        rig.world.step();
        // Set after the controller has started and before the alert starts the attack.
        controller->gunner.raised = c.raised;
        cVorlashObject* player = rig.addPlayer(zVec2f(0, -30));
        cEventAlertToEnemy alert(player);
        soldier->sendEvent(&alert);
        const int steps = rig.stepUntil([&] { return controller->driver.aiming; }, 120);
        // The wait from the alert to aiming must match the weapon's sight time within 1.5 steps:
        // 0.2 s is 12 steps, 1 s is 60, and a grenade aims within one step.
        EXPECT_NEAR((float)steps * kStepSeconds, c.seconds, 1.5f * kStepSeconds) << c.what;
        EXPECT_TRUE(in(*controller, &cControllerSoldier::stateAttack)) << c.what;
        // The aim point is the player's own position.
        EXPECT_EQ(controller->driver.aimPoint, player->getPosition()) << c.what;
    }
}

TEST(SoldierAi, OpensFireOnlyWithTheTargetWithin10DegreesOfHisFacing) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle1", zVec2f(), Z_PI / 2);
    cControllerSoldier* controller = controllerOf(soldier);
    rig.world.step();
    // The player, 10 straight down the -y axis, is a quarter turn from his facing of Z_PI/2.
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -10));
    cEventAlertToEnemy alert(player);
    soldier->sendEvent(&alert);
    int steps = 0;
    // The loop stops in the step where the gunner leaves idle; before holds the bearing measured
    // just ahead of that step.
    for (; steps < 120 && controller->gunner.phase == Gunner::PHASE_IDLE; ++steps) {
        const float before = bearingOff(*soldier, player->getPosition());
        rig.world.step();
        if (controller->gunner.phase != Gunner::PHASE_IDLE) {
            // 0.17453294 is 10 degrees in radians; the extra 0.05 allows for turning during the
            // step that starts the fire.
            EXPECT_LT(before, 0.17453294f + 0.05f) << "turned to face him first";
        }
    }
    // He spends more than 10 steps turning before the first cycle starts.
    EXPECT_GT(steps, 10) << "a quarter turn takes a while";
    EXPECT_NE(controller->gunner.phase, Gunner::PHASE_IDLE) << "and then fires";
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateFire));
}

TEST(SoldierAi, FiringTurnsSlowlyAndNoNewBurstStartsWhileCooling) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle1");
    cControllerSoldier* controller = controllerOf(soldier);
    cWeapon* rifle = soldier->getFirstWeapon();
    ASSERT_NE(rifle, nullptr);
    // The weapon's aim turn factor must differ from 1, or the turn-factor check below could not
    // tell firing from walking.
    ASSERT_NE(rifle->aimTurnFactor, 1.0f);
    // The player at 5 is inside the type-1 engage range of 6 and straight ahead of him.
    rig.addPlayer(zVec2f(0, -5));
    rig.stepUntil([&] { return controller->gunner.phase == Gunner::PHASE_FIRING; }, 120);
    ASSERT_TRUE(in(*controller, &cControllerSoldier::stateFire));
    rig.world.step();
    // While he fires, his turn factor is the weapon's, the driver only faces, and avoidance is
    // off.
    EXPECT_FLOAT_EQ(soldier->turnFactor, rifle->aimTurnFactor);
    EXPECT_EQ(controller->driver.mode, Driver::MODE_FACE);
    EXPECT_FALSE(controller->driver.avoidanceOn);

    // He has up to 20 seconds for the whole burst to end.
    rig.stepUntil([&] { return !in(*controller, &cControllerSoldier::stateFire); }, 20 * 60);
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateEngage)) << "after the burst";
    EXPECT_EQ(controller->gunner.phase, Gunner::PHASE_COOLING);
    EXPECT_FALSE(controller->gunner.busy);
    EXPECT_FLOAT_EQ(soldier->turnFactor, 1.0f) << "back on leaving the fire state";
    EXPECT_TRUE(controller->driver.avoidanceOn);
    // Cooling lasts the weapon's burstPause within two steps, and he stays in engage throughout.
    // The update after cooling ends starts the next burst.
    const int cooling = rig.stepUntil([&] { return controller->gunner.phase != Gunner::PHASE_COOLING; }, 10 * 60);
    EXPECT_NEAR((float)cooling * kStepSeconds, rifle->burstPause, 2.0f * kStepSeconds);
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateEngage)) << "no burst while cooling";
    rig.world.step();
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateFire)) << "and the next one once idle";
}

TEST(SoldierAi, ATargetThatLosesItsBodyMidBurstEndsTheCycle) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle1");
    cControllerSoldier* controller = controllerOf(soldier);
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -5));
    rig.stepUntil([&] { return controller->gunner.phase == Gunner::PHASE_FIRING; }, 120);
    // Three more updates leave him firing and busy.
    rig.world.step(3);
    ASSERT_TRUE(in(*controller, &cControllerSoldier::stateFire));
    ASSERT_TRUE(controller->gunner.busy);
    // Off his facing, so that he does not start again at once.
    player->setPosition(zVec2f(4, -5));
    // With the target moved off his facing and stripped of its body, the burst must still end
    // within 60 steps. The state, the gunner and his pose are all reset.
    player->removeComponent(player->getBody());
    rig.stepUntil([&] { return !in(*controller, &cControllerSoldier::stateFire); }, 60);
    EXPECT_FALSE(in(*controller, &cControllerSoldier::stateFire)) << "the fire state is not stuck";
    EXPECT_FALSE(controller->gunner.busy);
    EXPECT_EQ(controller->gunner.phase, Gunner::PHASE_IDLE);
    EXPECT_FALSE(soldier->shooting) << "out of the shooting pose";
    EXPECT_FLOAT_EQ(soldier->turnFactor, 1.0f);
}

TEST(SoldierAi, ATargetDeletedMidBurstEndsTheCycleAndHeWandersAgain) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle1");
    cControllerSoldier* controller = controllerOf(soldier);
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -5));
    rig.stepUntil([&] { return controller->gunner.phase == Gunner::PHASE_FIRING; }, 120);
    // Deleting the player mid-burst leaves him wandering two updates later, with both targets
    // cleared and his pose and turn factor restored.
    player->deleteObject();
    rig.world.step(2);
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateIdle));
    EXPECT_EQ(controller->gunner.target.get(), nullptr);
    EXPECT_EQ(controller->gunner.phase, Gunner::PHASE_IDLE);
    EXPECT_FALSE(controller->gunner.busy);
    EXPECT_FALSE(soldier->shooting);
    EXPECT_FLOAT_EQ(soldier->turnFactor, 1.0f);
}

TEST(SoldierAi, AnUnseenTargetIsDroppedAfter10SecondsForThePatrolOrWandering) {
    for (bool withPath : {false, true}) {
        SoldierRig rig;
        // The path is made in both runs but sent only when withPath is set.
        auto* path = new cPathObject({zVec2f(0, 0), zVec2f(3, 0), zVec2f(3, 3)}, true);
        rig.world.layer.addObject(path);
        cSoldier* soldier = rig.add(u"Rifle0", zVec2f(), 0.0f, [&](cSoldier& unit) {
            // Returning early leaves him with no patrol path.
            if (!withPath)
                return;
            cEventSetPatrolPath event(path);
            unit.sendEvent(&event);
        });
        cControllerSoldier* controller = controllerOf(soldier);
        rig.world.step();
        // The wall lies between him and the player at (0,-8), so after the alert he never sees his
        // target.
        rig.addWall(zVec2f(0, -4), 1.5f);
        cVorlashObject* player = rig.addPlayer(zVec2f(0, -8));
        cEventAlertToEnemy alert(player);
        soldier->sendEvent(&alert);
        // After 540 steps he has been unseen for nine seconds and is still hunting; unseenTime is
        // near 9, within three steps.
        rig.world.step(9 * 60);
        EXPECT_EQ(controller->target.get(), player) << "still hunting after 9 s";
        EXPECT_TRUE(in(*controller, &cControllerSoldier::stateAttack));
        EXPECT_NEAR(controller->unseenTime, 9.0f, 0.05f);
        // Another 62 steps take him just past 10 seconds unseen. He drops both targets and goes
        // back to his patrol or to wandering.
        rig.world.step(60 + 2);
        EXPECT_EQ(controller->target.get(), nullptr) << withPath;
        EXPECT_EQ(controller->gunner.target.get(), nullptr);
        const SoldierState routine = withPath ? (SoldierState)&cControllerSoldier::statePatrol : &cControllerSoldier::stateIdle;
        EXPECT_EQ(controller->stateMachine.getCurrentState(), routine) << withPath;
    }
}

TEST(SoldierAi, ShoutsOncePerSecondOfAHeldTargetWhenTheRollAllows) {
    const struct {
        float chance;
        bool player;
        int shouts;
    } cases[] = {{kAlways, true, 3}, {-1.0f, true, 0}, {kAlways, false, 0}};
    // With the chance set to always and a player, he shouts three times. A chance of -1 never
    // shouts. Without a player there is no target to shout about.
    for (const auto& c : cases) {
        SoldierRig rig;
        // The shout list is set to sounds from the world's recorder, so shouts can be told apart
        // from other played sounds.
        rig.world.resources().shoutSounds = rig.world.sounds.list(13);
        cSoldier* soldier = rig.add(u"Grenade");
        cControllerSoldier* controller = controllerOf(soldier);
        controller->shoutChance = c.chance;
        if (c.player)
            rig.addPlayer(zVec2f(0, 40));
        rig.world.step();
        if (c.player) {
            cEventAlertToEnemy alert(gPlayerTank.get());
            soldier->sendEvent(&alert);
        }
        // 185 steps leave room for three shouts a second apart, with a few updates to spare.
        rig.world.step(3 * 60 + 5);
        int shouts = 0;
        for (const SoundRecorder::Played& played : rig.world.takePlayed())
            if (contains(rig.world.resources().shoutSounds, played.sound))
                ++shouts;
        EXPECT_EQ(shouts, c.shouts) << c.chance << " " << c.player;
    }
}

TEST(SoldierAi, AlertsAreTakenFromAnyoneButTheTarget) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle0");
    cControllerSoldier* controller = controllerOf(soldier);
    rig.world.step();
    // A wall is used as the sender, so any object's alert sets the target.
    cVorlashObject* ally = rig.addWall(zVec2f(0, 30), 0.5f);
    cEventAlertToEnemy fromAlly(ally);
    soldier->sendEvent(&fromAlly);
    EXPECT_EQ(controller->target.get(), ally) << "no team test";
    rig.world.step();
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateAttack));

    // Sending the target's own alert again leaves unseenTime at 5. A different sender takes over
    // both targets and resets unseenTime to 0.
    controller->unseenTime = 5.0f;
    soldier->sendEvent(&fromAlly);
    EXPECT_FLOAT_EQ(controller->unseenTime, 5.0f) << "the target's own alert changes nothing";
    cVorlashObject* other = rig.addWall(zVec2f(30, 0), 0.5f);
    cEventAlertToEnemy fromOther(other);
    soldier->sendEvent(&fromOther);
    EXPECT_EQ(controller->target.get(), other) << "a new sender replaces the target";
    EXPECT_EQ(controller->gunner.target.get(), other);
    EXPECT_FLOAT_EQ(controller->unseenTime, 0.0f);
}

TEST(SoldierAi, PropagandaTurnsHimOnHisOwnSide) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle0");
    cControllerSoldier* controller = controllerOf(soldier);
    // At 12 units he spots the player in the first update.
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -12));
    rig.world.step();
    ASSERT_EQ(controller->target.get(), player);
    cEventPropaganda propaganda;
    soldier->sendEvent(&propaganda);
    // Propaganda clears his target, makes him attack the player's team, and sets his sensor radius
    // to 12.
    EXPECT_EQ(controller->target.get(), nullptr);
    EXPECT_TRUE(controller->propaganda);
    EXPECT_EQ(soldier->attackTeam, cVorlashObject::TEAM_PLAYER);
    EXPECT_FLOAT_EQ(controller->sensor.radius, 12.0f);
    cEventAlertToEnemy fromPlayer(player);
    soldier->sendEvent(&fromPlayer);
    // Alerts from the player are then dropped, and the next update does not spot the player
    // either, so he wanders.
    EXPECT_EQ(controller->target.get(), nullptr) << "the player's alerts are ignored";
    rig.world.step();
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateIdle)) << "and he is not spotted";

    // The first enemy unit near by becomes the target; things that are not units do not.
    rig.addWall(zVec2f(2, 0), 0.5f);
    cVorlashObject* unit = rig.addWall(zVec2f(-3, 0), 0.5f);
    unit->setUnitFlag(true);
    // The sensor is refreshed by hand so that scanForTarget sees both new objects at once. Only
    // the one with the unit flag is taken, at 3 units.
    controller->sensor.refresh();
    EXPECT_TRUE(controller->scanForTarget());
    EXPECT_EQ(controller->target.get(), unit);
    EXPECT_EQ(controller->gunner.target.get(), unit);
}

TEST(SoldierAi, LeavesTheSpawnerByItsDoorThenAttacksTheInitialTargetOrWanders) {
    for (bool withTarget : {false, true}) {
        SoldierRig rig;
        auto* spawner = new cVorlashObject();
        rig.world.layer.addObject(spawner);
        // Counts the spawned-object-destroyed events the spawner hears.
        auto* destroyed = new EventCounter<cEventSpawnedObjectDestroyed>();
        spawner->addComponent(destroyed);
        cVorlashObject* given = rig.addWall(zVec2f(30, -6), 0.5f);
        cSoldier* soldier = rig.add(u"Rifle0", zVec2f(), 0.0f, [&](cSoldier& unit) {
            // The two points lead him out along -y, and while he leaves his body is kinematic.
            cEventSetSpawner event(spawner, zVec2f(0, -3), zVec2f(0, -6));
            unit.sendEvent(&event);
            EXPECT_EQ(unit.getBody()->getBodyType(), zRigidBody2::BODY_KINEMATIC);
            if (withTarget) {
                cEventSetInitialTarget initial(given);
                unit.sendEvent(&initial);
            }
        });
        cControllerSoldier* controller = controllerOf(soldier);
        rig.world.step();
        EXPECT_TRUE(in(*controller, &cControllerSoldier::stateLeaveSpawner));
        // While leaving he runs, with avoidance off.
        EXPECT_TRUE(controller->driver.running);
        EXPECT_FALSE(controller->driver.avoidanceOn);
        rig.stepUntil([&] { return !in(*controller, &cControllerSoldier::stateLeaveSpawner); }, 10 * 60);
        // Once out he has one arrival counted and stands near x 0, below y -4.5. His home has
        // moved to where he stopped, his body is dynamic again and avoidance is back on.
        EXPECT_EQ(controller->spawnerArrivals, 1);
        EXPECT_LT(std::fabs(soldier->getPosition().x), 0.1f);
        EXPECT_LT(soldier->getPosition().y, -4.5f) << "out past the door";
        EXPECT_LT((controller->homePoint - soldier->getPosition()).length(), 0.05f) << "his new home";
        EXPECT_EQ(soldier->getBody()->getBodyType(), zRigidBody2::BODY_DYNAMIC);
        EXPECT_TRUE(controller->driver.avoidanceOn);
        // Then he attacks the initial target if one was given, and wanders otherwise.
        const SoldierState next = withTarget ? (SoldierState)&cControllerSoldier::stateAttack : &cControllerSoldier::stateIdle;
        EXPECT_EQ(controller->stateMachine.getCurrentState(), next) << withTarget;
        EXPECT_EQ(controller->target.get(), withTarget ? given : nullptr);

        // Deleting him notifies the spawner within one update.
        soldier->deleteObject();
        rig.world.step();
        EXPECT_EQ(destroyed->heard, 1) << "the spawner hears of his end";
    }
}

TEST(SoldierAi, ASoldierRunningOutOfHisSpawnerFiresAtThePlayerHeSees) {
    SoldierRig rig;
    auto* spawner = new cVorlashObject();
    rig.world.layer.addObject(spawner);
    // The player at 12 is in sight while he is still leaving. He takes the target without quitting
    // the leave state and fires at once.
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -12));
    cSoldier* soldier = rig.add(u"Rifle0", zVec2f(), 0.0f, [&](cSoldier& unit) {
        cEventSetSpawner event(spawner, zVec2f(0, -3), zVec2f(0, -6));
        unit.sendEvent(&event);
    });
    cControllerSoldier* controller = controllerOf(soldier);
    rig.world.step(2);
    EXPECT_TRUE(in(*controller, &cControllerSoldier::stateLeaveSpawner));
    EXPECT_EQ(controller->target.get(), player);
    EXPECT_TRUE(controller->driver.aiming);
    EXPECT_EQ(controller->gunner.phase, Gunner::PHASE_FIRING) << "raised: straight to firing";
}

TEST(SoldierAi, MarchesToHisConvoySlotAndBreaksOffOnlyWhenTheConvoyAllows) {
    for (bool breakup : {false, true}) {
        unittest::BareConvoy bare;
        SoldierRig rig;
        cConvoyManager* convoy = bare.add(rig.world.layer);
        // allowBreakup decides whether a seen player pulls him out of the column.
        convoy->allowBreakup = breakup;
        cSoldier* soldier = rig.add(u"Rifle0", zVec2f(), 0.0f, [&](cSoldier& unit) {
            cEventSetConvoy event(convoy);
            unit.sendEvent(&event);
        });
        cControllerSoldier* controller = controllerOf(soldier);
        // His slot is (3,0), and he marches toward it with avoidance off.
        cEventSetConvoyTarget slot(zVec2f(3, 0), 1.5f);
        soldier->sendEvent(&slot);
        rig.world.step();
        ASSERT_TRUE(in(*controller, &cControllerSoldier::stateConvoy));
        EXPECT_FALSE(controller->driver.avoidanceOn);
        EXPECT_EQ(controller->driver.destination, zVec2f(3, 0));
        EXPECT_GT(soldier->moveVector.x, 0.0f) << "toward his slot";

        // The player at 10 is within spotting range, and two updates give him time to react.
        cVorlashObject* player = rig.addPlayer(zVec2f(0, -10));
        rig.world.step(2);
        // Taking the target also clears his convoy, so both change only when breakup is allowed.
        EXPECT_EQ(controller->target.get(), breakup ? player : nullptr) << breakup;
        EXPECT_EQ(controller->convoy.get(), breakup ? nullptr : convoy) << "left once he takes a target";
        EXPECT_EQ(in(*controller, &cControllerSoldier::stateAttack), breakup);
        EXPECT_EQ(controller->driver.avoidanceOn, breakup) << "back on when he leaves the column";
    }
}

TEST(SoldierAi, WallContactsPushHimAwayUpToTwo) {
    SoldierRig rig;
    cSoldier* soldier = rig.add(u"Rifle0");
    cControllerSoldier* controller = controllerOf(soldier);
    rig.world.step();
    // A static wall and a dynamic crate serve as the other bodies.
    zRigidBody2 wall(zRigidBody2::BODY_STATIC);
    zRigidBody2 crate(zRigidBody2::BODY_DYNAMIC);
    const struct {
        zRigidBody2* other;
        int32_t state;
        float pushX;
        const char* what;
    } cases[] = {
        {&wall, zEventContact2::STATE_BEGIN, -1.0f, "away from the wall"},
        {&wall, zEventContact2::STATE_PERSIST, -2.0f, "adds up"},
        {&wall, zEventContact2::STATE_PERSIST, -2.0f, "up to two"},
        {&wall, zEventContact2::STATE_END, -2.0f, "an ending contact adds nothing"},
        {&crate, zEventContact2::STATE_BEGIN, -2.0f, "nor does a moving body"},
    };
    // Each case builds on the ones before, with the contact half a unit to his right. A beginning
    // wall contact pushes -1 in x and a persisting one adds -1, capped at a length of 2. An ending
    // contact or a moving body adds nothing.
    for (const auto& c : cases) {
        zEventContact2 contact;
        contact.otherBody = c.other;
        contact.point = soldier->getPosition() + zVec2f(0.5f, 0.0f);
        contact.state = c.state;
        soldier->sendEvent(&contact);
        EXPECT_NEAR(controller->driver.pushVector.x, c.pushX, 1e-4f) << c.what;
        EXPECT_NEAR(controller->driver.pushVector.y, 0.0f, 1e-4f) << c.what;
    }
}

// Firing routine.

TEST(SoldierGunner, OneCycleRaisesFiresABurstLowersAndCools) {
    // A bare rig: the test drives a gunner by hand.
    SoldierRig rig(false);
    cSoldier* soldier = rig.add(u"Rifle0");
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -5));
    rig.world.step();
    cWeapon* rifle = soldier->getFirstWeapon();
    Gunner gunner;
    gunner.soldier = soldier;
    gunner.setTarget(player);
    // start() sets busy, the raising phase, the shooting pose and the windup animation.
    gunner.start();
    EXPECT_TRUE(gunner.busy);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_RAISING);
    EXPECT_TRUE(soldier->shooting) << "the raising pose";
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_WINDUP);
    int steps = 0;
    // Raising lasts the weapon's windupTime, within 1.5 steps.
    while (gunner.phase == Gunner::PHASE_RAISING && steps < 200) {
        gunner.update(kStepSeconds);
        ++steps;
    }
    EXPECT_NEAR((float)steps * kStepSeconds, rifle->windupTime, 1.5f * kStepSeconds);
    int shots = 0;
    // A shot shows as a rise in the rifle's cooldown, and the world steps between gunner updates.
    // The burst ends after burstSize shots, in the lowering phase and still busy.
    while (gunner.phase == Gunner::PHASE_FIRING && steps < 2000) {
        const float before = rifle->cooldown;
        gunner.update(kStepSeconds);
        if (rifle->cooldown > before)
            ++shots;
        rig.world.step();
        ++steps;
    }
    EXPECT_EQ(shots, rifle->burstSize);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_LOWERING);
    EXPECT_TRUE(gunner.busy);
    // Lowering waits while the shooting animation is in its firing stage.
    soldier->animState = cSoldier::ANIM_SHOOTING_IN_PLACE;
    gunner.update(1.0f);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_LOWERING);
    // Once the animation is holding, lowering ends when the updates add up past holdTime: 0.5 of
    // it is not enough, but 0.5 plus 0.6 is.
    soldier->animState = cSoldier::ANIM_HOLDING;
    gunner.update(rifle->holdTime * 0.5f);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_LOWERING);
    gunner.update(rifle->holdTime * 0.6f);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_COOLING);
    EXPECT_FALSE(gunner.busy) << "not busy while cooling";
    EXPECT_FALSE(soldier->shooting);
    // Cooling works the same way: 0.9 of burstPause stays cooling, and 1.1 reaches idle.
    gunner.update(rifle->burstPause * 0.9f);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_COOLING);
    gunner.update(rifle->burstPause * 0.2f);
    EXPECT_EQ(gunner.phase, Gunner::PHASE_IDLE);

    // Raised, a cycle goes straight to firing; the flag is used up.
    gunner.raised = true;
    gunner.start();
    EXPECT_EQ(gunner.phase, Gunner::PHASE_FIRING);
    EXPECT_FALSE(gunner.raised);
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_SHOOTING_IN_PLACE);
    // lowerTime is set back to the full holdTime.
    EXPECT_FLOAT_EQ(gunner.lowerTime, rifle->holdTime);
}

TEST(SoldierGunner, EveryWeaponFiresAtTheTargetAndWithoutAWeaponNothingStarts) {
    SoldierRig rig(false);
    // The definitions are replaced before any soldier is added. One scene has two muzzles, and so
    // two weapons; the other has none.
    rig.definitions = soldierDefinitions(soldierScene("TwoGuns", 0, kRifle, "",
                                                      muzzleAt(-0.3f, -0.5f) + muzzleAt(0.3f, -0.5f)) +
                                         soldierScene("Unarmed", 0, kRifle, "", ""));
    cSoldier* soldier = rig.add(u"TwoGuns");
    ASSERT_EQ(soldier->weapons.size(), 2u);
    cVorlashObject* player = rig.addPlayer(zVec2f(0, -5));
    rig.world.step();
    Gunner gunner;
    gunner.soldier = soldier;
    gunner.setTarget(player);
    gunner.raised = true;
    gunner.start();
    // One update fires every weapon and counts as one shot of the burst.
    gunner.update(kStepSeconds);
    for (const cWeapon* weapon : soldier->weapons)
        EXPECT_GT(weapon->cooldown, 0.0f) << "each fired";
    EXPECT_EQ(gunner.shotCount, 1) << "one shot of the burst for them all";

    cSoldier* unarmed = rig.add(u"Unarmed");
    ASSERT_TRUE(unarmed->weapons.empty());
    Gunner idle;
    idle.soldier = unarmed;
    // With no weapons, start leaves him idle and not busy.
    idle.start();
    EXPECT_EQ(idle.phase, Gunner::PHASE_IDLE);
    EXPECT_FALSE(idle.busy);
}

// Walker.

// A walker for a bare soldier standing at the origin, facing up.
struct WalkerRig : SoldierRig {
    // The rig is bare, so only this driver moves him. The step puts him in the layer before the
    // driver is pointed at him, at radius 1 and with the rig's own sensor.
    WalkerRig() : SoldierRig(false) {
        soldier = add(u"Rifle0");
        world.step();
        driver.soldier = soldier;
        driver.radius = 1.0f;
        driver.sensor = &sensor;
    }
    // The neighbour goes straight into the sensor's list, so avoid() sees it without a refresh.
    void neighbourAt(const zVec2f& at, float radius) {
        auto* other = new cVorlashObject();
        other->radius = radius;
        other->setPosition(at);
        world.layer.addObject(other);
        sensor.objects.push_back(zWeakRef(other));
    }

    cSoldier* soldier = nullptr;
    cNearbySensor sensor;
    Driver driver;
};

TEST(SoldierWalker, ModesSteerAndFace) {
    const struct {
        int32_t mode;
        bool running;
        bool map;
        zVec2f destination;
        zVec2f input;
        float facing;
        const char* what;
    } cases[] = {
        {Driver::MODE_GO_TO, true, true, zVec2f(45, 0), zVec2f(1, 0), Z_PI / 2, "no path found: straight at it"},
        {Driver::MODE_GO_TO, false, true, zVec2f(0, 45), zVec2f(0, 0.5f), Z_PI, "walking: half the steering"},
        {Driver::MODE_GO_TO, true, false, zVec2f(0, 45), zVec2f(), 0.0f, "no map: no path asked, none walked"},
        {Driver::MODE_BACK_AWAY, true, false, zVec2f(0, -10), zVec2f(0, 1), 0.0f, "away while facing it"},
        {Driver::MODE_STRAIGHT, true, false, zVec2f(-5, 0), zVec2f(-1, 0), 3 * Z_PI / 2, "straight"},
        {Driver::MODE_STRAIGHT, true, false, zVec2f(0.5f, 0), zVec2f(), 0.0f, "already there"},
        {Driver::MODE_FACE, true, false, zVec2f(10, 0), zVec2f(), Z_PI / 2, "faces without walking"},
    };
    // Facing 0 is toward -y: a goal at +x gives Z_PI/2, at +y gives Z_PI, and at -x gives
    // 3*Z_PI/2. Running steers at 1 and walking at 0.5. A goal within radius 1 gives no input, and
    // backing away moves off from the goal while still facing it.
    for (const auto& c : cases) {
        WalkerRig rig;
        if (c.map)
            rig.driver.mapControl = rig.addOpenMap();
        rig.driver.mode = c.mode;
        rig.driver.running = c.running;
        rig.driver.destination = c.destination;
        // One driver update with no world step, so the results come from the driver alone.
        rig.driver.update();
        EXPECT_NEAR(rig.soldier->moveVector.x, c.input.x, 1e-4f) << c.what;
        EXPECT_NEAR(rig.soldier->moveVector.y, c.input.y, 1e-4f) << c.what;
        EXPECT_LT(std::fabs(wrapAngle(rig.soldier->facing - c.facing)), 0.06f) << c.what;
    }
}

TEST(SoldierWalker, GoToFollowsTheAnsweredGridPath) {
    WalkerRig rig;
    rig.driver.mapControl = rig.addOpenMap();
    rig.driver.mode = Driver::MODE_GO_TO;
    rig.driver.running = true;
    rig.driver.destination = zVec2f(0, 20);
    // A goal 20 away gets a queued path request and no movement until the request is answered.
    rig.driver.update();
    ASSERT_TRUE(rig.driver.pathTask.isPending()) << "a goal within reach is queued";
    EXPECT_EQ(rig.soldier->moveVector, zVec2f()) << "nothing to walk by yet";
    // Two world steps answer the request.
    rig.world.step(2);
    ASSERT_TRUE(rig.driver.pathTask.isDone());
    ASSERT_TRUE(rig.driver.pathTask.hasPath());
    rig.driver.update();
    EXPECT_GT(rig.soldier->moveVector.y, 0.9f) << "down the path";
    EXPECT_LT(std::fabs(wrapAngle(rig.soldier->facing - Z_PI)), 0.2f);
    // Moving the goal by 6, more than 5 units, queues a new request.
    rig.driver.destination = zVec2f(0, 26);
    rig.driver.update();
    EXPECT_TRUE(rig.driver.pathTask.isPending()) << "the goal moved more than 5 units";
}

TEST(SoldierWalker, ShortSteeringStandsAndAimingKeepsTheFacing) {
    WalkerRig rig;
    // A push against the walk leaves less than 0.3: he stands.
    rig.driver.mode = Driver::MODE_STRAIGHT;
    rig.driver.running = true;
    rig.driver.destination = zVec2f(10, 0);
    rig.driver.pushVector = zVec2f(-1.2f, 0.0f);
    // Running toward +x steers at 1, and the push of -1.2 leaves -0.2, under 0.3, so the input is
    // zero.
    rig.driver.update();
    EXPECT_EQ(rig.soldier->moveVector, zVec2f());
    // With avoidance off neither the push nor the cut applies.
    rig.driver.avoidanceOn = false;
    rig.driver.update();
    EXPECT_NEAR(rig.soldier->moveVector.x, 2.0f, 1e-4f);
    rig.driver.avoidanceOn = true;
    // Aiming, he faces the aim point while backing away.
    rig.driver.pushVector = zVec2f();
    rig.driver.mode = Driver::MODE_BACK_AWAY;
    rig.driver.destination = zVec2f(0, -10);
    rig.driver.aiming = true;
    rig.driver.aimPoint = zVec2f(10, -0.5f);
    rig.driver.update();
    EXPECT_NEAR(rig.soldier->moveVector.y, 1.0f, 1e-4f);
    EXPECT_NEAR(rig.soldier->facing, Z_PI / 2, 1e-3f) << "toward +x from the muzzle";
    // The face mode turns only part of the way with a turn factor below 1.
    rig.driver.aiming = false;
    rig.driver.mode = Driver::MODE_FACE;
    rig.driver.turnFactor = 0.5f;
    rig.driver.destination = zVec2f(10, -0.5f);
    rig.driver.update();
    EXPECT_NEAR(rig.soldier->facing, Z_PI / 4, 1e-3f);
    // The push stays within 2.
    rig.driver.addPush(zVec2f(5, 0));
    EXPECT_FLOAT_EQ(rig.driver.pushVector.length(), 2.0f);
}

TEST(SoldierWalker, NeighboursPushStraightAwayAndBrakeOnlyWithAWeight) {
    WalkerRig rig;
    // Two neighbours half a unit clear on the right: each counts in full.
    rig.neighbourAt(zVec2f(1.5f, 0.0f), 1.0f);
    rig.neighbourAt(zVec2f(1.5f, 0.0f), 1.0f);
    rig.neighbourAt(zVec2f(-2.5f, 0.0f), 1.0f); // too far to count
    // The two counted neighbours sum to -1 in x, and each call averages that sum with its last
    // result: (0 - 1) / 2 = -0.5, then (-0.5 - 1) / 2 = -0.75.
    const zVec2f first = rig.driver.avoid();
    EXPECT_NEAR(first.x, -0.5f, 1e-4f) << "half of the unaveraged sum, smoothed from none";
    EXPECT_NEAR(first.y, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.driver.avoid().x, -0.75f, 1e-4f);

    // Something just ahead brakes a walk toward it only with a brake weight.
    WalkerRig ahead;
    // The neighbour sits 2.2 ahead with radius 1, just past the sum of the two radii, 2.
    ahead.neighbourAt(zVec2f(0.0f, -2.2f), 1.0f);
    ahead.driver.mode = Driver::MODE_STRAIGHT;
    ahead.driver.running = true;
    ahead.driver.destination = zVec2f(0, -10);
    const struct {
        float weight;
        float input;
    } weights[] = {{0.0f, -1.0f}, {0.5f, -1.0f}, {1.0f, -0.4f}};
    for (const auto& w : weights) {
        ahead.driver.brakeWeight = w.weight;
        // Avoidance is cleared before each update, so smoothing from the previous weight does not
        // carry over.
        ahead.driver.avoidance = zVec2f();
        ahead.driver.update();
        // brake() is 0.8 times the weight. A weight of 0.5 leaves the run at -1, while a weight of
        // 1 slows it to -0.4.
        EXPECT_NEAR(ahead.soldier->moveVector.y, w.input, 1e-3f) << w.weight;
        EXPECT_NEAR(ahead.driver.brake(), 0.8f * w.weight, 1e-3f);
    }
}

TEST(SoldierWalker, PatrolPathsAreReachedAndFollowedAndEmptyOnesStop) {
    WalkerRig rig;
    rig.driver.mapControl = rig.addOpenMap();
    auto* path = new cPathObject({zVec2f(0, -4), zVec2f(4, -4)}, false);
    rig.world.layer.addObject(path);
    // followPatrolPath first heads for the path and queues a grid path request.
    rig.driver.followPatrolPath(path);
    EXPECT_EQ(rig.driver.mode, Driver::MODE_REACH_PATH);
    ASSERT_TRUE(rig.driver.pathTask.isPending());
    // Two steps answer the request, and the next update moves him toward the path, down -y.
    rig.world.step(2);
    rig.driver.update();
    EXPECT_LT(rig.soldier->moveVector.y, 0.0f) << "toward the path";

    // Reach-path ends when the radius exceeds the squared distance.
    rig.driver.radius = 2.0f;
    const struct {
        float distance;
        int32_t mode;
    } ends[] = {{1.3f, Driver::MODE_FOLLOW_PATH}, {1.8f, Driver::MODE_REACH_PATH}};
    // With radius 2: 1.3 squared is 1.69, under 2, so he switches to following; 1.8 squared is
    // 3.24, so he keeps reaching.
    for (const auto& e : ends) {
        rig.driver.mode = Driver::MODE_REACH_PATH;
        rig.driver.pathTask.getPath() = {zVec2f(e.distance, 0)};
        rig.driver.pathTask.setDone(true);
        rig.driver.update();
        EXPECT_EQ(rig.driver.mode, e.mode) << e.distance;
    }
    rig.driver.radius = 1.0f;

    // A point counts as reached within the radius across and twice it up and down.
    const struct {
        zVec2f at;
        int32_t index;
    } reaches[] = {{zVec2f(0.5f, -2.5f), 1}, {zVec2f(1.5f, -4.0f), 0}, {zVec2f(0.0f, -1.9f), 0}};
    // Measured against the first point (0,-4): (0.5,-2.5) is 0.5 across and 1.5 up, so it is
    // reached. (1.5,-4) is 1.5 across and (0,-1.9) is 2.1 up, so neither is.
    for (const auto& r : reaches) {
        rig.driver.mode = Driver::MODE_FOLLOW_PATH;
        rig.driver.pathIndex = 0;
        rig.soldier->setPosition(r.at);
        rig.driver.update();
        EXPECT_EQ(rig.driver.pathIndex, r.index) << r.at.x << ", " << r.at.y;
    }
    // At the last point of the open path he stops.
    rig.driver.pathIndex = 1;
    rig.soldier->setPosition(zVec2f(4, -4));
    rig.driver.update();
    EXPECT_EQ(rig.driver.mode, Driver::MODE_STOP) << "the end of an open path";

    auto* loop = new cPathObject({zVec2f(0, -4), zVec2f(4, -4)}, true);
    rig.world.layer.addObject(loop);
    rig.driver.patrolPath = loop;
    rig.driver.mode = Driver::MODE_FOLLOW_PATH;
    // On a closed path, the same last point wraps the index to 0 and he keeps following.
    rig.driver.pathIndex = 1;
    rig.driver.update();
    EXPECT_EQ(rig.driver.pathIndex, 0) << "a closed path starts again";
    EXPECT_EQ(rig.driver.mode, Driver::MODE_FOLLOW_PATH);

    // A path with no points stops him.
    auto* empty = new cPathObject({}, true);
    rig.world.layer.addObject(empty);
    rig.driver.patrolPath = empty;
    rig.driver.mode = Driver::MODE_FOLLOW_PATH;
    rig.driver.update();
    EXPECT_EQ(rig.driver.mode, Driver::MODE_STOP) << "a path without points";
}

TEST(SoldierWalker, ConvoyMarchWalksToTheSlotWithoutAvoidance) {
    WalkerRig rig;
    // The neighbour and the push are there to show that the convoy march ignores them.
    rig.neighbourAt(zVec2f(1.0f, 0.0f), 1.0f);
    rig.driver.pushVector = zVec2f(0, 2);
    rig.driver.mode = Driver::MODE_CONVOY;
    rig.driver.destination = zVec2f(1, 0);
    rig.driver.update();
    // The input is the offset to the slot divided by moveSpeed, not a unit steering.
    EXPECT_EQ(rig.soldier->moveVector, zVec2f(1, 0) * (1.0f / rig.soldier->moveSpeed));
    EXPECT_NEAR(rig.soldier->facing, Z_PI / 2, 1e-4f);
    rig.soldier->facing = 1.0f;
    // With the slot at his own position, he keeps the facing he had.
    rig.driver.destination = rig.soldier->getPosition();
    rig.driver.update();
    EXPECT_FLOAT_EQ(rig.soldier->facing, 1.0f) << "at the slot he keeps his facing";
}

} // namespace
