// Vehicles: the definition keys, the engine sound, the movement step, the
// drive toward a point, ramming, hit sounds, parts and destruction.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Units/vehicles/cVehicleBit.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "support/CapturedStderr.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using unittest::Definitions;
using unittest::EventCounter;
using unittest::HookRecorder;
using unittest::UnitWorld;

// A box hull of the given half size with a rear weak point, and the keys given.
std::string vehicleScene(const std::string& name, const std::string& keys, const std::string& more = "") {
    // Builds one scene's text. The key lines go straight under the scene line, then a "Main" state
    // holding a "Hull" collision zone 1 wide and 2 long (x from -0.5 to 0.5, y from -1 to 1). Any
    // `more` text lands inside "Main" after the zone and before its closing end, so a caller can
    // add elements or close "Main" and open another state.
    return "scene \"" + name + "\"\n" + keys +
           "    state \"Main\"\n"
           "        zone \"Hull\"\n"
           "            template \"Zone - Collision\"\n"
           "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n            point -0.5 1\n"
           "        end\n" +
           more + "    end\nend\n";
}

// Every definition text starts with these three template records, so the templates that the zones
// and part elements name can be resolved.
const std::string kTemplates = "template \"Zone - Collision\"\nend\n"
                               "template \"Fixed Gun\"\nend\n"
                               "template \"Building - Part\"\nend\n";

std::unique_ptr<Definitions> definitionsOf(const std::string& scenes) {
    return std::make_unique<Definitions>(kTemplates + scenes);
}

// The vehicle goes straight into the world's layer, and the returned pointer is used for checks.
// The looping tests call deleteObject and then step, so the layer carries out the removal before
// the next case adds its own vehicle.
cVehicleTD* addVehicle(UnitWorld& world, cGlaScene* scene, const zVec2f& position = zVec2f(), float angle = 0.0f) {
    auto* vehicle = new cVehicleTD(scene, position, angle);
    world.layer.addObject(vehicle);
    return vehicle;
}

// Points the global gPlayerStats at a fresh record with the given difficulty for as long as the
// scope lives. The destructor body runs before the member is freed, so the global is cleared
// before the record goes. Nested scopes do not restore the outer one: the inner destructor leaves
// the global null.
class PlayerStatsScope {
public:
    explicit PlayerStatsScope(int32_t difficulty) : m_stats(new cPlayerStats()) {
        m_stats->difficulty = difficulty;
        gPlayerStats = m_stats.get();
    }
    ~PlayerStatsScope() { gPlayerStats = nullptr; }

private:
    std::unique_ptr<cPlayerStats> m_stats;
};

// The definition keys are not taken as written. For the "Tank" keys, Max Speed 8 gives 4, Max Turn
// Speed 4.5 gives 1.5707964 and Acceleration 5 gives 1.5. Armour becomes both current and maximum
// hit points, and higher difficulty raises it.
TEST(Vehicle, KeysScaleSpeedTurnAccelerationAndArmourByDifficulty) {
    UnitWorld world;
    HookRecorder hooks;
    auto definitions = definitionsOf(vehicleScene("Tank", "    prop float \"Max Speed\" 8\n"
                                                          "    prop float \"Max Turn Speed\" 4.5\n"
                                                          "    prop float \"Acceleration\" 5\n"
                                                          "    prop int \"Armour\" 7\n") +
                                     vehicleScene("Tough", "    prop int \"Armour\" 10\n"));
    const struct {
        const char16_t* scene;
        int32_t difficulty;
        float hitPoints;
    } armours[] = {{u"Tank", 0, 7.0f}, {u"Tank", 1, 9.0f}, {u"Tough", 1, 13.0f}, {u"Tough", 0, 10.0f}};
    for (const auto& c : armours) {
        PlayerStatsScope stats(c.difficulty);
        // The vehicle lives on the stack and never joins a layer, so only values set by the
        // constructor are checked.
        cVehicleTD vehicle(definitions->scene(c.scene), zVec2f(), 0.0f);
        EXPECT_FLOAT_EQ(vehicle.hitPoints, c.hitPoints) << c.difficulty;
        EXPECT_FLOAT_EQ(vehicle.maxHitPoints, c.hitPoints);
    }

    cVehicleTD vehicle(definitions->scene(u"Tank"), zVec2f(3, 4), 0.5f);
    EXPECT_FLOAT_EQ(vehicle.maxSpeed, 4.0f);
    EXPECT_FLOAT_EQ(vehicle.maxTurnSpeed, 1.5707964f);
    EXPECT_FLOAT_EQ(vehicle.acceleration, 1.5f);
    EXPECT_EQ(vehicle.getPosition(), zVec2f(3, 4));
    // The constructor's angle, 0.5, becomes the heading the vehicle steers toward.
    EXPECT_FLOAT_EQ(vehicle.targetAngle, 0.5f);
    EXPECT_EQ(vehicle.collisionKind, 2);
    EXPECT_FLOAT_EQ(vehicle.radius, 1.5f);
    EXPECT_FLOAT_EQ(vehicle.getActivationRadius(), 4.0f);
    EXPECT_EQ(vehicle.getActivationMode(), 1);
    EXPECT_TRUE(vehicle.targetable);
    EXPECT_TRUE(vehicle.isUnit);
    EXPECT_EQ(vehicle.explosionType, 0) << "a missing key reads 0";
    // The dust particle system has room for 64 particles and uses height.
    EXPECT_EQ(vehicle.getDust()->getSystem()->getCapacity(), 64);
    EXPECT_TRUE(vehicle.getDust()->getSystem()->isHeightOn());
    ASSERT_NE(vehicle.renderable, nullptr);
    ASSERT_NE(vehicle.shadow, nullptr);
    EXPECT_EQ(vehicle.shadow->getSortLayer(), 52);
    EXPECT_FLOAT_EQ(vehicle.shadow->getLength(), 0.75f);
    // Four vehicles are built in the loop and one after it, so five controllers are counted.
    EXPECT_EQ(hooks.vehicleControllers, 1 + 4) << "one AI component per vehicle";
}

// The "Mass" enum picks four values at once. Mass 0 gives ram power 0, size class 1 and a body of
// mass 1.5 and inertia 0.75. Mass 1 gives 1, 2, 3 and 1.5. Mass 2 gives 5, 3, 10 and 3. Mass 3
// gives 10, size class 0 and mass and inertia of 400. The body is always dynamic.
TEST(Vehicle, MassGivesRamPowerSizeClassAndTheBody) {
    UnitWorld world;
    HookRecorder hooks;
    const struct {
        int mass;
        float ramPower;
        int32_t sizeClass;
        float bodyMass, inertia;
    } cases[] = {{0, 0, 1, 1.5f, 0.75f}, {1, 1, 2, 3.0f, 1.5f}, {2, 5, 3, 10.0f, 3.0f}, {3, 10, 0, 400.0f, 400.0f}};
    for (const auto& c : cases) {
        auto definitions =
            definitionsOf(vehicleScene("V", "    prop enum \"Mass\" " + std::to_string(c.mass) + "\n"));
        cVehicleTD* vehicle = addVehicle(world, definitions->scene(u"V"));
        EXPECT_FLOAT_EQ(vehicle->ramPower, c.ramPower) << c.mass;
        EXPECT_EQ(vehicle->sizeClass, c.sizeClass) << c.mass;
        ASSERT_NE(vehicle->getBody(), nullptr);
        EXPECT_EQ(vehicle->getBody()->getBodyType(), zRigidBody2::BODY_DYNAMIC);
        EXPECT_FLOAT_EQ(vehicle->getBody()->getMass(), c.bodyMass) << c.mass;
        EXPECT_FLOAT_EQ(vehicle->getBody()->getInertia(), c.inertia) << c.mass;
        vehicle->deleteObject();
        world.step();
    }
}

// Engine type 0 takes from the three general sounds by "EngineSize", clamped to the list: size 1
// gives index 1, size 7 gives the last and size -3 gives the first. Type 1 takes the jeep list and
// type 2 the truck list. Type 5 gets no sound. A name containing "Truck" takes the truck list even
// with type 1.
TEST(Vehicle, EngineSoundByTypeAndSizeWithTheTruckNameWinning) {
    UnitWorld world;
    HookRecorder hooks;
    cLevelResources& resources = world.resources();
    resources.vehicleEngineSounds = world.sounds.list(3);
    resources.jeepEngineSounds = world.sounds.list(2);
    resources.truckEngineSounds = world.sounds.list(1);
    const std::vector<zSound*>& tank = resources.vehicleEngineSounds;
    const struct {
        const char* name;
        int type, size;
        zSound* expected;
    } cases[] = {
        {"Tank", 0, 1, tank[1]},
        {"Tank", 0, 7, tank[2]},
        {"Tank", 0, -3, tank[0]},
        {"Jeep", 1, 2, resources.jeepEngineSounds[0]},
        {"Lorry", 2, 0, resources.truckEngineSounds[0]},
        {"Odd", 5, 0, nullptr},
        {"Truck-01", 1, 0, resources.truckEngineSounds[0]},
    };
    for (const auto& c : cases) {
        auto definitions = definitionsOf(vehicleScene(c.name, "    prop enum \"EngineType\" " +
                                                                  std::to_string(c.type) + "\n    prop int \"EngineSize\" " +
                                                                  std::to_string(c.size) + "\n"));
        // The scene names vary from case to case, so the scene is taken as the last one in the set
        // rather than looked up by name.
        cVehicleTD* vehicle = addVehicle(world, definitions->set->getScenes().back().get());
        EXPECT_EQ(vehicle->engineSound, c.expected) << c.name << " " << c.size;
        // The looping engine source exists only after a step. At rest its base volume is 0, and
        // with no sound there is no source at all.
        world.step();
        EXPECT_EQ(vehicle->engineSource != nullptr, c.expected != nullptr) << c.name;
        if (vehicle->engineSource) {
            EXPECT_EQ(vehicle->engineSource->getSound(), c.expected);
            EXPECT_TRUE(vehicle->engineSource->isLooping());
            EXPECT_FLOAT_EQ(vehicle->engineSource->getBaseVolume(), 0.0f) << "at rest";
        }
        vehicle->deleteObject();
        world.step();
    }
}

// With the 8 key the top speed is 4, so throttle -0.5 settles at speed -2. At angle pi/2 the
// vehicle faces +x, so the body moves toward -x at about 2 units per second.
TEST(Vehicle, ThrottleAndHeadingSettleTheBody) {
    UnitWorld world;
    HookRecorder hooks;
    auto definitions = definitionsOf(vehicleScene("V", "    prop float \"Max Speed\" 8\n"
                                                       "    prop float \"Max Turn Speed\" 4.5\n"));
    // Backwards at half speed along the vehicle's own axis.
    cVehicleTD* reversing = addVehicle(world, definitions->scene(u"V"), zVec2f(), Z_PI / 2);
    reversing->throttle = -0.5f;
    world.step(240);
    const zVec2f velocity = reversing->getBody()->getLinearVelocity();
    EXPECT_NEAR(velocity.x, -2.0f, 0.05f) << "facing +x, backing toward -x";
    EXPECT_NEAR(velocity.y, 0.0f, 0.05f);
    EXPECT_NEAR(reversing->speed, -2.0f, 0.001f);

    // A heading error of 22.5 degrees asks half the top turn rate, 90 degrees all of it.
    EXPECT_FLOAT_EQ(headingErrorShare(Z_PI / 8, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(headingErrorShare(Z_PI / 2, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(headingErrorShare(0.0f, 170.0f * Z_PI / 180.0f), -1.0f);
    cVehicleTD* turning = addVehicle(world, definitions->scene(u"V"), zVec2f(20, 0), 0.0f);
    turning->targetAngle = Z_PI / 8;
    world.step();
    // The 4.5 key gives a top turn rate of pi/2. An error of pi/8 asks half of it, 0.785, and
    // after one step the rate has moved half way there, 0.393.
    EXPECT_FLOAT_EQ(turning->turnRate, 0.5f * 0.5f * turning->maxTurnSpeed) << "half way to half the top rate";
}

// Each pass builds its own world and game-speed scope, so the two runs share nothing. Only the
// scale differs: the spin after one step at half speed is twice the spin at full speed.
TEST(Vehicle, AHalvedGameSpeedDoublesTheAngularImpulse) {
    float spins[2];
    const float scales[2] = {1.0f, 0.5f};
    for (int i = 0; i < 2; ++i) {
        UnitWorld world;
        HookRecorder hooks;
        auto definitions = definitionsOf(vehicleScene("V", "    prop float \"Max Turn Speed\" 4.5\n"));
        unittest::GameSpeedScope speed(scales[i]);
        cVehicleTD* vehicle = addVehicle(world, definitions->scene(u"V"));
        vehicle->targetAngle = 1.0f;
        world.step();
        spins[i] = vehicle->getBody()->getAngularVelocity();
    }
    EXPECT_GT(spins[0], 0.0f);
    EXPECT_NEAR(spins[1], 2.0f * spins[0], 1e-4f);
}

// From the origin, the point (3,0) lies along +x, which gives a target angle of pi/2 and throttle
// 0.75. Driving toward the vehicle's own position leaves throttle and speed at exactly 0 instead
// of turning the zero-length direction into NaN.
TEST(Vehicle, DrivingTowardAPointWithoutATopSpeedStaysFinite) {
    UnitWorld world;
    HookRecorder hooks;
    // A one-sound general list lets the default engine (type 0, size 0) get a source, so the idle
    // volume and pitch can be checked.
    world.resources().vehicleEngineSounds = world.sounds.list(1);
    auto definitions = definitionsOf(vehicleScene("Fast", "    prop float \"Max Speed\" 8\n") + vehicleScene("Still", ""));
    cVehicleTD* fast = addVehicle(world, definitions->scene(u"Fast"));
    fast->driveTowards(zVec2f(3, 0));
    EXPECT_FLOAT_EQ(fast->targetAngle, Z_PI / 2);
    EXPECT_FLOAT_EQ(fast->throttle, 0.75f);
    fast->driveTowards(fast->getPosition());
    EXPECT_EQ(fast->throttle, 0.0f);
    EXPECT_EQ(fast->speed, 0.0f);

    // "Still" has no "Max Speed" key. After 60 steps of driving toward (20,30) its throttle stays
    // 0, its position and angle stay finite, and its engine idles at volume 0 and pitch 0.6.
    cVehicleTD* still = addVehicle(world, definitions->scene(u"Still"), zVec2f(10, 10));
    for (int i = 0; i < 60; ++i) {
        still->driveTowards(zVec2f(20, 30));
        world.step();
    }
    EXPECT_EQ(still->throttle, 0.0f);
    EXPECT_TRUE(std::isfinite(still->getPosition().x) && std::isfinite(still->getPosition().y));
    EXPECT_TRUE(std::isfinite(still->getAngle()));
    ASSERT_NE(still->engineSource, nullptr);
    EXPECT_EQ(still->engineSource->getBaseVolume(), 0.0f) << "an engine without a top speed idles";
    EXPECT_FLOAT_EQ(still->engineSource->getPitch(), 0.6f);
}

// A textured strip 0.4 wide (x ± 0.2) and 2 long. The names "lefttrack" and "righttrack" are the
// ones the vehicle binds to leftTrack and rightTrack.
std::string track(const char* name, float x) {
    const std::string left = std::to_string(x - 0.2f), right = std::to_string(x + 0.2f);
    return std::string("        polyTextured \"") + name + "\"\n            point " + left + " -1\n            point " + right +
           " -1\n            point " + right + " 1\n            point " + left + " 1\n        end\n";
}

TEST(Vehicle, TracksScrollWithTheSpeedAtTheirSides) {
    UnitWorld world;
    HookRecorder hooks;
    auto definitions = definitionsOf(
        vehicleScene("Both", "    prop float \"Max Speed\" 8\n    prop float \"Max Turn Speed\" 4.5\n", track("lefttrack", -0.4f) + track("righttrack", 0.4f)) +
        vehicleScene("Left", "    prop float \"Max Speed\" 8\n", track("lefttrack", -0.4f)));
    cVehicleTD* both = addVehicle(world, definitions->scene(u"Both"));
    cVehicleTD* left = addVehicle(world, definitions->scene(u"Left"), zVec2f(10, 0));
    ASSERT_NE(both->leftTrack, nullptr);
    ASSERT_NE(both->rightTrack, nullptr);
    ASSERT_NE(left->leftTrack, nullptr);
    // A vehicle with only a left track gets a null right track, and the left one still scrolls.
    EXPECT_EQ(left->rightTrack, nullptr);
    both->throttle = left->throttle = 1.0f;
    world.step(30);
    // Forward is local -y: the texture runs back along v by the side's speed / 32 each step.
    EXPECT_GT(both->leftTrack->textureOffsetY, 0.0f);
    EXPECT_NEAR(both->leftTrack->textureOffsetY, both->rightTrack->textureOffsetY, 1e-4f) << "no turn";
    EXPECT_GT(left->leftTrack->textureOffsetY, 0.0f) << "the one track scrolls alone";

    // Turning right, the left track runs faster than the right one.
    both->targetAngle = 1.5f;
    const float leftBefore = both->leftTrack->textureOffsetY, rightBefore = both->rightTrack->textureOffsetY;
    world.step(10);
    EXPECT_GT(both->leftTrack->textureOffsetY - leftBefore, both->rightTrack->textureOffsetY - rightBefore);
}

// A contact of the rammer against the other vehicle with the rammer's velocity along the normal.
void ram(cVehicleTD& rammer, cVehicleTD& other, float closing) {
    // The rammer's velocity (closing, 0) lies along the contact normal, so `closing` is the
    // closing speed the vehicle reads. The contact is built by hand and sent to the rammer
    // directly: the other vehicle stands at (5,0) and the bodies never touch.
    rammer.getBody()->setLinearVelocity(zVec2f(closing, 0.0f));
    zEventContact2 contact;
    contact.obj = &rammer;
    contact.otherObj = &other;
    contact.normal = zVec2f(1.0f, 0.0f);
    contact.point = zVec2f(1.0f, 0.0f);
    contact.state = zEventContact2::STATE_BEGIN;
    rammer.sendEvent(&contact);
}

// A component that copies each cEventTakeDamage its owner receives. Storing copies lets the test
// read them after the event is gone.
class DamageLog : public zComponent2 {
public:
    DamageLog() {
        registerEventHandler(addEventHandler(new zEventHandlerT<DamageLog, cEventTakeDamage>(this, &DamageLog::on)));
    }
    std::vector<cEventTakeDamage> hits;

private:
    void on(cEventTakeDamage* event) { hits.push_back(*event); }
};

TEST(Vehicle, RammingDamagesTheOtherVehicleBySizeClass) {
    UnitWorld world;
    HookRecorder hooks;
    const struct {
        int rammerMass, otherMass;
        float closing;
        float amount; // 0: nothing sent
    } cases[] = {
        {3, 1, 0.5f, 0.0f},          // too slow
        {3, 1, 2.0f, 10 * 0.5f * 0.6666f},
        {2, 2, 2.0f, 5 * 0.5f * 0.3333f},
        {1, 0, 2.0f, 0.5f},
        {1, 3, 2.0f, 0.0f},          // a Mass 3 vehicle takes nothing
        {0, 0, 2.0f, 0.0f},          // no ram power
    };
    for (const auto& c : cases) {
        auto definitions =
            definitionsOf(vehicleScene("A", "    prop enum \"Mass\" " + std::to_string(c.rammerMass) + "\n") +
                          vehicleScene("B", "    prop enum \"Mass\" " + std::to_string(c.otherMass) + "\n"));
        cVehicleTD* rammer = addVehicle(world, definitions->scene(u"A"));
        cVehicleTD* other = addVehicle(world, definitions->scene(u"B"), zVec2f(5, 0));
        auto* log = new DamageLog();
        other->addComponent(log);
        ram(*rammer, *other, c.closing);
        if (c.amount == 0.0f) {
            EXPECT_TRUE(log->hits.empty()) << c.rammerMass << " into " << c.otherMass;
        } else {
            ASSERT_EQ(log->hits.size(), 1u) << c.rammerMass << " into " << c.otherMass;
            EXPECT_NEAR(log->hits[0].amount, c.amount, 1e-4f);
            // A ram hit carries damage kind 4 and flags 2. Its direction is the contact normal and
            // its hit position the contact point.
            EXPECT_EQ(log->hits[0].damageKind, 4);
            EXPECT_EQ(log->hits[0].flags, 2);
            EXPECT_EQ(log->hits[0].direction, zVec2f(1.0f, 0.0f));
            EXPECT_EQ(log->hits[0].hitPosition, zVec2f(1.0f, 0.0f));
        }
        rammer->deleteObject();
        other->deleteObject();
        world.step();
    }
}

// With Armour 1000 the vehicle survives all five hits. Kind 1 at damage 3 plays from the first
// damage list at volume 0.75, kind 3 at 7 from the second and kind 4 at 7.5 from the third, both
// at volume 1. Kind 0 plays a bullet whoosh, and kind 2 plays nothing.
TEST(Vehicle, HitSoundsByKindAndAppliedDamage) {
    UnitWorld world;
    HookRecorder hooks;
    cLevelResources& resources = world.resources();
    resources.bulletWhooshSounds = world.sounds.list(7);
    for (uint32_t weight = 0; weight < 3; ++weight)
        resources.enemyTankDamageSounds[weight] = world.sounds.list(3);
    auto definitions = definitionsOf(vehicleScene("V", "    prop int \"Armour\" 1000\n"));
    cVehicleTD* vehicle = addVehicle(world, definitions->scene(u"V"));
    const struct {
        int32_t kind;
        float damage;
        const std::vector<zSound*>* list; // none: silent
        float volume;
    } cases[] = {
        {1, 3.0f, &resources.enemyTankDamageSounds[0], 0.75f}, {3, 7.0f, &resources.enemyTankDamageSounds[1], 1.0f},
        {4, 7.5f, &resources.enemyTankDamageSounds[2], 1.0f},  {0, 20.0f, &resources.bulletWhooshSounds, 1.0f},
        {2, 20.0f, nullptr, 0.0f},
    };
    for (const auto& c : cases) {
        cEventTakeDamage hit(c.damage, zVec2f(0, 1), zVec2f(), c.kind, 0);
        vehicle->sendEvent(&hit);
        // takePlayed drains what has been recorded, so each case sees only the sounds its own hit
        // started.
        const auto played = world.takePlayed();
        if (!c.list) {
            EXPECT_TRUE(played.empty()) << "kind " << c.kind;
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << "kind " << c.kind << " damage " << c.damage;
        EXPECT_TRUE(unittest::contains(*c.list, played[0].sound)) << "kind " << c.kind << " damage " << c.damage;
        EXPECT_FLOAT_EQ(played[0].volume, c.volume) << "kind " << c.kind << " damage " << c.damage;
        EXPECT_TRUE(played[0].spawned);
        EXPECT_EQ(played[0].priority, 3);
        // Each played hit sound is spawned at priority 3, with a pitch somewhere from 0.9 to 1.1.
        EXPECT_GE(played[0].pitch, 0.9f);
        EXPECT_LE(played[0].pitch, 1.1f);
    }
}

// The part scene: Armour 5, "Direct Hit Only" set, and a 0.6-wide square collision body.
const std::string kPartScene = "scene \"Turret\"\n"
                               "    prop float \"Armour\" 5\n"
                               "    prop bool \"Direct Hit Only\" true\n"
                               "    state \"Default\"\n"
                               "        zone \"Body\"\n"
                               "            template \"Zone - Collision\"\n"
                               "            point -0.3 -0.3\n            point 0.3 -0.3\n            point 0.3 0.3\n"
                               "            point -0.3 0.3\n"
                               "        end\n"
                               "    end\n"
                               "end\n";

// A "Building - Part" object at (x, 0) whose "Scene" prop names "Turret". Each such element
// becomes one child part of the vehicle.
std::string partElement(const std::string& name, float x) {
    return "        gameObj \"" + name + "\"\n            template \"Building - Part\"\n            pos " +
           std::to_string(x) + " 0\n            prop scene \"Scene\" \"Turret\"\n        end\n";
}

TEST(Vehicle, DestroyedOnceWithOneExplosionOneReportAndOneDrop) {
    for (bool wreck : {true, false}) {
        UnitWorld world;
        HookRecorder hooks;
        // The wreck state follows the main one.
        const std::string wreckState = wreck ? "    end\n    state \"Destroyed\"\n" : "";
        auto definitions = definitionsOf(
            kPartScene + vehicleScene("V",
                                      "    prop int \"Armour\" 10\n    prop bool \"DestroyWhenPartsDestroyed\" true\n"
                                      "    prop enum \"Explosion Type\" 3\n    prop enum \"ExplosionSize\" 2\n",
                                      partElement("Left", -0.5f) + partElement("Right", 0.5f) + wreckState));
        cVehicleTD* vehicle = addVehicle(world, definitions->scene(u"V"));
        ASSERT_EQ(vehicle->partCount, 2);
        ASSERT_EQ(vehicle->getChildren().size(), 2u);
        EXPECT_EQ(vehicle->destroyedState != nullptr, wreck);
        auto* reports = new EventCounter<cEventObjectDestroyed>();
        vehicle->addComponent(reports);
        world.step();

        // 50 damage against 10 armour destroys the vehicle in one hit. The hit destroys it once,
        // with one destroyed report, one drop and three explosions: the vehicle's own (size 2,
        // kind 3 from its keys) first, then one per part. Both parts count as destroyed.
        cEventTakeDamage lethal(50.0f, zVec2f(1, 0), zVec2f(), 3, 0);
        vehicle->sendEvent(&lethal);
        EXPECT_TRUE(vehicle->destroyed);
        EXPECT_EQ(reports->heard, 1);
        ASSERT_EQ(hooks.explosions.size(), 3u) << "the vehicle's, then one per part";
        EXPECT_EQ(hooks.explosions[0].source, vehicle);
        EXPECT_EQ(hooks.explosions[0].size, 2);
        EXPECT_EQ(hooks.explosions[0].kind, 3);
        EXPECT_EQ(hooks.drops, std::vector<cVorlashObject*>{vehicle});
        EXPECT_EQ(vehicle->partsDestroyed, 2);
        // With a "Destroyed" state the vehicle stays as a wreck showing that state. Without one it
        // is deleted and is gone from the layer after the next step.
        EXPECT_EQ(vehicle->isDeleted(), !wreck);
        if (wreck) {
            EXPECT_EQ(vehicle->renderable->getState(), vehicle->destroyedState);
        }
        world.step();
        EXPECT_EQ(world.objectsOf<cVehicleTD>().size(), wreck ? 1u : 0u);
    }
}

TEST(Vehicle, LosingEveryPartDestroysItOnlyWithTheFlag) {
    for (bool flag : {true, false}) {
        UnitWorld world;
        HookRecorder hooks;
        auto definitions = definitionsOf(
            kPartScene + vehicleScene("V",
                                      std::string("    prop int \"Armour\" 10\n    prop bool \"DestroyWhenPartsDestroyed\" ") +
                                          (flag ? "true" : "false") + "\n",
                                      partElement("Left", -0.5f) + partElement("Right", 0.5f)));
        cVehicleTD* vehicle = addVehicle(world, definitions->scene(u"V"));
        world.step();
        // The loop runs over a copy of the children, so parts that are destroyed and leave the
        // list do not disturb it. Each shell carries FLAG_DIRECT_HIT because the part scene
        // accepts only direct hits.
        for (zWorld2Obj* part : std::vector<zWorld2Obj*>(vehicle->getChildren())) {
            cEventTakeDamage shell(50.0f, zVec2f(1, 0), zVec2f(), 3, cEventTakeDamage::FLAG_DIRECT_HIT);
            part->sendEvent(&shell);
        }
        // Losing every part destroys the vehicle and drops once only when
        // "DestroyWhenPartsDestroyed" is true. Either way, the hull's 10 hit points stay
        // untouched.
        EXPECT_EQ(vehicle->partsDestroyed, 2);
        EXPECT_EQ(vehicle->destroyed, flag);
        EXPECT_EQ(hooks.drops.size(), flag ? 1u : 0u);
        EXPECT_FLOAT_EQ(vehicle->hitPoints, 10.0f);
    }
}

// A level element using the "Vehicle" template but naming no scene. Construction takes the
// element's name and team 1 and writes exactly one level warning naming the element's path. The
// vehicle is left with no body and no renderable, and it survives 10 steps without being deleted.
TEST(Vehicle, APlacedVehicleWithABrokenSceneIsInert) {
    UnitWorld world;
    HookRecorder hooks;
    auto definitions = definitionsOf("template \"Vehicle\"\nend\n"
                                     "scene \"Level\"\n    state \"Main\"\n"
                                     "        gameObj \"Jeep\"\n            template \"Vehicle\"\n"
                                     "        end\n    end\nend\n");
    cGlaElement* element = definitions->scene(u"Level")->getStates().front()->findOther(u"Jeep");
    ASSERT_NE(element, nullptr);
    cVehicleTD* vehicle = nullptr;
    // Standard error is captured only around the constructor, so the counts cover just the
    // warnings from building the vehicle.
    const std::string shown = testsupport::capturedStderr([&] { vehicle = new cVehicleTD(*element); });
    world.layer.addObject(vehicle);
    EXPECT_EQ(vehicle->getName(), zString(u"Jeep"));
    EXPECT_EQ(vehicle->getTeam(), 1);
    EXPECT_EQ(vehicle->getBody(), nullptr);
    EXPECT_EQ(vehicle->renderable, nullptr);
    EXPECT_EQ(testsupport::occurrences(shown, "Load Level Warning"), 1) << shown;
    EXPECT_EQ(testsupport::occurrences(shown, "Vehicle [Level.Main.Jeep] has invalid scene ref."), 1) << shown;
    world.step(10);
    EXPECT_FALSE(vehicle->isDeleted());
}

} // namespace
