// The animals' controllers: their stagger slots, waking and freezing by
// the view, the return home, flocking and fleeing from vehicles of the other
// side, the walks between rests, the birds' alarm through the flock, the
// flying birds' flight out of view and the hens' hops and bent walks.

#include "game/Units/support/AnimalTestSupport.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/cBaddyController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using animaltest::AnimalWorld;
using animaltest::controllerOf;
using AnimalState = cAnimalController::State;

// Each state is a member function pointer cast to the base State type, so it compares directly
// with what the state machine reports.
const AnimalState kGraze = static_cast<AnimalState>(&cGrazingAnimalController::stateGraze);
const AnimalState kSheepFlee = static_cast<AnimalState>(&cGrazingAnimalController::stateFlee);
const AnimalState kPerch = static_cast<AnimalState>(&cFlyingBirdController::statePerch);
const AnimalState kFlyAway = static_cast<AnimalState>(&cFlyingBirdController::stateFlyAway);
const AnimalState kForage = static_cast<AnimalState>(&cFlightlessBirdController::stateForage);
const AnimalState kHenFlee = static_cast<AnimalState>(&cFlightlessBirdController::stateFlee);

// Steps until the controller has looked for neighbours (at most one round of slots).
void stepUntilNeighboursFound(AnimalWorld& world, cAnimalController& controller) {
    // A controller looks for neighbours only in its stagger slot, which comes round once in 32
    // updates, so 33 steps cover a full round; the loop stops as soon as the list is filled.
    for (int i = 0; i < 33 && controller.neighbours.empty(); ++i)
        world.step();
}

// Animal controllers take consecutive slots modulo 32 from their own counter, so the enemy
// controller built in between takes none: the second is the first plus 1, and the third the first
// plus 2. The test also fixes the flock factors, and a rest of 4 to 6 seconds for grazers against
// 1 to 2 for birds.
TEST(AnimalController, CountsItsStaggerSlotsApartFromTheEnemyControllers) {
    std::unique_ptr<cGrazingAnimalController> first(new cGrazingAnimalController());
    std::unique_ptr<cBaddyController> enemy(new cBaddyController());
    std::unique_ptr<cFlyingBirdController> second(new cFlyingBirdController());
    std::unique_ptr<cFlightlessBirdController> third(new cFlightlessBirdController());
    EXPECT_EQ(second->staggerIndex, (first->staggerIndex + 1) % 32);
    EXPECT_EQ(third->staggerIndex, (first->staggerIndex + 2) % 32);
    EXPECT_EQ(first->getPriority(), 100);
    EXPECT_FLOAT_EQ(first->flockFactor, 0.1f);
    EXPECT_FLOAT_EQ(second->flockFactor, 0.8f);
    EXPECT_FLOAT_EQ(third->flockFactor, 1.0f);
    EXPECT_GE(first->standTime, 4.0f);
    EXPECT_LE(first->standTime, 6.0f);
    for (cAnimalController* bird : {static_cast<cAnimalController*>(second.get()), (cAnimalController*)third.get()}) {
        EXPECT_GE(bird->standTime, 1.0f);
        EXPECT_LE(bird->standTime, 2.0f);
    }
}

// The rows show hysteresis. An animal wakes only within 4 of the view and stays awake out to 8. So
// 7.9 stays active after 3.9, and 5.0 stays frozen after 8.1 until the sheep comes back within 4
// at -3.9.
TEST(AnimalController, WakesNearTheViewAndFreezesFartherOut) {
    AnimalWorld world;
    world.lookAt(zVec2f());
    cAnimal* sheep = world.sheep(zVec2f(5.0f, 0.0f));
    auto* controller = controllerOf<cGrazingAnimalController>(*sheep);
    EXPECT_FALSE(sheep->active) << "beyond 4 of the view when the world starts";
    EXPECT_FALSE(controller->seen);
    // Each row moves the sheep, then one update decides.
    const struct {
        float x;
        bool active;
    } steps[] = {{4.5f, false}, {3.9f, true}, {7.9f, true}, {8.1f, false}, {5.0f, false}, {-3.9f, true}};
    for (const auto& s : steps) {
        sheep->setPosition(zVec2f(s.x, 0.0f));
        AnimalWorld::update(*sheep);
        EXPECT_EQ(sheep->active, s.active) << s.x;
    }
    // Waking sets seen, and the home position stays at the spawn point (5, 0) whatever the later
    // moves.
    EXPECT_TRUE(controller->seen);
    EXPECT_EQ(controller->homePosition, zVec2f(5.0f, 0.0f));
}

TEST(AnimalController, ReturnsHomeAfterTwoMinutesFrozenInAllOnceHomeIsOutOfView) {
    AnimalWorld world;
    world.lookAt(zVec2f());
    cAnimal* sheep = world.sheep(zVec2f(), true);
    sheep->setAngle(0.0f);
    auto* controller = controllerOf<cGrazingAnimalController>(*sheep);
    // A home angle different from the current angle of 0 shows that the return restores the facing
    // as well as the place.
    controller->homeAngle = 1.0f;
    AnimalWorld::update(*sheep);
    ASSERT_TRUE(sheep->active);

    // Wandered off and frozen for a minute.
    sheep->setPosition(zVec2f(20.0f, 0.0f));
    // At (20, 0) the sheep is beyond 8 of the view and freezes, and the timer counts down from
    // 120: sixty one-second updates leave 60.
    for (int i = 0; i < 60; ++i)
        AnimalWorld::update(*sheep, 1.0f);
    EXPECT_FALSE(sheep->active);
    EXPECT_NEAR(controller->returnTimer, 60.0f, 1e-3f);
    // Seen again: the count keeps its value.
    world.lookAt(zVec2f(20.0f, 0.0f));
    // Being active stops the countdown but does not reset it, so the timer stays at 60.
    AnimalWorld::update(*sheep, 1.0f);
    EXPECT_TRUE(sheep->active);
    EXPECT_NEAR(controller->returnTimer, 60.0f, 1e-3f);

    // Frozen again while the camera looks at its home: no return yet.
    world.lookAt(zVec2f(0.0f, 3.0f));
    // A view at (0, 3) keeps home in sight, so seventy more seconds drive the timer from 60 to
    // about -10, yet the sheep stays put.
    for (int i = 0; i < 70; ++i)
        AnimalWorld::update(*sheep, 1.0f);
    EXPECT_EQ(sheep->getPosition(), zVec2f(20.0f, 0.0f));
    EXPECT_LE(controller->returnTimer, 0.0f);
    // Home out of view: back at once, at rest, unseen, the count started again.
    sheep->desiredVelocity = zVec2f(1.0f, 0.0f);
    world.lookAt(zVec2f(0.0f, 50.0f));
    // With both home and the sheep far from a view at (0, 50), one update sends the sheep home at
    // angle 1: at rest, unseen, frozen, and with the timer back at 120.
    AnimalWorld::update(*sheep, 1.0f);
    EXPECT_EQ(sheep->getPosition(), zVec2f());
    EXPECT_FLOAT_EQ(sheep->getAngle(), 1.0f);
    EXPECT_EQ(sheep->desiredVelocity, zVec2f());
    EXPECT_FALSE(controller->seen);
    EXPECT_FALSE(sheep->active);
    EXPECT_FLOAT_EQ(controller->returnTimer, 120.0f);
    // Accepts grazing either as the pending state or as the current state with nothing pending.
    EXPECT_TRUE(controller->stateMachine.getPendingState() == kGraze ||
                (controller->stateMachine.getCurrentState() == kGraze && !controller->stateMachine.getPendingState()))
        << "grazing when next seen";
}

// Within 3 units a mate pushes: -(3 - d) / 3 × 0.5, so d = 1 gives about -0.333. Beyond 3 it
// pulls, scaled by the sheep's flock factor of 0.1: (d - 3) / 6 × 0.1 × 0.5, so d = 4.5 gives
// 0.0125. At exactly 3 there is neither push nor pull.
TEST(GrazingAnimalController, FlockMatesAreKeptApartAndDrawnTogether) {
    // The move of a standing sheep with one flock mate d units to its right.
    const struct {
        float d;
        float move;
    } cases[] = {
        {1.0f, -(3.0f - 1.0f) / 3.0f * 0.5f},
        {2.0f, -(3.0f - 2.0f) / 3.0f * 0.5f},
        {3.0f, 0.0f},
        {4.5f, (4.5f - 3.0f) / 6.0f * 0.1f * 0.5f},
        {6.0f, (6.0f - 3.0f) / 6.0f * 0.1f * 0.5f},
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        world.lookAt(zVec2f());
        cAnimal* sheep = world.sheep(zVec2f());
        world.sheep(zVec2f(c.d, 0.0f), false);
        auto* controller = controllerOf<cGrazingAnimalController>(*sheep);
        stepUntilNeighboursFound(world, *controller);
        ASSERT_EQ(controller->neighbours.size(), 1u) << c.d;
        // While the rest timer runs, no walk is mixed in, so the velocity comes from the flock
        // mate alone.
        ASSERT_GT(controller->standTimer, 0.0f) << "still standing";
        EXPECT_NEAR(sheep->desiredVelocity.x, c.move, 1e-4f) << c.d;
        EXPECT_NEAR(sheep->desiredVelocity.y, 0.0f, 1e-4f) << c.d;
        if (c.move != 0.0f) {
            EXPECT_TRUE(sheep->steering);
            // A heading of pi/2 means moving right (+x) and 3pi/2 moving left.
            EXPECT_NEAR(sheep->desiredHeading, c.move < 0.0f ? 4.712389f : 1.5707964f, 1e-4f);
        }
    }
}

TEST(GrazingAnimalController, SheepRunFromATankOfTheOtherSideAndGrazeOnceItIsGone) {
    const struct {
        int32_t team;
        bool flees;
    } cases[] = {{cVorlashObject::TEAM_PLAYER, true}, {cVorlashObject::TEAM_ENEMY, false}};
    for (const auto& c : cases) {
        AnimalWorld world;
        world.lookAt(zVec2f());
        cAnimal* sheep = world.sheep(zVec2f());
        auto* controller = controllerOf<cGrazingAnimalController>(*sheep);
        world.step();
        EXPECT_EQ(controller->stateMachine.getCurrentState(), kGraze);
        // The tank is 3 units to the left, so fleeing shows as a positive x velocity and x growing
        // over ten steps.
        cVehicleTD* tank = world.addVehicle(1, zVec2f(-3.0f, 0.0f));
        tank->setTeam(c.team);
        stepUntilNeighboursFound(world, *controller);
        ASSERT_EQ(controller->neighbours.size(), 1u);
        EXPECT_EQ(controller->stateMachine.getCurrentState(), c.flees ? kSheepFlee : kGraze) << c.team;
        if (!c.flees)
            continue;
        EXPECT_GT(sheep->desiredVelocity.x, 0.0f) << "away from the tank";
        world.step(10);
        EXPECT_GT(sheep->getPosition().x, 0.0f);
        // The tank gone: grazing again.
        tank->deleteObject();
        // 33 steps make a full round of slots, so the neighbour list is rebuilt without the
        // deleted tank and the sheep grazes again.
        world.step(33);
        EXPECT_EQ(controller->stateMachine.getCurrentState(), kGraze);
    }
}

TEST(AnimalController, RestsThenWalksFiveSecondsInADirectionNearItsFacing) {
    const struct {
        bool bird;
        float spread;
    } cases[] = {{false, 0.7853982f}, {true, 1.5707964f}};
    for (const auto& c : cases) {
        AnimalWorld world;
        world.lookAt(zVec2f());
        cAnimal* animal = c.bird ? static_cast<cAnimal*>(world.flyingBird(zVec2f())) : world.sheep(zVec2f());
        animal->setAngle(2.0f);
        auto* controller = static_cast<cAnimalController*>(animal->findComponent(cAnimalController::getStaticClass()));
        const float tenth = 0.1f;
        AnimalWorld::update(*animal, tenth);
        // The rest lasts ceil(standTime / 0.1) updates; for example, a standTime of 5.03 gives 51.
        // The loop runs fifty-one updates past that, enough for the rest plus a five-second walk.
        const int standUpdates = (int)std::ceil(controller->standTime / tenth);
        int walkStart = -1;
        for (int i = 1; i < standUpdates + 52; ++i) {
            AnimalWorld::update(*animal, tenth);
            if (walkStart < 0 && controller->wander.lengthSq() > 0.0f) {
                walkStart = i;
                // At angle 0 an animal faces up the screen (0, -1), since y runs down; rotating by
                // 2 gives the facing to compare the walk with.
                zVec2f facing(0.0f, -1.0f);
                facing.rotate(2.0f);
                EXPECT_NEAR(controller->wander.length(), 1.0f, 1e-4f);
                // fmin keeps a dot product that rounding pushes just above 1 inside the domain of
                // acos.
                EXPECT_LE(std::acos(std::fmin(1.0f, controller->wander.dot(facing))), c.spread + 1e-3f);
            }
            // The walk must stay nonzero for 49 updates, about five seconds at 0.1 s each; after
            // that it is cleared and a new rest begins.
            if (walkStart >= 0 && i < walkStart + 49) {
                EXPECT_GT(controller->wander.lengthSq(), 0.0f) << "walking at " << i;
            }
        }
        EXPECT_NEAR(walkStart, standUpdates, 1) << "after the rest";
        EXPECT_EQ(controller->wander, zVec2f()) << "resting again after five seconds";
        EXPECT_GT(controller->standTimer, 0.0f);
    }
}

TEST(FlyingBirdController, OneAlarmReachesEveryBirdOfTheFlockOnce) {
    AnimalWorld world;
    world.lookAt(zVec2f());
    std::vector<cBird*> birds;
    for (int i = 0; i < 4; ++i)
        birds.push_back(world.flyingBird(zVec2f(1.5f * (float)(i % 2), 1.5f * (float)(i / 2))));
    // A plain animal in the middle of the flock hears every forward.
    cAnimal* listener = world.sheep(zVec2f(0.75f, 0.75f), false);
    // The listener counts the alerts forwarded to it, one per bird that passes the alarm on.
    auto* heard = new unittest::EventCounter<cEventEnemyAlert>();
    listener->addComponent(heard);
    world.step();
    for (cBird* bird : birds) {
        auto* controller = controllerOf<cFlyingBirdController>(*bird);
        // Neighbour lists are set by hand after one step, so each bird lists the other three birds
        // and the listener, and the spread does not depend on slots.
        controller->neighbours.clear();
        for (cBird* other : birds)
            if (other != bird)
                controller->neighbours.emplace_back(other);
        controller->neighbours.emplace_back(listener);
    }

    cEventEnemyAlert alert(zVec2f(-3.0f, 0.0f), zVec2f(0.0f, -1.0f));
    birds[0]->sendEvent(&alert);
    EXPECT_EQ(heard->heard, 4) << "each bird passed it on once";
    for (cBird* bird : birds) {
        auto* controller = controllerOf<cFlyingBirdController>(*bird);
        EXPECT_TRUE(controller->alarmed);
        // An alarmed bird stays perched with one state pushed on its stack until its own delay of
        // 0 to 1 second runs out.
        EXPECT_EQ(controller->stateMachine.getStackDepth(), 1u);
        EXPECT_EQ(controller->stateMachine.getCurrentState(), kPerch) << "until its own delay is up";
        EXPECT_GE(controller->alarmDelay, 0.0f);
        EXPECT_LE(controller->alarmDelay, 1.0f);
        EXPECT_EQ(controller->alarmPosition, zVec2f(-3.0f, 0.0f));
        EXPECT_EQ(controller->alarmDirection, zVec2f(0.0f, -1.0f));
    }
    // A second alarm while alarmed changes nothing.
    const float delay = controllerOf<cFlyingBirdController>(*birds[1])->alarmDelay;
    birds[1]->sendEvent(&alert);
    EXPECT_EQ(heard->heard, 4);
    EXPECT_EQ(controllerOf<cFlyingBirdController>(*birds[1])->stateMachine.getStackDepth(), 1u);
    EXPECT_EQ(controllerOf<cFlyingBirdController>(*birds[1])->alarmDelay, delay);

    // Within a second every bird has taken off.
    for (int i = 0; i < 61; ++i)
        for (cBird* bird : birds)
            AnimalWorld::update(*bird);
    for (cBird* bird : birds) {
        auto* controller = controllerOf<cFlyingBirdController>(*bird);
        EXPECT_EQ(controller->stateMachine.getCurrentState(), kFlyAway);
        EXPECT_FALSE(controller->alarmed);
        EXPECT_EQ(controller->stateMachine.getStackDepth(), 0u);
    }
    // Flying, a bird ignores alarms.
    birds[2]->sendEvent(&alert);
    EXPECT_FALSE(controllerOf<cFlyingBirdController>(*birds[2])->alarmed);
    EXPECT_EQ(controllerOf<cFlyingBirdController>(*birds[2])->stateMachine.getStackDepth(), 0u);
}

TEST(FlyingBirdController, ATankNearOnePerchedBirdSendsTheFlockOffWithinASecond) {
    AnimalWorld world;
    world.lookAt(zVec2f(0.75f, 0.75f));
    // Weak references are used because a flying bird can delete itself once out of view; the loop
    // counts a vanished bird as flying.
    std::vector<zWeakRefT<cBird>> birds;
    for (int i = 0; i < 4; ++i)
        birds.emplace_back(world.flyingBird(zVec2f(1.5f * (float)(i % 2), 1.5f * (float)(i / 2))));
    // 33 steps give every bird a round of slots to settle perched before the tank appears.
    world.step(33);
    for (const zWeakRefT<cBird>& bird : birds)
        ASSERT_EQ(controllerOf<cFlyingBirdController>(*bird.get())->stateMachine.getCurrentState(), kPerch);
    world.addVehicle(1, zVec2f(-3.0f, 0.0f));
    // A round of slots until the first bird sees it, a second for the delays.
    int flying = 0;
    // The bound is one round of slots for the first bird to notice the tank, plus sixty-one
    // updates for the longest delay.
    for (int i = 0; i < 33 + 61 && flying < 4; ++i) {
        world.step();
        flying = 0;
        for (const zWeakRefT<cBird>& bird : birds)
            if (!bird || controllerOf<cFlyingBirdController>(*bird.get())->stateMachine.getCurrentState() == kFlyAway)
                ++flying;
    }
    EXPECT_EQ(flying, 4);
}

TEST(FlyingBirdController, FlightBeatsTheWingsHeadsAwayAndEndsOutOfView) {
    AnimalWorld world;
    world.lookAt(zVec2f());
    cBird* bird = world.flyingBird(zVec2f());
    zWeakRefT<cBird> alive(bird);
    auto* controller = controllerOf<cFlyingBirdController>(*bird);
    world.step();
    controller->alarmPosition = zVec2f(-1.0f, 0.0f);
    // The alarm point and the state are set directly, so the flight starts at once, heading away
    // from (-1, 0) along +x.
    controller->stateMachine.setState(kFlyAway);
    world.step(2);
    EXPECT_GT(bird->height, 0.0f) << "a wing beat off the ground";
    EXPECT_NEAR(bird->desiredVelocity.x, 2.5f, 1e-4f) << "away from the alarm at 0.25 x 10";
    float farthest = 0.0f;
    // farthest keeps the last x seen before deletion; the bird must not be deleted while at or
    // before x = 6, and must be gone within 300 steps.
    for (int i = 0; i < 300 && alive; ++i) {
        farthest = bird->getPosition().x;
        EXPECT_FALSE(bird->deleteFlag && farthest <= 6.0f);
        world.step();
    }
    EXPECT_FALSE(alive) << "gone out of view";
    EXPECT_GT(farthest, 6.0f);
}

TEST(FlightlessBirdController, AFleeingHenHopsOnTheGround) {
    AnimalWorld world;
    world.lookAt(zVec2f());
    cBird* hen = world.hen(zVec2f());
    auto* controller = controllerOf<cFlightlessBirdController>(*hen);
    cVehicleTD* tank = world.addVehicle(1, zVec2f(-3.0f, 0.0f));
    stepUntilNeighboursFound(world, *controller);
    ASSERT_EQ(controller->stateMachine.getCurrentState(), kHenFlee);
    EXPECT_GT(hen->desiredVelocity.x, 0.0f);
    float highest = 0.0f;
    int landings = 0;
    bool wasUp = false;
    // The tank keeps close behind.
    for (int i = 0; i < 120; ++i) {
        // The tank is moved to stay 3 units behind, and the view follows the hen, so it keeps
        // fleeing and stays active for all 120 steps.
        tank->setPosition(hen->getPosition() - zVec2f(3.0f, 0.0f));
        world.lookAt(hen->getPosition());
        world.step();
        ASSERT_EQ(controller->stateMachine.getCurrentState(), kHenFlee);
        highest = std::fmax(highest, hen->height);
        // A landing is counted on each change from off the ground to on it, so more than one
        // landing means repeated hops.
        if (wasUp && hen->isOnGround())
            ++landings;
        wasUp = !hen->isOnGround();
    }
    EXPECT_GT(highest, 0.0f);
    // Checks that the hen's height stays below 2.5 over all 120 steps.
    EXPECT_LT(highest, 2.5f) << "hops, no flight";
    EXPECT_GT(landings, 1);
}

TEST(FlightlessBirdController, AWalkingHenTurnsAwayFromATankFourToSixUnitsOff) {
    // The tank is 5 units down the screen; away from it is up, (0, -1).
    const struct {
        float angle;
        zVec2f wander;
    } cases[] = {
        {0.0f, zVec2f(0.0f, -1.0f)},                  // facing away: straight away
        {0.5f, zVec2f(0.0f, -1.0f)},                  // within 45 degrees of away
        {1.5707964f, zVec2f(0.7071068f, -0.7071068f)}, // facing right: turned 45 degrees up
        {-1.5707964f, zVec2f(-0.7071068f, -0.7071068f)},
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        world.lookAt(zVec2f());
        cBird* hen = world.hen(zVec2f(), c.angle);
        cVehicleTD* tank = world.addVehicle(1, zVec2f(0.0f, 5.0f));
        auto* controller = controllerOf<cFlightlessBirdController>(*hen);
        AnimalWorld::update(*hen);
        ASSERT_EQ(controller->stateMachine.getCurrentState(), kForage);
        // The tank is placed in the neighbour list by hand and the rest timer set below zero, so
        // this one update ends the rest and picks a walk with the tank 5 units off.
        controller->neighbours.assign(1, zWeakRefT<cVorlashObject>(tank));
        controller->standTimer = -1.0f;
        AnimalWorld::update(*hen);
        EXPECT_NEAR(controller->wander.x, c.wander.x, 1e-4f) << c.angle;
        EXPECT_NEAR(controller->wander.y, c.wander.y, 1e-4f) << c.angle;

        // Resting, the walk is left alone.
        controller->wander = zVec2f();
        controller->standTimer = 1.0f;
        AnimalWorld::update(*hen);
        EXPECT_EQ(controller->wander, zVec2f()) << c.angle;
    }
}

} // namespace
