// The demo pack's vehicle definitions build the vehicles they describe.

#include "game/Units/support/PackUnitFixture.h"
#include "game/Units/support/UnitTestSupport.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "Game/Effects/explosions/cExplosionFactory.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "Game/Units/vehicles/cTrain.h"
#include "Game/Units/vehicles/cVehicleBit.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

namespace {

// Checks that vehicle definitions looked up by name through the fixture's definition() turn into
// working units. The panzer, built by createBaddyFromDef, must come with speeds, sounds, tracks,
// wreck states, a tag-3 hull fixture and one welded part. The truck and wagon must pick up their
// engine sound, gun and train class. Each destroyed vehicle must add one explosion of the class
// its definition names. Every test installs its seam hooks before calling wireGameLayers(), then
// builds from definitions, and most hand what they make to the fixture's layer.
class DemoPackVehicles : public unittest::PackUnitFixture {};

TEST_F(DemoPackVehicles, ThePanzerHasEveryPieceOfAVehicle) {
    unittest::HookRecorder hooks;
    std::vector<cGlaElement*> gunsAsked;
    // The hook returns no gun. It only records each gun definition the vehicle asks for and checks
    // that each request is flagged as vehicle-mounted.
    unitTestSeam().createGunForDef = [&](cGlaElement& element, bool vehicleMounted) -> cFixedGun* {
        EXPECT_TRUE(vehicleMounted);
        gunsAsked.push_back(&element);
        return nullptr;
    };
    wireGameLayers();
    cGlaScene* panzer = definition(u"Panzer-01");
    ASSERT_NE(panzer, nullptr);
    // The result is checked to be a cVehicleTD before the static_cast below relies on it.
    cVorlashObject* made = createBaddyFromDef(panzer, zVec2f(2, 3), 0.0f, cVorlashObject::TEAM_ENEMY);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(cVehicleTD::getStaticClass()));
    auto* vehicle = static_cast<cVehicleTD*>(made);
    layer->addObject(vehicle);

    // Created with TEAM_ENEMY, the vehicle must read back team 1.
    EXPECT_EQ(vehicle->getTeam(), 1);
    EXPECT_GT(vehicle->maxSpeed, 0.0f);
    EXPECT_GT(vehicle->maxTurnSpeed, 0.0f);
    EXPECT_GT(vehicle->hitPoints, 0.0f);
    EXPECT_TRUE(vehicle->generateMoveParticles);
    EXPECT_NE(vehicle->engineSound, nullptr);
    EXPECT_NE(vehicle->leftTrack, nullptr);
    EXPECT_NE(vehicle->rightTrack, nullptr);
    EXPECT_NE(vehicle->destroyedState, nullptr);
    EXPECT_NE(vehicle->fragmentsState, nullptr);
    // Exactly one gun request was made. Its "Scene" property is checked for null before it is
    // dereferenced for the "Weapon Type" enum, which must be 1.
    ASSERT_EQ(gunsAsked.size(), 1u);
    ASSERT_NE(gunsAsked[0]->getSceneProp(u"Scene"), nullptr) << "the gun names its definition";
    EXPECT_EQ(gunsAsked[0]->getSceneProp(u"Scene")->getEnumProp(u"Weapon Type"), 1u);

    // A rear weak point among the hull's fixtures.
    bool rearWeakPoint = false;
    // The flag stays true once any fixture carries tag 3, so the fixture order does not matter.
    for (zCollisionFixture2* fixture : vehicle->getBody()->getShapes())
        rearWeakPoint = rearWeakPoint || fixture->tag == 3;
    EXPECT_TRUE(rearWeakPoint);

    // One part that only direct hits harm, welded on, with a wreck of its own.
    ASSERT_EQ(vehicle->partCount, 1);
    // partCount from the definition must match the child list, which holds only the part.
    ASSERT_EQ(vehicle->getChildren().size(), 1u);
    auto* part = static_cast<cVehicleBit*>(vehicle->getChildren()[0]);
    ASSERT_TRUE(part->isKindOf(cVehicleBit::getStaticClass()));
    EXPECT_TRUE(part->directHitOnly);
    EXPECT_FALSE(part->bombOnly);
    EXPECT_GT(part->hitPoints, 0.0f);
    EXPECT_NE(part->destroyedState, nullptr);
    EXPECT_NE(part->getOwnedObject(), nullptr) << "the weld joint";
    // The two damage events differ only in their last two arguments, (1, 0) against (3, 2). The
    // part ignores the first and is destroyed by the second, as its directHitOnly flag expects.
    cEventTakeDamage blast(100.0f, zVec2f(1, 0), zVec2f(), 1, 0);
    part->sendEvent(&blast);
    EXPECT_FALSE(part->partDestroyed) << "an explosion's fall-off does not reach it";
    cEventTakeDamage shell(100.0f, zVec2f(1, 0), zVec2f(), 3, 2);
    part->sendEvent(&shell);
    EXPECT_TRUE(part->partDestroyed);
    // Losing the one part is counted on the vehicle, but the vehicle itself stays alive.
    EXPECT_EQ(vehicle->partsDestroyed, 1);
    EXPECT_FALSE(vehicle->destroyed) << "the tank goes on without its drums";
}

TEST_F(DemoPackVehicles, TheTruckTakesTheTruckEngineAndTheWagonIsATrainCar) {
    unittest::HookRecorder hooks;
    wireGameLayers();
    cGlaScene* truck = definition(u"Truck-01");
    ASSERT_NE(truck, nullptr);
    // EngineType 1 is what leads the truck to the level's first truck engine sound, checked below.
    EXPECT_EQ(truck->getEnumProp(u"EngineType"), 1u) << "a jeep's engine by type";
    // In the layer, which owns the truck and its machine gun.
    auto* truckVehicle = new cVehicleTD(truck, zVec2f(), 0.0f);
    layer->addObject(truckVehicle);
    // Asserted first so that indexing element 0 is defined.
    ASSERT_FALSE(level->truckEngineSounds.empty());
    EXPECT_EQ(truckVehicle->engineSound, level->truckEngineSounds[0]);
    ASSERT_NE(truckVehicle->getGun(), nullptr);
    EXPECT_TRUE(truckVehicle->getGun()->isKindOf(cGunMiniGun::getStaticClass())) << "the truck mounts a machine gun";

    cGlaScene* wagon = definition(u"Wagon-01");
    ASSERT_NE(wagon, nullptr);
    ASSERT_NE(wagon->findProp(u"Behaviour"), nullptr);
    // The wagon's "Behaviour" property makes createBaddyFromDef yield a cTrain, and the hook
    // recorder must see exactly one train controller. The car is never added to the layer, so the
    // test deletes it itself.
    cVorlashObject* car = createBaddyFromDef(wagon, zVec2f(), 0.0f, cVorlashObject::TEAM_ENEMY);
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isKindOf(cTrain::getStaticClass()));
    EXPECT_EQ(hooks.trainControllers, 1);
    delete car;
}

// Destroyed, each vehicle of the pack goes up in the explosion its
// definition names, as the explosion factory numbers the kinds: the panzer
// and the player's tank as vehicles, the wagon with its ordnance.
TEST_F(DemoPackVehicles, DestroyedVehiclesGoUpInTheirOwnKindOfExplosion) {
    unittest::HookRecorder hooks;
    // With the explosion hook cleared, each explosion is expected to show up as an object in the
    // layer, where the class count below can see it.
    unitTestSeam().createExplosion = nullptr;
    wireGameLayers();
    const struct {
        const char16_t* definition;
        const zClass* explosion;
    } cases[] = {
        {u"Panzer-01", cExplosionVehicle::getStaticClass()},
        {u"Sherman", cExplosionVehicle::getStaticClass()},
        {u"Wagon-01", cExplosionOrdnance::getStaticClass()},
    };
    // Objects of the expected class are counted before each destroy, so explosions left by earlier
    // cases do not affect the plus-one check.
    for (const auto& c : cases) {
        SCOPED_TRACE(toNarrow(c.definition));
        cGlaScene* scene = definition(c.definition);
        ASSERT_NE(scene, nullptr);
        cVorlashObject* made = createBaddyFromDef(scene, zVec2f(), 0.0f, cVorlashObject::TEAM_ENEMY);
        ASSERT_NE(made, nullptr);
        layer->addObject(made);
        std::vector<zWorld2Obj*> before;
        layer->getObjectsOfClass(c.explosion, before);
        // The destroy event is sent at the vehicle's own position, with a rightward direction and
        // the explosion kind.
        cEventDestroy destroy(zVec2f(1, 0), made->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
        made->sendEvent(&destroy);
        std::vector<zWorld2Obj*> after;
        layer->getObjectsOfClass(c.explosion, after);
        EXPECT_EQ(after.size(), before.size() + 1);
    }

    // The level set's patrol jeep names its explosion too.
    std::unique_ptr<cGlaSet> levels(loadGlaSet(u"res/levels/levels.cgla"));
    ASSERT_NE(levels, nullptr);
    cGlaScene* jeep = levels->findScene(u"Jeep-Patrol");
    ASSERT_NE(jeep, nullptr);
    ASSERT_NE(jeep->findProp(u"Explosion Type"), nullptr);
    // The level jeep's "Explosion Type" must use the same numbering as the factory, matching
    // EXPLOSION_VEHICLE.
    EXPECT_EQ(jeep->getEnumProp(u"Explosion Type"), (uint32_t)EXPLOSION_VEHICLE);
}

} // namespace
