// Animals and birds as objects: squashed by vehicles of the other side,
// bleeding when hurt, calling now and then, moving and turning as their
// controller tells them, swapping their pictures and shapes when they flee,
// and (birds) climbing, landing and cruising.

#include "game/Units/support/AnimalTestSupport.h"

#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "support/LogCapture.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using animaltest::AnimalWorld;
using mapobjecttest::contactFrom;
using unittest::contains;

// Tests animals and birds on an AnimalWorld, which offers a layer, the shared resources such as
// the sheep and chicken calls, a recorder of played sounds and a list of leftover objects such as
// decals and blood squirts. Most cases build a fresh world, then either send events straight to
// the animal with sendEvent or run it with AnimalWorld::update or world.step, and read its public
// fields and the recorder afterwards. world.takePlayed() hands back what was played and empties
// the record, so it is called before the act under test to drop sounds from setup. kDegree is one
// degree in radians.
constexpr float kDegree = 0.017453293f;

// The angle between two vectors, in radians.
float angleBetween(const zVec2f& a, const zVec2f& b) {
    // Clamping the cosine to [-1, 1] keeps acos from giving NaN when rounding pushes the ratio of
    // two parallel vectors just past 1.
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, a.dot(b) / (a.length() * b.length()))));
}

// Checks what a squash leaves: the call pitched up, the decal, one to three squirts, the animal gone.
void expectSquashed(AnimalWorld& world, const zWeakRefT<cAnimal>& animal, const std::vector<zSound*>& calls,
                    const zVec2f& at) {
    // The weak reference empties only once the object is really destroyed; right after a squash
    // the animal may still exist with its deleted flag set, so either state counts as gone.
    EXPECT_TRUE(!animal || animal->isDeleted());
    std::vector<unittest::SoundRecorder::Played> played = world.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].spawned) << "a sound of its own, outliving the animal";
    EXPECT_TRUE(contains(calls, played[0].sound));
    EXPECT_EQ(played[0].priority, 0);
    EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    // A squash call's pitch is the ordinary random 0.9 to 1.1 times 1.5, so it must lie between
    // 1.35 and 1.65, with a little slack for float rounding.
    EXPECT_GE(played[0].pitch, 0.9f * 1.5f - 1e-5f);
    EXPECT_LE(played[0].pitch, 1.1f * 1.5f + 1e-5f);
    std::vector<cSquished*> decals = world.remains<cSquished>();
    ASSERT_EQ(decals.size(), 1u);
    // The decal lies where the animal stood, not where the contact or hit came from.
    EXPECT_EQ(decals[0]->getWorldObj()->getPosition(), at);
    const size_t squirts = world.remains<cBloodSquirt>().size();
    EXPECT_GE(squirts, 1u);
    EXPECT_LE(squirts, 3u);
}

// Each row changes one condition from the squashing one: a team 0 vehicle in a BEGIN or PERSIST
// contact squashes, while an END contact, a team 1 vehicle or a non-vehicle object leaves the
// sheep alone.
TEST(Animal, ASheepIsSquashedOnlyByAVehicleOfTheOtherSideTouchingIt) {
    const struct {
        const char* what;
        int32_t team;
        bool vehicle;
        int32_t state;
        bool squashed;
    } cases[] = {
        {"the player's tank begins a contact", 0, true, zEventContact2::STATE_BEGIN, true},
        {"the player's tank stays in contact", 0, true, zEventContact2::STATE_PERSIST, true},
        {"the player's tank ends a contact", 0, true, zEventContact2::STATE_END, false},
        {"an enemy vehicle", 1, true, zEventContact2::STATE_BEGIN, false},
        {"an object of the player's side that is no vehicle", 0, false, zEventContact2::STATE_BEGIN, false},
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        cAnimal* sheep = world.sheep(zVec2f(2, 3), false);
        zWeakRefT<cAnimal> alive(sheep);
        cVehicleTD* vehicle = world.addVehicle(1, zVec2f(30, 30));
        vehicle->setTeam(c.team);
        zEventContact2 contact = contactFrom(*vehicle, *sheep, 1.0f, c.state);
        // For the non-vehicle row the contact keeps the vehicle's body but points otherObj at a
        // plain object of the same team, so only the object's type differs.
        cVorlashObject other;
        other.setTeam(c.team);
        if (!c.vehicle)
            contact.otherObj = &other;
        world.takePlayed();
        sheep->sendEvent(&contact);
        if (!c.squashed) {
            EXPECT_FALSE(sheep->isDeleted()) << c.what;
            EXPECT_TRUE(world.takePlayed().empty()) << c.what;
            EXPECT_TRUE(world.remains<cSquished>().empty()) << c.what;
            continue;
        }
        expectSquashed(world, alive, world.resources().sheepSounds, zVec2f(2, 3));
        // A second contact in the same step leaves nothing more.
        sheep->sendEvent(&contact);
        EXPECT_EQ(world.remains<cSquished>().size(), 1u) << c.what;
        EXPECT_TRUE(world.takePlayed().empty()) << c.what;
        // The removal takes effect on the next step, after which the weak reference is empty.
        world.step();
        EXPECT_FALSE(alive) << c.what;
    }
}

TEST(Animal, ThePlayersTankDrivingIntoABirdSquashesItWithAChickenCall) {
    AnimalWorld world;
    cBird* bird = world.add<cBird>(u"Bird", zVec2f(0, 0), nullptr, cAnimal::KIND_FLYING_BIRD);
    zWeakRefT<cAnimal> alive(bird);
    cVehicleTD* tank = world.addVehicle(1, zVec2f(-3, 0));
    tank->setTeam(cVorlashObject::TEAM_PLAYER);
    world.takePlayed();
    // 120 steps at the default step are the two seconds of the message below; the velocity is set
    // again before each step so damping and the contact do not slow the tank before it covers the
    // 3 units to the bird.
    for (int i = 0; i < 120 && alive && !alive->isDeleted(); ++i) {
        tank->getBody()->setLinearVelocity(zVec2f(4.0f, 0.0f));
        world.step();
    }
    ASSERT_TRUE(!alive || alive->isDeleted()) << "run over within two seconds";
    std::vector<unittest::SoundRecorder::Played> played = world.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(contains(world.resources().chickenSounds, played[0].sound)) << "a random chicken call";
    EXPECT_EQ(world.remains<cSquished>().size(), 1u);
}

// Expected squirts: a bullet throws blood along its direction (1, 0) at speed 8 whatever the hit
// point; a blast at (2, 4) with the sheep at (2, 3) throws it along (0, -1) at 0.8; a blast on the
// sheep's own spot has no direction, and the row expects (0, 0.8).
TEST(Animal, AHitBleedsAlongABulletOrAwayFromTheBlast) {
    const struct {
        const char* what;
        int32_t kind;
        zVec2f direction;
        zVec2f hitPoint;
        zVec2f squirt;
    } cases[] = {
        {"a bullet throws blood along the shot", cEventTakeDamage::KIND_BULLET, zVec2f(1, 0), zVec2f(9, 9),
         zVec2f(8, 0)},
        {"a blast throws it away from the hit point", cEventTakeDamage::KIND_EXPLOSION, zVec2f(1, 0), zVec2f(2, 4),
         zVec2f(0, -0.8f)},
        {"a blast on the spot throws it down the screen", cEventTakeDamage::KIND_EXPLOSION, zVec2f(1, 0),
         zVec2f(2, 3), zVec2f(0, 0.8f)},
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        cAnimal* sheep = world.sheep(zVec2f(2, 3), false);
        // A sheep starts with one hit point here, so 0.25 of damage leaves 0.75 and the 1.0 hit
        // further down takes all of it.
        cEventTakeDamage hit(0.25f, c.direction, c.hitPoint, c.kind, 0);
        sheep->sendEvent(&hit);
        EXPECT_FLOAT_EQ(sheep->hitPoints, 0.75f) << c.what;
        std::vector<cBloodSquirt*> squirts = world.remains<cBloodSquirt>();
        ASSERT_EQ(squirts.size(), 1u) << c.what;
        EXPECT_EQ(squirts[0]->getWorldObj()->getPosition(), zVec2f(2, 3));
        // The squirt may have slowed by one update since.
        EXPECT_LE(squirts[0]->velocity.length(), c.squirt.length() * 1.0001f) << c.what;
        EXPECT_GE(squirts[0]->velocity.length(), c.squirt.length() * 0.9f) << c.what;
        // The check allows up to 20 degrees between the squirt's actual and expected directions.
        EXPECT_LE(angleBetween(squirts[0]->velocity, c.squirt), 20.0f * kDegree + 1e-4f) << c.what;
        EXPECT_FALSE(sheep->isDeleted());
    }

    // The last hit point gone: squashed as by a tank.
    AnimalWorld world;
    cAnimal* sheep = world.sheep(zVec2f(2, 3), false);
    zWeakRefT<cAnimal> alive(sheep);
    world.takePlayed();
    cEventTakeDamage fatal(1.0f, zVec2f(1, 0), zVec2f(2, 3), cEventTakeDamage::KIND_EXPLOSION, 0);
    sheep->sendEvent(&fatal);
    EXPECT_EQ(world.remains<cSquished>().size(), 1u);
    EXPECT_TRUE(sheep->isDeleted());
}

// A flying bird is tested as fleeing and a hen as calm, so both timer ranges are covered for both
// kinds of call.
TEST(Animal, CallsEverySixToNineSecondsCalmAndEveryTwoToThreeFleeing) {
    const struct {
        const char* what;
        int32_t kind;
        bool fleeing;
        float low, high;
    } cases[] = {
        {"a calm sheep", cAnimal::KIND_SHEEP, false, 6.0f, 9.0f},
        {"a fleeing sheep", cAnimal::KIND_SHEEP, true, 2.0f, 3.0f},
        {"a calm hen", cAnimal::KIND_FLIGHTLESS_BIRD, false, 6.0f, 9.0f},
        {"a flying bird", cAnimal::KIND_FLYING_BIRD, true, 2.0f, 3.0f},
    };
    for (const auto& c : cases) {
        AnimalWorld world;
        cAnimal* animal = world.add<cAnimal>(u"Sheep", zVec2f(), nullptr, c.kind);
        // A new animal's timer is in the calm range whatever its kind, before setFleeing changes
        // anything.
        EXPECT_GE(animal->callTimer, 6.0f);
        EXPECT_LE(animal->callTimer, 9.0f);
        animal->setFleeing(c.fleeing);
        // A timer just above zero runs out within one update of the default step, so the next
        // active update must call.
        animal->callTimer = 0.01f;
        world.takePlayed();
        AnimalWorld::update(*animal);
        EXPECT_TRUE(world.takePlayed().empty()) << c.what << ": asleep it keeps quiet";
        // While inactive the timer is not counted down either.
        EXPECT_FLOAT_EQ(animal->callTimer, 0.01f);

        animal->active = true;
        AnimalWorld::update(*animal);
        std::vector<unittest::SoundRecorder::Played> played = world.takePlayed();
        ASSERT_EQ(played.size(), 1u) << c.what;
        // An ordinary call is not spawned as a sound of its own, unlike the squash call.
        EXPECT_FALSE(played[0].spawned);
        const std::vector<zSound*>& calls =
            c.kind == cAnimal::KIND_SHEEP ? world.resources().sheepSounds : world.resources().chickenSounds;
        EXPECT_TRUE(contains(calls, played[0].sound)) << c.what;
        EXPECT_EQ(played[0].priority, 0);
        EXPECT_GE(played[0].pitch, 0.9f);
        EXPECT_LE(played[0].pitch, 1.1f);
        // The new interval is drawn from the calm or the fleeing range according to the state set
        // above.
        EXPECT_GE(animal->callTimer, c.low) << c.what;
        EXPECT_LE(animal->callTimer, c.high) << c.what;
    }
}

TEST(Animal, MovesByImpulsesUnderItsDampingAndTurnsTowardItsHeading) {
    AnimalWorld world;
    cAnimal* sheep = world.sheep(zVec2f(), false);
    sheep->desiredVelocity = zVec2f(1.0f, 0.0f);
    // With active false an animal ignores its desired velocity entirely.
    world.step(60);
    EXPECT_EQ(sheep->getPosition(), zVec2f()) << "asleep it stays put";

    sheep->active = true;
    world.step(120);
    // Each update adds the desired velocity and the physics step's damping
    // divides by 1 + 10 dt: the speed settles at desired / (10 dt) = 6 units a
    // second after the damping, 7 with the update's impulse added.
    EXPECT_NEAR(sheep->getBody()->getLinearVelocity().x, 7.0f, 0.05f);
    EXPECT_NEAR(sheep->getBody()->getLinearVelocity().y, 0.0f, 1e-3f);

    sheep->desiredVelocity = zVec2f();
    sheep->steering = true;
    sheep->desiredHeading = 0.5f;
    sheep->setAngle(6.0f);
    AnimalWorld::update(*sheep);
    // The shorter way round: 0.5 - 6 wrapped is 0.783.
    EXPECT_NEAR(sheep->getBody()->getAngularVelocity(), (0.5f - 6.0f + 6.2831853f) * 5.0f, 1e-3f);
    const zVec2f shadow = sheep->getShadow()->getOffset();
    zVec2f expected(0.15f, 0.15f);
    // Rotating by minus the body's angle undoes the body's own turn, so in world terms the shadow
    // still sits at (0.15, 0.15).
    expected.rotate(-6.0f);
    EXPECT_NEAR(shadow.x, expected.x, 1e-5f) << "under the sun's corner whatever the animal's heading";
    EXPECT_NEAR(shadow.y, expected.y, 1e-5f);
}

TEST(Animal, FleeingSwapsBothPicturesAndRebuildsTheShapes) {
    AnimalWorld world;
    cAnimal* sheep = world.sheep(zVec2f(), false);
    cGlaScene* definition = world.scene(u"Sheep");
    // Fleeing twice checks that repeating a state keeps the shape; going back to idle must then
    // change it again.
    const struct {
        bool fleeing;
        const char16_t* state;
        float halfWidth;
    } steps[] = {
        {true, u"Fleeing", animaltest::kFleeingHalfWidth},
        {true, u"Fleeing", animaltest::kFleeingHalfWidth},
        {false, u"Idle", animaltest::kIdleHalfWidth},
    };
    for (const auto& s : steps) {
        const zCollisionFixture2* before = sheep->getBody()->getShapes().front();
        // Worked out before setFleeing, which updates fleeing itself.
        const bool change = s.fleeing != sheep->fleeing;
        sheep->setFleeing(s.fleeing);
        EXPECT_EQ(sheep->fleeing, s.fleeing);
        EXPECT_EQ(sheep->getRenderable()->getState(), definition->findState(s.state));
        EXPECT_EQ(sheep->getShadow()->getState(), definition->findState(s.state));
        // The shadow stays black at alpha 64 in both states.
        EXPECT_EQ(sheep->getShadow()->getColour(), zRGBA(0, 0, 0, 64));
        const std::vector<zCollisionFixture2*>& shapes = sheep->getBody()->getShapes();
        ASSERT_EQ(shapes.size(), 1u);
        if (!change) {
            EXPECT_EQ(shapes.front(), before) << "kept without a change";
        }
        // Bounds are recomputed so maxX reflects the shape now on the body.
        sheep->getBody()->updateBounds();
        EXPECT_NEAR(sheep->getBody()->getLocalBounds().maxX, s.halfWidth, 1e-4f);
    }
}

TEST(Animal, ADefinitionWithoutBothStatesMakesAnInertAnimal) {
    AnimalWorld world;
    testsupport::LogCapture log;
    // The "NoFleeing" definition lacks one of the two states an animal needs.
    cAnimal* sheep = world.add<cAnimal>(u"NoFleeing", zVec2f(1, 1), new cGrazingAnimalController());
    cBird* bird = world.add<cBird>(u"NoFleeing", zVec2f(2, 2), new cFlyingBirdController());
    // With no definition at all the logged name is empty.
    auto* lost = new cAnimal(nullptr);
    world.layer.addObject(lost);
    // One line for each "NoFleeing" animal, sheep and bird alike.
    EXPECT_EQ(log.countStartingWith("Animal [NoFleeing] needs the states"), 2);
    EXPECT_EQ(log.countStartingWith("Animal [] needs the states"), 1);
    world.lookAt(zVec2f(1, 1));
    for (cAnimal* animal : {sheep, static_cast<cAnimal*>(bird), lost}) {
        EXPECT_TRUE(animal->isInert());
        EXPECT_EQ(animal->getBody(), nullptr);
        EXPECT_TRUE(animal->getRenderables().empty());
        animal->setFleeing(true);
        EXPECT_FALSE(animal->fleeing);
    }
    // Lift would raise a working bird; an inert one has no handlers, so its height stays at zero.
    bird->lift = 100.0f;
    world.step(40);
    EXPECT_EQ(bird->height, 0.0f) << "no handlers of its own";
    EXPECT_FALSE(sheep->isDeleted());
}

TEST(Bird, TakesDamageOnlyOnTheGround) {
    const struct {
        float height;
        float hitPoints;
        size_t squirts;
    } cases[] = {{0.0f, 0.5f, 1u}, {0.75f, 1.0f, 0u}};
    for (const auto& c : cases) {
        AnimalWorld world;
        cBird* bird = world.add<cBird>(u"Bird", zVec2f(), nullptr, cAnimal::KIND_FLYING_BIRD);
        bird->height = c.height;
        cEventTakeDamage hit(0.5f, zVec2f(1, 0), zVec2f(), cEventTakeDamage::KIND_BULLET, 0);
        bird->sendEvent(&hit);
        EXPECT_FLOAT_EQ(bird->hitPoints, c.hitPoints) << c.height;
        EXPECT_EQ(world.remains<cBloodSquirt>().size(), c.squirts) << c.height;
    }
}

TEST(Bird, LiftTakesItUpInItsFleeingPicturesAndItLandsInItsIdleOnes) {
    AnimalWorld world;
    cBird* bird = world.add<cBird>(u"Bird", zVec2f(), nullptr, cAnimal::KIND_FLYING_BIRD);
    const float mass = bird->getBody()->getMass();
    bird->active = true;
    // A push of 20 units a second squared against gravity for a tenth of a second.
    float peak = 0.0f;
    for (int i = 0; i < 6; ++i) {
        // Lift is scaled by the mass so it works as an acceleration of 20 whatever the bird
        // weighs; the update spends it and resets it to zero.
        bird->lift = 20.0f * mass;
        AnimalWorld::update(*bird);
        EXPECT_EQ(bird->lift, 0.0f) << "spent in the update";
        EXPECT_TRUE(bird->fleeing) << "took off";
        // The picture grows by half its size for each unit of height.
        EXPECT_NEAR(bird->getRenderable()->getScale().x, 1.0f + 0.5f * bird->height, 1e-5f);
        zVec2f drift(0.7f, 0.7f);
        // The shadow drifts 0.7 units sideways per unit of height; only x is checked.
        EXPECT_NEAR(bird->getShadow()->getOffset().x, drift.x * bird->height, 1e-5f);
        peak = bird->height;
    }
    EXPECT_GT(peak, 0.0f);
    int updates = 0;
    // The 600-update cap stops the loop if the bird never comes down.
    while (!bird->isOnGround() && updates < 600) {
        AnimalWorld::update(*bird);
        ++updates;
    }
    EXPECT_TRUE(bird->isOnGround());
    EXPECT_FALSE(bird->fleeing) << "landed";
    EXPECT_EQ(bird->verticalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(bird->getRenderable()->getScale().x, 1.0f);
    EXPECT_FALSE(bird->cruising);
}

// Starting at 2.6 puts the bird above the height where cruising begins, as the name and the
// assertion below require.
TEST(Bird, AboveCruisingHeightItKeepsItsSizeNeverLandsAndGoesOnceMarked) {
    AnimalWorld world;
    cBird* bird = world.add<cBird>(u"Bird", zVec2f(), nullptr, cAnimal::KIND_FLYING_BIRD);
    zWeakRefT<cBird> alive(bird);
    bird->active = true;
    bird->height = 2.6f;
    AnimalWorld::update(*bird);
    ASSERT_TRUE(bird->cruising);
    const float height = bird->height;
    const float scale = bird->getRenderable()->getScale().x;
    for (int i = 0; i < 300; ++i)
        AnimalWorld::update(*bird);
    // Exact equality: while cruising neither height nor scale changes at all.
    EXPECT_EQ(bird->height, height);
    EXPECT_EQ(bird->getRenderable()->getScale().x, scale);
    // The flag is set by hand, and the next step removes even a cruising bird.
    bird->deleteFlag = true;
    world.step();
    EXPECT_FALSE(alive) << "a cruising bird marked for deletion goes too";
}

} // namespace
