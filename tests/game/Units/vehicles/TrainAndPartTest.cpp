// Train cars on their rails and the parts of vehicles: the damage filter,
// destruction once, and the wreck that points where the gun pointed.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Units/cMoverController.h"
#include "Game/Units/vehicles/cTrain.h"
#include "Game/Units/vehicles/cVehicleBit.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using unittest::Definitions;
using unittest::HookRecorder;
using unittest::UnitWorld;

// Checks cTrain and cVehicleBit against scenes parsed from the text below: a Wagon car with a
// collision hull and a Mass, a Placed scene with a Behaviour, and a Level whose two train elements
// test placement from a level and a car that names no scene. Each test builds its own UnitWorld,
// HookRecorder and Definitions, so the hook counts it reads come from the objects that test makes.
// The train tests go from construction and body setup to rail-target movement and its hand-over to
// a mover. The part tests send damage and destroy events and read hit points, reports, explosions
// and the wreck state.
const std::string kTrainAndPartSource = "template \"Zone - Collision\"\nend\n"
                            "template \"Train\"\nend\n"
                            "scene \"Wagon\"\n"
                            "    prop enum \"Mass\" 0\n"
                            "    state \"Main\"\n"
                            "        zone \"Hull\"\n"
                            "            template \"Zone - Collision\"\n"
                            "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n"
                            "            point -0.5 1\n"
                            "        end\n"
                            "    end\n"
                            "end\n"
                            "scene \"Placed\"\n    prop enum \"Behaviour\" 2\n    state \"Main\"\n    end\nend\n"
                            "scene \"Level\"\n    state \"Main\"\n"
                            "        gameObj \"Car1\"\n            template \"Train\"\n            pos 4 5\n"
                            "            rotation -90\n            prop scene \"Scene\" \"Placed\"\n        end\n"
                            "        gameObj \"Car2\"\n            template \"Train\"\n        end\n"
                            "    end\nend\n";

// A car built straight from the Wagon scene: Mass 0 is expected to give ramPower 10 and sizeClass
// 0, and its body is kinematic with zero linear and angular damping. Building it counts one train
// controller and no vehicle controller. zDynamicCast accepts it both as cTrain and as its base
// cVehicleTD, and gives null for a plain zWorld2Obj and for null.
TEST(Train, RamsHardCannotBeRammedAndIsKinematicWithoutDamping) {
    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions(kTrainAndPartSource);
    auto* car = new cTrain(definitions.scene(u"Wagon"), zVec2f(1, 2), 0.0f);
    world.layer.addObject(car);
    EXPECT_TRUE(car->isTrain);
    EXPECT_FLOAT_EQ(car->ramPower, 10.0f) << "whatever Mass 0 said";
    EXPECT_EQ(car->sizeClass, 0);
    ASSERT_NE(car->getBody(), nullptr);
    EXPECT_EQ(car->getBody()->getBodyType(), zRigidBody2::BODY_KINEMATIC);
    EXPECT_EQ(car->getBody()->getLinearDamping(), 0.0f);
    EXPECT_EQ(car->getBody()->getAngularDamping(), 0.0f);
    EXPECT_EQ(hooks.trainControllers, 1);
    EXPECT_EQ(hooks.vehicleControllers, 0);
    EXPECT_EQ(zDynamicCast<cTrain>(car), car);
    EXPECT_EQ(zDynamicCast<cVehicleTD>(car), car);
    zWorld2Obj plain;
    EXPECT_EQ(zDynamicCast<cTrain>(&plain), nullptr);
    EXPECT_EQ(zDynamicCast<cTrain>(nullptr), nullptr);

    // Placed cars: the element's name, placement and "Behaviour"; a missing scene stays silent and inert.
    cGlaSceneState* level = definitions.scene(u"Level")->getStates().front().get();
    // The element's rotation of -90 is expected to read back as an angle of π/2, and Behaviour 2
    // comes from the Placed scene that the element names.
    cTrain placed(*level->findOther(u"Car1"));
    EXPECT_EQ(placed.getName(), zString(u"Car1"));
    EXPECT_EQ(placed.getPosition(), zVec2f(4, 5));
    EXPECT_FLOAT_EQ(placed.getAngle(), Z_PI / 2);
    EXPECT_EQ(placed.behaviour, 2);
    // Car2 has no body yet keeps ramPower 10, and the controller count of 2 covers only the Wagon
    // car and Car1.
    cTrain lost(*level->findOther(u"Car2"));
    EXPECT_EQ(lost.getBody(), nullptr);
    EXPECT_FLOAT_EQ(lost.ramPower, 10.0f);
    EXPECT_EQ(hooks.trainControllers, 2) << "none for the car without a scene";
}

// Each case runs at its own game speed scale. A rail offset of (1, 0) and a turn of π/2 are
// covered in a thirtieth of a second, so the linear velocity is offset × 30 × scale: (30, 0) at 1
// and (15, 0) at 0.5. The angular velocity is π/2 × 30 × scale.
TEST(Train, TheRailOffsetIsReachedInAThirtiethOfASecondUntilAMoverTakesOver) {
    const struct {
        float scale;
        zVec2f velocity;
    } scales[] = {{1.0f, zVec2f(30, 0)}, {0.5f, zVec2f(15, 0)}};
    for (const auto& c : scales) {
        UnitWorld world;
        HookRecorder hooks;
        unittest::GameSpeedScope speed(c.scale);
        Definitions definitions(kTrainAndPartSource);
        auto* car = new cTrain(definitions.scene(u"Wagon"), zVec2f(0, 0), 0.0f);
        world.layer.addObject(car);
        car->setRailTarget(zVec2f(1, 0), Z_PI / 2);
        car->updateMovement();
        EXPECT_EQ(car->getBody()->getLinearVelocity(), c.velocity) << c.scale;
        EXPECT_FLOAT_EQ(car->getBody()->getAngularVelocity(), Z_PI / 2 * 30.0f * c.scale);

        car->stopOnRails();
        EXPECT_EQ(car->getBody()->getLinearVelocity(), zVec2f());
        EXPECT_EQ(car->getBody()->getAngularVelocity(), 0.0f);
        EXPECT_EQ(car->railOffset, zVec2f());

        // Once a cMoverController is attached, railMovement is off and updateMovement leaves the
        // velocity at zero even after a new rail target, so the rail target no longer drives the
        // body.
        car->addComponent(new cMoverController());
        EXPECT_FALSE(car->railMovement);
        car->setRailTarget(zVec2f(5, 0), 0.0f);
        car->updateMovement();
        EXPECT_EQ(car->getBody()->getLinearVelocity(), zVec2f()) << "the mover moves it now";
    }
}

// There are four part scenes. Direct has Armour 5, Direct Hit Only, a body zone and a Destroyed
// state. Bomb has Armour 5, Bomb Only, ExplosionSize 3 and Explosion 4, with no Destroyed state.
// Plain has only Armour 5, and Bare has no Armour, no keys and no Default state.
const std::string kPartSource = "template \"Zone - Collision\"\nend\n"
                                "scene \"Direct\"\n"
                                "    prop float \"Armour\" 5\n    prop bool \"Direct Hit Only\" true\n"
                                "    state \"Default\"\n"
                                "        zone \"Body\"\n            template \"Zone - Collision\"\n"
                                "            point -0.3 -0.3\n            point 0.3 -0.3\n            point 0.3 0.3\n"
                                "            point -0.3 0.3\n        end\n"
                                "    end\n"
                                "    state \"Destroyed\"\n    end\n"
                                "end\n"
                                "scene \"Bomb\"\n"
                                "    prop float \"Armour\" 5\n    prop bool \"Bomb Only\" true\n"
                                "    prop enum \"ExplosionSize\" 3\n    prop enum \"Explosion\" 4\n"
                                "    state \"Default\"\n    end\n"
                                "end\n"
                                "scene \"Plain\"\n    prop float \"Armour\" 5\n    state \"Default\"\n    end\nend\n"
                                "scene \"Bare\"\n    state \"Other\"\n    end\nend\n";

// Each part takes one point of damage under the case's flags, and the hit points left show whether
// the filter let it through. Direct keeps 5 under flags 0 and 16 but drops to 4 under 2 and 6.
// Bomb ignores 2 but takes 4, Plain takes a hit with flags 0, and Bare ends at 0.
TEST(VehiclePart, TheFilterLetsThroughOnlyTheHitsItsKeysAsk) {
    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions(kPartSource);
    const struct {
        const char16_t* scene;
        int32_t flags;
        float left;
    } cases[] = {
        {u"Direct", 0, 5.0f}, {u"Direct", 16, 5.0f}, {u"Direct", 2, 4.0f}, {u"Direct", 6, 4.0f},
        {u"Bomb", 2, 5.0f},   {u"Bomb", 4, 4.0f},    {u"Plain", 0, 4.0f},  {u"Bare", 6, 0.0f},
    };
    for (const auto& c : cases) {
        cVehicleBit part(zVec2f(), nullptr, 0.0f, definitions.scene(c.scene), 0.0f, false);
        cEventTakeDamage hit(1.0f, zVec2f(1, 0), zVec2f(), 1, c.flags);
        part.sendEvent(&hit);
        EXPECT_FLOAT_EQ(part.hitPoints, c.left) << toNarrow(zString(c.scene)) << " flags " << c.flags;
    }
    // Bare has no Default state, so it gets no body. Its filter comes out as directHitOnly false
    // and bombOnly true, though its scene sets neither key.
    cVehicleBit bare(zVec2f(), nullptr, 0.0f, definitions.scene(u"Bare"), 0.0f, false);
    EXPECT_EQ(bare.getBody(), nullptr) << "no Default state: no body, no look";
    EXPECT_FALSE(bare.directHitOnly);
    EXPECT_TRUE(bare.bombOnly);
}

TEST(VehiclePart, IsDestroyedOnceAndReportsToItsVehicle) {
    UnitWorld world;
    HookRecorder hooks;
    Definitions definitions(kPartSource);
    auto* carrier = new cVorlashObject();
    auto* reports = new unittest::EventCounter<cEventBuildingBitDestroyed>();
    carrier->addComponent(reports);
    carrier->setPosition(zVec2f(10, 0));
    carrier->setAngle(Z_PI / 2);

    // Placement worked through: the local (0, -1) turned by the carrier's π/2 becomes (1, 0), and
    // adding the carrier's (10, 0) gives (11, 0). The angle adds the part's 0.25 to the carrier's
    // π/2.
    auto* wrecked = new cVehicleBit(zVec2f(0, -1), carrier, 0.25f, definitions.scene(u"Direct"), 0.0f, false);
    EXPECT_NEAR(wrecked->getPosition().x, 11.0f, 1e-5f) << "the owner's transform of the local position";
    EXPECT_NEAR(wrecked->getPosition().y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(wrecked->getAngle(), Z_PI / 2 + 0.25f);
    EXPECT_EQ(wrecked->getTeam(), 1);
    carrier->addChild(wrecked, true);
    auto* gone = new cVehicleBit(zVec2f(), carrier, 0.0f, definitions.scene(u"Bomb"), 0.0f, false);
    carrier->addChild(gone, true);
    world.layer.addObject(carrier);
    world.step();

    // The Direct part is destroyed twice and the Bomb part once, yet only two reports and two
    // explosions follow, so a repeated destroy does nothing. The first explosion falls back to
    // size 1 because the scene has no ExplosionSize, and it is critical. The second takes size 3
    // and kind 4 from its scene. Only the part with a Destroyed state is kept, showing that state.
    cEventDestroy destroy(zVec2f(1, 0), zVec2f(), 1, true);
    wrecked->sendEvent(&destroy);
    wrecked->sendEvent(&destroy);
    gone->sendEvent(&destroy);
    EXPECT_EQ(reports->heard, 2) << "one report per part";
    ASSERT_EQ(hooks.explosions.size(), 2u);
    EXPECT_EQ(hooks.explosions[0].size, 1) << "no ExplosionSize: 1";
    EXPECT_TRUE(hooks.explosions[0].critical);
    EXPECT_EQ(hooks.explosions[1].size, 3);
    EXPECT_EQ(hooks.explosions[1].kind, 4);
    EXPECT_FALSE(wrecked->isDeleted()) << "a Destroyed state stays as a wreck";
    EXPECT_EQ(wrecked->renderable->getState(), wrecked->destroyedState);
    EXPECT_TRUE(gone->isDeleted());
}

} // namespace
