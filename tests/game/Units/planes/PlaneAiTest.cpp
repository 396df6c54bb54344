// The enemy plane AI with the player's tank of the demo pack: whom it sees
// from home and how far it keeps him, the lead of its aim, the waypoint
// step with its detours, the laps of a loiter, the pass over an alerting
// enemy, the loiter after the player's loss, its waking in an attack zone
// and the zone name that names none.

#include "game/Units/support/PlaneWorldFixture.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/planes/cPlanePickupController.h"
#include "core/math/zMathUtil.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using planetest::PlaneWorldFixture;
using PlaneState = cBaddyControllerPlane::State;

class PlaneAi : public PlaneWorldFixture {};

TEST_F(PlaneAi, ThePlayerWithinEighteenUnitsOfHomeIsAttackedAndThenKeptFarOff) {
    const struct {
        float distance;
        bool attacks;
    } cases[] = {{17.0f, true}, {19.0f, false}};
    for (const auto& c : cases) {
        cPlayerTank* tank = addTank(zVec2f(0.0f, c.distance));
        cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f());
        step(40);
        EXPECT_EQ(in(ai, &cBaddyControllerPlane::stateAttack), c.attacks) << c.distance;
        EXPECT_EQ(in(ai, &cBaddyControllerPlane::stateLoiter), !c.attacks) << c.distance;
        if (c.attacks) {
            EXPECT_EQ(ai->target.get(), tank);
            // 900 units is far beyond sight, but once attacking the plane switches to LOSE_RANGE
            // and keeps its target.
            tank->setPosition(zVec2f(0.0f, 900.0f));
            step(70);
            EXPECT_TRUE(in(ai, &cBaddyControllerPlane::stateAttack)) << "kept up to 100000 units";
            EXPECT_EQ(ai->target.get(), tank);
            EXPECT_FLOAT_EQ(ai->currentDetectionRange, cBaddyControllerPlane::LOSE_RANGE);
        } else {
            EXPECT_EQ(ai->target.get(), nullptr);
        }
        // Both objects are deleted and a step processes that before gPlayerTank is cleared, so the
        // next case does not find the deleted tank as the player.
        ai->getWorldObj()->deleteObject();
        tank->deleteObject();
        step();
        gPlayerTank = nullptr;
    }
}

TEST_F(PlaneAi, FarFromHomeThePlayerIsIgnoredUnlessThePlaneBelongsToAZone) {
    addTank(zVec2f(0.0f, 10.0f));
    // A path centred 200 units away sets the patrolling plane's home there, so the tank 10 units
    // from the plane is about 200 from home and ignored.
    cPathObject* path = addPath(zVec2f(200.0f, 0.0f), 10.0f);
    cBaddyControllerPlane* patrol = addAiPlane(u"Still", zVec2f(), 0.0f, path);
    addZone("Zone", zVec2f(300.0f, 300.0f), 5.0f);
    // The last argument binds this plane to the zone far off at (300, 300).
    cBaddyControllerPlane* bound = addAiPlane(u"Still", zVec2f(0.0f, -20.0f), 0.0f, path, "Zone");
    step(40);
    EXPECT_EQ(patrol->homePoint, zVec2f(200.0f, 0.0f)) << "the path's centre";
    EXPECT_TRUE(in(patrol, &cBaddyControllerPlane::stateFollowPatrolPath));
    EXPECT_EQ(patrol->target.get(), nullptr);
    ASSERT_EQ(patrol->waypoints.size(), 4u);

    EXPECT_FALSE(bound->getWorldObj()->isEnabled()) << "asleep until its zone wakes it";
    // The zone event carries the player's position.
    cEventPlayerEnteredAttackZone entered(zVec2f(0.0f, 10.0f));
    bound->getWorldObj()->sendEvent(&entered);
    EXPECT_TRUE(bound->getWorldObj()->isActive());
    EXPECT_NEAR(bound->getWorldObj()->getPosition().x, 0.0f, 1e-4f);
    // The woken plane is placed at (0, −50), 60 units short of him along y. Angle π faces positive
    // y, while angle 0 faces negative y in the tests below.
    EXPECT_NEAR(bound->getWorldObj()->getPosition().y, -50.0f, 1e-4f) << "60 units short of the player";
    EXPECT_NEAR(bound->getWorldObj()->getAngle(), Z_PI, 1e-4f) << "facing him";
    step(40);
    EXPECT_TRUE(attacking(bound));
    EXPECT_FALSE(attacking(patrol));
}

TEST_F(PlaneAi, TheLeadAimFollowsThePlayersVelocityOrGivesTheFallbackWithoutHim) {
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f());
    step();
    cPlane* plane = ai->getPlane();
    const zVec2f fallback(5.0f, 5.0f);
    // With no player tank leadAim returns its fallback unchanged.
    EXPECT_EQ(ai->leadAim(20.0f, fallback), fallback) << "no player tank";
    cPlayerTank* tank = addTank(zVec2f(0.0f, 10.0f));
    const struct {
        bool zone, bombs;
        float planeSpeed;
        float lead;
    } cases[] = {
        {false, false, 4.0f, 20.0f / 4.0f - 0.25f},
        {true, false, 4.0f, 20.0f * 0.0625f - 0.25f},
        {false, true, 4.0f, 20.0f / 4.0f - 0.25f + 1.0f},
        {true, true, 0.0f, 20.0f * 0.0625f - 0.25f + 1.0f},
        {false, false, 0.0f, -0.25f}, // a still plane has no time to close
    };
    // Aim x is the tank's x speed 2 times the lead, and y stays at its 10. Without a zone the lead
    // is 20 over plane speed less 0.25; in a zone it is 20 × 0.0625 less 0.25 whatever the speed;
    // bombs add 1. The first case gives 4.75, x 9.5, and a still plane outside a zone gets −0.25,
    // x −0.5.
    for (const auto& c : cases) {
        ai->attackZoneMode = c.zone;
        plane->hasBombs = c.bombs;
        // Velocity is set along negative y; its magnitude is the plane speed that the lead uses.
        plane->getBody()->setLinearVelocity(zVec2f(0.0f, -c.planeSpeed));
        tank->getBody()->setLinearVelocity(zVec2f(2.0f, 0.0f));
        const zVec2f aim = ai->leadAim(20.0f, fallback);
        EXPECT_NEAR(aim.x, 2.0f * c.lead, 1e-4f) << c.zone << c.bombs << c.planeSpeed;
        EXPECT_NEAR(aim.y, 10.0f, 1e-4f);
    }
}

TEST_F(PlaneAi, WaypointsWithinTwoUnitsAdvanceAndTheLastWrapsToTheFirst) {
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f());
    // In escort state the plane steers along the waypoint list directly.
    ai->flight.setState(&cBaddyControllerPlane::stateEscort);
    step();
    cPlane* plane = ai->getPlane();
    ai->waypoints = {zVec2f(0, -20), zVec2f(20, 0), zVec2f(0, 20)};
    const struct {
        int32_t index;
        zVec2f at;
        int32_t after;
        float heading;
    } cases[] = {
        {2, zVec2f(0.0f, 18.1f), 0, Z_PI},        // the last, reached: back to the first
        {0, zVec2f(0.0f, -17.9f), 0, 0.0f},      // 2.1 units off: not yet
        {0, zVec2f(0.0f, -18.5f), 1, 0.0f},      // reached
        {1, zVec2f(18.0f, 0.0f), 1, Z_PI / 2.0f}, // exactly 2 units off: not yet
    };
    // Reached means strictly within 2 units. (0, 18.1) is 1.9 from (0, 20) and wraps the index
    // from 2 to 0; (0, −17.9) at 2.1 stays; (0, −18.5) at 1.5 advances; (18, 0) at exactly 2
    // stays. Heading π, 0 or π/2 points at the waypoint examined that step, even one just passed.
    for (const auto& c : cases) {
        ai->waypointIndex = c.index;
        plane->setPosition(c.at);
        step();
        EXPECT_EQ(ai->waypointIndex, c.after) << c.index << " " << c.at.x << "," << c.at.y;
        EXPECT_NEAR(plane->desiredHeading, c.heading, 0.05f) << "steers for the waypoint it examined";
    }
}

TEST_F(PlaneAi, AWaypointInsideATurningCircleGetsADetourThatGoesOnceReached) {
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f());
    ai->flight.setState(&cBaddyControllerPlane::stateEscort);
    step();
    cPlane* plane = ai->getPlane();
    // The cases below depend on a "Still" plane's turning radius of 6.
    ASSERT_FLOAT_EQ(ai->turningRadius, 6.0f);
    // With the plane at the origin facing negative y, (3, 0) and (−3, 0) lie 3 units to either
    // side. (0, −3) is straight ahead, (1, 1) is 1.41 units off within the 2-unit reach, and (7,
    // 0) is farther off than the radius.
    EXPECT_FALSE(ai->isReachable(zVec2f(3, 0), 6.0f)) << "inside the right-hand circle";
    EXPECT_FALSE(ai->isReachable(zVec2f(-3, 0), 6.0f)) << "inside the left-hand circle";
    EXPECT_TRUE(ai->isReachable(zVec2f(0, -3), 6.0f)) << "straight ahead";
    EXPECT_TRUE(ai->isReachable(zVec2f(1, 1), 6.0f)) << "already within 2 units";
    EXPECT_TRUE(ai->isReachable(zVec2f(7, 0), 6.0f)) << "beyond the radius";

    const zVec2f waypoint(3.0f, 0.0f);
    ai->waypoints = {waypoint};
    ai->waypointIndex = 0;
    // The squared distance is now 9, larger than 1, so the plane counts as moving away from a
    // waypoint it cannot reach.
    ai->previousDistanceSq = 1.0f; // it was closer: moving away
    step();
    // The detour is inserted ahead of the original waypoint, which moves to index 1.
    ASSERT_EQ(ai->waypoints.size(), 2u);
    EXPECT_TRUE(ai->detour);
    // Half the bearing (90 degrees, less the little the plane has turned)
    // off: 12 units from the waypoint at about 45 degrees.
    const zVec2f detour = ai->waypoints[0];
    EXPECT_NEAR(detour.x, 3.0f + 12.0f * std::sqrt(0.5f), 0.05f);
    EXPECT_NEAR(detour.y, -12.0f * std::sqrt(0.5f), 0.05f);
    EXPECT_EQ(ai->waypoints[1], waypoint);
    // π/2 is straight toward the original waypoint at (3, 0) along positive x.
    EXPECT_NEAR(plane->desiredHeading, Z_PI / 2.0f, 1e-4f);
    // Three more steps add no second detour while one is pending.
    step(3);
    EXPECT_EQ(ai->waypoints.size(), 2u) << "one detour";

    // One unit from the detour, within the 2-unit reach, removes it and points back at the
    // original at index 0.
    plane->setPosition(detour + zVec2f(1.0f, 0.0f));
    step();
    ASSERT_EQ(ai->waypoints.size(), 1u);
    EXPECT_FALSE(ai->detour);
    EXPECT_EQ(ai->waypoints[0], waypoint);
    EXPECT_EQ(ai->waypointIndex, 0);

    ai->circling = true;
    plane->setPosition(zVec2f());
    ai->previousDistanceSq = 1.0f;
    step();
    EXPECT_EQ(ai->waypoints.size(), 1u) << "no detours while circling";
}

TEST_F(PlaneAi, ALoiterLastsFourLapsThroughScreenUpThenThePlaneGoesHome) {
    cBaddyControllerPlane* ai = addAiPlane(u"Circler", zVec2f(), Z_PI / 2.0f);
    cPlane* plane = ai->getPlane();
    step();
    ASSERT_TRUE(in(ai, &cBaddyControllerPlane::stateLoiter));
    float turned = 0.0f;
    float previous = plane->getAngle();
    int steps = 0;
    // A 30 s cap for the loiter.
    while (in(ai, &cBaddyControllerPlane::stateLoiter) && steps < 60 * 30) {
        step();
        ++steps;
        // Sums the absolute wrapped change of angle per step, so the total is how far the plane
        // turned whichever way it circles.
        turned += std::fabs(wrapAngle(plane->getAngle() - previous));
        previous = plane->getAngle();
    }
    EXPECT_TRUE(in(ai, &cBaddyControllerPlane::stateReturnHome)) << "no patrol path";
    // The first pass through screen-up comes within a turn, three more follow.
    EXPECT_GT(turned, 3.0f * 2.0f * Z_PI);
    // More than three full turns and at most four, plus 0.2 rad of slack.
    EXPECT_LE(turned, 4.0f * 2.0f * Z_PI + 0.2f);
    EXPECT_EQ(ai->laps, 0) << "reset on leaving";
    EXPECT_FALSE(ai->circling) << "until home is reached";
}

TEST_F(PlaneAi, AnAlertFromThePlayerMakesOnePassOverWhereHeWasThenThePlaneDecides) {
    cPlayerTank* tank = addTank(zVec2f(10.0f, 30.0f));
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f(), 0.0f, addPath(zVec2f(0, -10), 5.0f));
    step();
    ASSERT_TRUE(in(ai, &cBaddyControllerPlane::stateFollowPatrolPath));
    cBaddyControllerPlane* wingman = addAiPlane(u"Still", zVec2f(0, 5));
    step();
    // An alert from a plane of its own side.
    cEventAlertToEnemy friendly(wingman->getWorldObj());
    ai->getWorldObj()->sendEvent(&friendly);
    step();
    EXPECT_TRUE(in(ai, &cBaddyControllerPlane::stateFollowPatrolPath)) << "its own side does not alert it";

    cEventAlertToEnemy alert(tank);
    ai->getWorldObj()->sendEvent(&alert);
    step();
    // The tank's alert starts an attack run over where the tank stood.
    ASSERT_TRUE(in(ai, &cBaddyControllerPlane::stateAttackRun));
    EXPECT_EQ(ai->target.get(), nullptr) << "the pass lets the target go";
    const zVec2f over(10.0f, 30.0f);
    ASSERT_EQ(ai->waypoints.size(), 3u);
    EXPECT_EQ(ai->waypoints[1], over);
    // The first and last waypoints lie 6 × turningRadius from the tank's spot on opposite sides:
    // 36 units each way for radius 6, their offsets summing to zero.
    EXPECT_NEAR((ai->waypoints[0] - over).length(), 6.0f * ai->turningRadius, 1e-3f);
    EXPECT_NEAR((ai->waypoints[2] - over + (ai->waypoints[0] - over)).length(), 0.0f, 1e-3f);
    const std::vector<zVec2f> pass = ai->waypoints;

    // Moving the tank and alerting again leaves the pass unchanged.
    tank->setPosition(zVec2f(-40.0f, -30.0f));
    ai->getWorldObj()->sendEvent(&alert);
    step();
    EXPECT_EQ(ai->waypoints, pass) << "one pass, over where he was";

    cPlane* plane = ai->getPlane();
    // Teleports the plane to each of the first two waypoints in turn, and each step there advances
    // the index.
    plane->setPosition(pass[0]);
    step();
    plane->setPosition(pass[1]);
    step();
    EXPECT_EQ(ai->waypointIndex, 2);
    // One more step ends the run and the AI chooses a state afresh.
    step();
    EXPECT_FALSE(attacking(ai)) << "decided again";
    EXPECT_TRUE(in(ai, &cBaddyControllerPlane::stateLoiter)) << "near home, no one in reach";
}

TEST_F(PlaneAi, ThePlayerInsideTheTurningRadiusLeadsStraightToAPass) {
    // 3 units from the plane, inside its 6-unit turning radius.
    cPlayerTank* tank = addTank(zVec2f(0.0f, 3.0f));
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f());
    step(2);
    ASSERT_TRUE(in(ai, &cBaddyControllerPlane::stateAttackRun));
    ASSERT_EQ(ai->waypoints.size(), 3u);
    EXPECT_EQ(ai->waypoints[1], tank->getPosition());
}

TEST_F(PlaneAi, OutOfSightAfterItsPassThePlaneComesInAgainOrSleepsIfThePlayerLeftItsZone) {
    // A view 24 units wide round the origin.
    camera->setZoom((float)camera->getViewport().width / 24.0f);
    camera->updateView();
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f());
    cPlane* plane = ai->getPlane();
    // A pass over an alerting tank that is gone before the plane comes in again.
    auto passOverATankThatGoes = [&]() {
        cPlayerTank* tank = addTank(zVec2f(0.0f, -30.0f)); // beyond the 18 units it sees
        step();
        cEventAlertToEnemy alert(tank);
        plane->sendEvent(&alert);
        step();
        // Deleted after the alert, so when the plane comes in again there is no player to aim at.
        tank->deleteObject();
        step();
        gPlayerTank = nullptr;
    };
    passOverATankThatGoes();
    ASSERT_TRUE(in(ai, &cBaddyControllerPlane::stateAttackRun));
    const zVec2f middle = ai->waypoints[1];
    EXPECT_EQ(middle, zVec2f(0.0f, -30.0f));
    EXPECT_FALSE(ai->reentry);

    // Far below the view, flying on away from the pass.
    plane->setTransform(zVec2f(0.0f, 100.0f), Z_PI);
    plane->getBody()->setLinearVelocity(zVec2f(0.0f, 6.0f));
    step();
    EXPECT_TRUE(ai->reentry);
    EXPECT_TRUE(in(ai, &cBaddyControllerPlane::stateAttackRun));
    // Back on the line through the pass's middle, the re-entry time out at
    // its speed, heading in; without a player it aims at the middle itself.
    const zVec2f at = plane->getPosition();
    EXPECT_NEAR(at.x, middle.x, 0.05f);
    EXPECT_GT(at.y, middle.y + 4.0f * 4.0f);
    // With the middle at y −30 the plane is put between y −14 and 9.
    EXPECT_LT(at.y, middle.y + 6.0f * 6.5f);
    EXPECT_NEAR(wrapAngle(plane->getAngle()), 0.0f, 1e-3f) << "nose up, toward the middle";
    EXPECT_LT(plane->getBody()->getLinearVelocity().y, 0.0f);
    ASSERT_EQ(ai->waypoints.size(), 2u);
    EXPECT_EQ(ai->waypoints[0], middle);
    // The far waypoint lies 6 × turningRadius past the middle: −30 + 36 = 6.
    EXPECT_NEAR(ai->waypoints[1].y, middle.y + 6.0f * ai->turningRadius, 1e-3f);

    // Another pass, and this time the player has left the plane's zone.
    plane->setTransform(zVec2f(), 0.0f);
    // Back at the origin in loiter, so a fresh pass can start.
    ai->flight.setState(&cBaddyControllerPlane::stateLoiter);
    step();
    passOverATankThatGoes();
    ASSERT_TRUE(in(ai, &cBaddyControllerPlane::stateAttackRun));
    cEventPlayerLeftAttackZone left;
    plane->sendEvent(&left);
    EXPECT_TRUE(ai->playerLeftZone);
    plane->setTransform(zVec2f(0.0f, 100.0f), Z_PI);
    // Out of view again, but this time the plane sleeps instead of coming in again, and the flag
    // is cleared.
    step();
    EXPECT_FALSE(plane->isEnabled()) << "asleep until the player comes back";
    EXPECT_FALSE(ai->playerLeftZone);
}

TEST_F(PlaneAi, AfterThePlayerIsDestroyedEveryPlaneLoiters) {
    cPlayerTank* tank = addTank(zVec2f(0.0f, 10.0f));
    cBaddyControllerPlane* attacker = addAiPlane(u"Still", zVec2f());
    // A second plane 60 units off, patrolling a path round (150, 0).
    cBaddyControllerPlane* patroller = addAiPlane(u"Still", zVec2f(60, 0), 0.0f, addPath(zVec2f(150, 0), 10.0f));
    step(2);
    ASSERT_TRUE(in(attacker, &cBaddyControllerPlane::stateAttack));
    ASSERT_TRUE(in(patroller, &cBaddyControllerPlane::stateFollowPatrolPath));
    cEventDestroy destroy(zVec2f(1, 0), tank->getPosition(), cEventTakeDamage::KIND_SHELL_IMPACT, false);
    tank->sendEvent(&destroy);
    step();
    EXPECT_TRUE(in(attacker, &cBaddyControllerPlane::stateLoiter));
    EXPECT_TRUE(in(patroller, &cBaddyControllerPlane::stateLoiter));
    // The fire state machine is held as well.
    EXPECT_TRUE(attacker->fire.getCurrentState() == &cBaddyControllerPlane::stateHoldFire) << "fire held";
}

TEST_F(PlaneAi, AZoneNameThatNamesNoAttackZoneLeavesThePlaneParkedAndSaysSo) {
    auto* crate = new cVorlashObject();
    crate->setName(u"Crate");
    main->addObject(crate);
    cPlaneAttackZone* zone = addZone("Zone", zVec2f(50, 50), 5.0f);
    // Capture starts before the planes are added so their lookup messages are recorded.
    testsupport::LogCapture log;
    cBaddyControllerPlane* lost = addAiPlane(u"Still", zVec2f(), 0.0f, nullptr, "Nowhere");
    // "Nowhere" names no object, and "Crate" names an object that is not an attack zone.
    cBaddyControllerPlane* misnamed = addAiPlane(u"Still", zVec2f(5, 0), 0.0f, nullptr, "Crate");
    cBaddyControllerPlane* bound = addAiPlane(u"Still", zVec2f(10, 0), 0.0f, nullptr, "Zone");
    step(3);
    for (const cBaddyControllerPlane* ai : {lost, misnamed, bound}) {
        // All three stay asleep in attack zone mode, even the two whose zone was not found.
        EXPECT_FALSE(ai->getWorldObj()->isEnabled());
        EXPECT_TRUE(ai->attackZoneMode);
    }
    int nowhere = 0, crates = 0;
    for (const std::string& line : log.lines) {
        nowhere += line.find("no plane attack zone [Nowhere]") != std::string::npos ? 1 : 0;
        crates += line.find("no plane attack zone [Crate]") != std::string::npos ? 1 : 0;
    }
    // Over three steps each bad name is logged exactly once.
    EXPECT_EQ(nowhere, 1);
    EXPECT_EQ(crates, 1);
    // Only the plane whose zone exists is registered with it.
    ASSERT_EQ(zone->planes.size(), 1u);
    EXPECT_EQ(zone->planes[0].get(), bound->getPlane());
}

TEST_F(PlaneAi, ControllersOfAnotherOwnerFindNoPlaneAndKeepNothing) {
    auto* box = new cVorlashObject();
    // Both plane controllers sit on a plain cVorlashObject that is no plane.
    auto* ai = new cBaddyControllerPlane();
    auto* pilot = new cPlanePickupController(0.0f);
    box->addComponent(ai);
    box->addComponent(pilot);
    main->addObject(box);
    step(3);
    EXPECT_EQ(ai->getPlane(), nullptr);
    // A second lookup still finds nothing.
    EXPECT_EQ(ai->getPlane(), nullptr);
    EXPECT_EQ(pilot->getPlane(), nullptr);
    EXPECT_TRUE(ai->waypoints.empty());
}

// A target right under the attacking plane makes its line-of-fire ray one
// of no length, on which Box2D asserts: there is no line of fire, and the
// attack goes on.
TEST_F(PlaneAi, ATargetRightUnderThePlaneHasNoLineOfFireAndTheAttackGoesOn) {
    cPlayerTank* tank = addTank(zVec2f(0.0f, 5.0f));
    // The plane is placed at exactly the tank's position.
    cBaddyControllerPlane* ai = addAiPlane(u"Still", zVec2f(0.0f, 5.0f));
    ai->target = tank;
    // Asked straight after the target is set, before any step.
    EXPECT_FALSE(ai->hasLineOfFire());
    // Forty steps with the target underfoot must neither assert nor end the attack.
    step(40);
    EXPECT_TRUE(attacking(ai));
    EXPECT_EQ(ai->target.get(), tank);
}

} // namespace
