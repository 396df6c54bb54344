// The plane: its flight (the speed its push settles to, the turn held at
// the maximum rate), its body and keys, its weapons from the markers of
// "Flying" and the creation errors, firing in turn, blast-proof damage and
// the wreck, the shadow's place, the engine loop by name and the inert plane
// of a definition without "Flying".

#include "game/Units/support/PlaneTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Effects/projectiles/cPlaneBomb.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/pickups/cSupplyDrop.h"
#include "Game/Units/planes/cPlaneWeapons.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "gla/zGlaAnimRenderable.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"
#include "world2D/zCollisionFixture2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace unittest;

// Casts to T whatever findComponent returns for T's static class, so callers must check for null.
template <typename T>
T* componentOf(zWorld2Obj& object) {
    return static_cast<T*>(object.findComponent(T::getStaticClass()));
}

// The cases trace the rule. A maxSpeed of 3 or 15 settles at a sixth of it, 0.5 and 2.5. A
// maxSpeed of 120 would give 20 but settles at 10 and stays within SPEED_CAP.
TEST(Plane, SpeedSettlesAtThePushOverOneTenthAndIsHeldAtTheCap) {
    const struct {
        float maxSpeed;
        float settled;
    } cases[] = {{3.0f, 0.5f}, {15.0f, 2.5f}, {120.0f, 10.0f}};
    for (const auto& c : cases) {
        UnitWorld world;
        PlaneKeys keys;
        keys.maxSpeed = c.maxSpeed;
        auto definitions = planeDefinitions(planeScene("Flyer", keys, gunAt(0, -1)));
        const float heading = 0.6f;
        cPlane* plane = addPlane(world, definitions->scene(u"Flyer"), zVec2f(), heading);
        // The course matches the heading the plane was made with, so it flies straight, and 120
        // steps leave time for the speed to settle.
        plane->setCourse(heading);
        world.step(120);
        EXPECT_NEAR(plane->speed, c.settled, 1e-4f) << c.maxSpeed;
        EXPECT_LE(plane->speed, cPlane::SPEED_CAP);
        const zVec2f velocity = plane->getBody()->getLinearVelocity();
        ASSERT_GT(velocity.length(), 0.0f) << c.maxSpeed;
        // The nose is local (0, -1) turned by the plane's angle. A dot product above 0.999 keeps
        // the velocity within about 2.6 degrees of it.
        EXPECT_GT(velocity.normalised().dot(turnedBy(zVec2f(0, -1), plane->getAngle())), 0.999f)
            << "flies along its nose";
    }
}

// The degrees key is wrapped into one turn before becoming a rate: 90 and 450 both give Z_PI / 2,
// -90 gives 1.5 * Z_PI, and 30 gives Z_PI / 6. Course Z_PI from heading 0 asks for a half turn.
TEST(Plane, TheCommandedTurnNeverPassesTheTurnRateEvenTowardAHeadingBehind) {
    const struct {
        float degrees;
        float rate;
    } cases[] = {{90.0f, Z_PI / 2.0f}, {450.0f, Z_PI / 2.0f}, {-90.0f, 1.5f * Z_PI}, {30.0f, Z_PI / 6.0f}};
    for (const auto& c : cases) {
        UnitWorld world;
        PlaneKeys keys;
        keys.attackTurnDegrees = c.degrees;
        auto definitions = planeDefinitions(planeScene("Turner", keys, gunAt(0, -1)));
        cPlane* plane = addPlane(world, definitions->scene(u"Turner"));
        EXPECT_NEAR(plane->attackTurnRate, c.rate, 1e-4f) << c.degrees;
        EXPECT_EQ(plane->maxTurnRate, plane->attackTurnRate) << "the attack rate to begin with";
        plane->setCourse(Z_PI);
        // The largest absolute angular speed over 90 steps must not pass maxTurnRate. Only rates
        // below 2 must also reach it, so the 1.5 * Z_PI case is checked against the cap alone.
        float fastest = 0.0f;
        for (int i = 0; i < 90; ++i) {
            world.step();
            fastest = std::max(fastest, std::fabs(plane->angularSpeed));
        }
        EXPECT_LE(fastest, plane->maxTurnRate + 1e-5f) << c.degrees;
        if (c.rate < 2.0f) {
            EXPECT_NEAR(fastest, plane->maxTurnRate, 1e-4f) << "turns at the limit " << c.degrees;
        }
    }
}

// Both turning radii come out at half their keys (8 to 4, 12 to 6). The patrol degrees become
// radians (45 to Z_PI / 4), and armour sets both hit-point values. Mass 3, inertia 1.5 and radius
// 1 do not come from these keys.
TEST(Plane, BodyKeysAndLeadTimeFromTheDefinition) {
    UnitWorld world;
    PlaneKeys keys;
    keys.attackTurningRadius = 8.0f;
    keys.patrolTurningRadius = 12.0f;
    keys.patrolTurnDegrees = 45.0f;
    keys.armour = 25;
    auto definitions = planeDefinitions(planeScene("Keys", keys, gunAt(0, -1)));
    // Five planes of one definition must each get a leadTime between 4 and 6. The other values are
    // checked on the first plane only.
    for (int i = 0; i < 5; ++i) {
        cPlane* plane = addPlane(world, definitions->scene(u"Keys"));
        EXPECT_GE(plane->leadTime, 4.0f);
        EXPECT_LE(plane->leadTime, 6.0f);
        if (i > 0)
            continue;
        EXPECT_FLOAT_EQ(plane->attackTurningRadius, 4.0f);
        EXPECT_FLOAT_EQ(plane->patrolTurningRadius, 6.0f);
        EXPECT_NEAR(plane->patrolTurnRate, Z_PI / 4.0f, 1e-5f);
        EXPECT_FLOAT_EQ(plane->hitPoints, 25.0f);
        EXPECT_FLOAT_EQ(plane->maxHitPoints, 25.0f);
        EXPECT_FLOAT_EQ(plane->radius, 1.0f);
        EXPECT_EQ(plane->heightLayer, cVorlashObject::HEIGHT_AIR);
        EXPECT_EQ(plane->collisionKind, COLLISION_KIND_AIR);
        const zRigidBody2* body = plane->getBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getBodyType(), zRigidBody2::BODY_DYNAMIC);
        EXPECT_FLOAT_EQ(body->getMass(), 3.0f);
        EXPECT_FLOAT_EQ(body->getInertia(), 1.5f);
        ASSERT_FALSE(body->getShapes().empty());
        EXPECT_EQ(body->getShapes().front()->getGroup(), GROUP_AIR_OTHER) << "an enemy in the air";
        ASSERT_NE(plane->renderable, nullptr);
        EXPECT_EQ(plane->renderable->getState(), plane->flyingState);
    }
}

// Six markers, two of them bad: kind 5 is unknown, and an ItemDrop marker given the gun kind is
// refused. The four that work become weapons in marker order: the plain gun, the gun marked as a
// game object, the bombs on a Muzzle marker, and the supply bay. Every marker's place is kept even
// when its weapon fails.
TEST(Plane, WeaponsComeFromTheMarkersOfFlyingAndUnknownKindsAreReportedAndSkipped) {
    UnitWorld world;
    const std::string markers = gunAt(0.5f, -1.0f) + planeMarker("Gun - Muzzle", 5, 0, 0) +
                                planeMarker("Gun - Muzzle", kPlaneGun, -0.5f, -1.0f, "gameObj") +
                                planeMarker("Gun - Muzzle", kPlaneBombs, 0, 0.25f) +
                                planeMarker("Gun - ItemDrop", kPlaneGun, 0, 0.5f) + bayOf(kPlaneSupply, 0, 0.75f);
    auto definitions = planeDefinitions(planeScene("Armed", PlaneKeys(), markers));
    cPlane* plane = nullptr;
    // Stderr is captured only while the plane is made, so the counts cover creation messages
    // alone.
    const std::string out = testsupport::capturedStderr([&] { plane = addPlane(world, definitions->scene(u"Armed")); });
    EXPECT_EQ(testsupport::occurrences(out, "Plane Creation Error"), 2) << out;
    EXPECT_EQ(testsupport::occurrences(out, "Unable to create weapon of type [5] for Plane."), 1) << out;
    EXPECT_EQ(testsupport::occurrences(out, "Unable to create weapon of type [2] for Plane."), 1)
        << "item drops take bombs and cargo only\n"
        << out;
    ASSERT_EQ(plane->weapons.size(), 4u);
    EXPECT_TRUE(plane->weapons[0]->isKindOf(cWeaponPlaneMinigun::getStaticClass()));
    EXPECT_TRUE(plane->weapons[1]->isKindOf(cWeaponPlaneMinigun::getStaticClass())) << "game objects count too";
    EXPECT_TRUE(plane->weapons[2]->isKindOf(cWeaponPlaneItems::getStaticClass()));
    EXPECT_TRUE(plane->weapons[3]->isKindOf(cWeaponPlaneItems::getStaticClass()));
    EXPECT_EQ(static_cast<cWeaponPlaneItems*>(plane->weapons[3])->itemKind, kPlaneSupply);
    EXPECT_EQ(plane->weapons[0]->getOffset(), zVec2f(0.5f, -1.0f));
    EXPECT_EQ(plane->weapons[1]->getOffset(), zVec2f(-0.5f, -1.0f));
    EXPECT_EQ(plane->markerPoints.size(), 6u) << "every marker's place is kept";
    EXPECT_TRUE(plane->hasBombs);
    EXPECT_TRUE(plane->hasCargo);
    for (const cWeapon* weapon : plane->weapons)
        EXPECT_EQ(weapon->getWorldObj(), plane);
}

// The false flag leaves Flying out of Parked. That logs missing animations and gives a plane with
// no renderable, body or weapons; it cannot fire, and a 100-point bullet hit plus three steps
// neither delete nor move it.
TEST(Plane, WithoutFlyingItIsInertAndWithoutMarkersItSaysSo) {
    UnitWorld world;
    auto definitions = planeDefinitions(planeScene("Parked", PlaneKeys(), gunAt(0, 0), false) +
                                        planeScene("Bare", PlaneKeys(), ""));
    testsupport::LogCapture log;
    cPlane* inert = addPlane(world, definitions->scene(u"Parked"));
    EXPECT_EQ(log.countStartingWith("Missing animations for Plane in scene: Parked"), 1);
    EXPECT_EQ(inert->renderable, nullptr);
    EXPECT_EQ(inert->getBody(), nullptr);
    EXPECT_TRUE(inert->weapons.empty());
    EXPECT_FALSE(inert->canFire());
    EXPECT_EQ(inert->fireWeapon(zVec2f(), zVec2f()), nullptr);
    cEventTakeDamage hit(100.0f, zVec2f(1, 0), zVec2f(), cEventTakeDamage::KIND_BULLET, 0);
    inert->sendEvent(&hit);
    world.step(3);
    EXPECT_FALSE(inert->isDeleted()) << "no handlers: it neither flies nor breaks";
    EXPECT_EQ(inert->getPosition(), zVec2f());

    // A null scene logs the same line with nothing after the prefix, so the shorter prefix matches
    // twice: once for Parked and once here.
    cPlane* none = addPlane(world, nullptr);
    EXPECT_EQ(log.countStartingWith("Missing animations for Plane in scene: "), 2);
    EXPECT_EQ(none->getBody(), nullptr);

    cPlane* bare = nullptr;
    // A scene without markers is reported on stderr but still gets a body, only no weapons.
    const std::string out = testsupport::capturedStderr([&] { bare = addPlane(world, definitions->scene(u"Bare")); });
    EXPECT_EQ(testsupport::occurrences(out, "Plane object [Bare] has no muzzle or bomb markers."), 1) << out;
    EXPECT_TRUE(bare->weapons.empty());
    EXPECT_NE(bare->getBody(), nullptr) << "still a plane, only unarmed";
}

// With armour 10, the 100-point explosion changes nothing, the 4-point bullet leaves 6, and the
// 6-point shell takes it to 0. The plane is gone after the next step, and one vehicle explosion
// stands within 0.5 of where it was hit.
TEST(Plane, BlastLeavesItAndHitsBreakItIntoAVehicleExplosion) {
    UnitWorld world;
    PlaneKeys keys;
    keys.armour = 10;
    auto definitions = planeDefinitions(planeScene("Target", keys, gunAt(0, -1)));
    cPlane* plane = addPlane(world, definitions->scene(u"Target"), zVec2f(4, 5));
    zWeakRefT<cPlane> held(plane);
    cEventTakeDamage blast(100.0f, zVec2f(1, 0), zVec2f(4, 5), cEventTakeDamage::KIND_EXPLOSION, 0);
    plane->sendEvent(&blast);
    EXPECT_FLOAT_EQ(plane->hitPoints, 10.0f);
    cEventTakeDamage bullet(4.0f, zVec2f(1, 0), zVec2f(4, 5), cEventTakeDamage::KIND_BULLET, 0);
    plane->sendEvent(&bullet);
    EXPECT_FLOAT_EQ(plane->hitPoints, 6.0f);
    const zVec2f at = plane->getPosition();
    cEventTakeDamage shell(6.0f, zVec2f(1, 0), at, cEventTakeDamage::KIND_SHELL_IMPACT, 0);
    plane->sendEvent(&shell);
    world.step();
    EXPECT_EQ(held.get(), nullptr) << "deleted";
    const std::vector<cExplosionVehicle*> wrecks = world.objectsOf<cExplosionVehicle>();
    ASSERT_EQ(wrecks.size(), 1u);
    EXPECT_NEAR((wrecks[0]->getPosition() - at).length(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(wrecks[0]->getVisualSize(), cExplosionVehicle::VISUAL_SCALE * 4.0f);
    EXPECT_FALSE(wrecks[0]->isCritical());
}

// Two bomb bays sit at x = -1 and x = +1 on a plane at (10, 10). releaseCargo makes bomb bays drop
// at once, so fireWeapon does not wait for a point.
TEST(Plane, WeaponsFireInTurnEachWaitingForTheOneBeforeToCoolDown) {
    UnitWorld world;
    DropRecorder drops;
    auto definitions = planeDefinitions(
        planeScene("Bomber", PlaneKeys(), bayOf(kPlaneBombs, -1, 0, 0.5f, 9) + bayOf(kPlaneBombs, 1, 0, 0.5f, 9)));
    cPlane* plane = addPlane(world, definitions->scene(u"Bomber"), zVec2f(10, 10));
    plane->releaseCargo();
    EXPECT_TRUE(plane->canFire());
    std::vector<float> sides;
    for (int round = 0; round < 4; ++round) {
        cVorlashObject* item = plane->fireWeapon(zVec2f(), zVec2f());
        ASSERT_NE(item, nullptr) << round;
        // The item's x minus the plane's 10 shows which bay dropped it: -1 or +1, since the
        // heading is 0.
        sides.push_back(item->getPosition().x - 10.0f);
        // A second call in the same step gives nothing, because the next bay waits for the one
        // that just fired to cool. The 31 steps between rounds give it time.
        EXPECT_EQ(plane->fireWeapon(zVec2f(), zVec2f()), nullptr) << "the bay that just fired is cooling " << round;
        world.step(31);
    }
    const float expected[] = {-1.0f, 1.0f, -1.0f, 1.0f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(sides[i], expected[i], 1e-3f) << "the bays take turns " << i;
    EXPECT_EQ(drops.drops.size(), 4u);

    // One more shot after the fourth round; right after it, canFire is false.
    plane->fireWeapon(zVec2f(), zVec2f());
    EXPECT_FALSE(plane->canFire()) << "the first bay cooling";
}

// setCommandoType reaches both bays; the loop starts at 1 because weapons[0] is the gun. After
// releaseCargo only the bomber's bay has forceDrop set, while the commando bays keep waiting for
// their point.
TEST(Plane, CommandoTypeReachesEveryBayAndOnlyBombersReleaseAtOnce) {
    UnitWorld world;
    auto definitions = planeDefinitions(
        planeScene("Troops", PlaneKeys(), gunAt(0, -1) + bayOf(kPlaneCommandos, 0, 0) + bayOf(kPlaneCommandos, 0, 1)) +
        planeScene("Bombs", PlaneKeys(), gunAt(0, -1) + bayOf(kPlaneBombs, 0, 0)));
    cPlane* troops = addPlane(world, definitions->scene(u"Troops"));
    troops->setCommandoType(6);
    troops->releaseCargo();
    for (size_t i = 1; i < troops->weapons.size(); ++i) {
        auto* bay = static_cast<cWeaponPlaneItems*>(troops->weapons[i]);
        EXPECT_EQ(bay->commandoType, 6);
        EXPECT_FALSE(bay->forceDrop) << "cargo waits for its point";
    }
    cPlane* bomber = addPlane(world, definitions->scene(u"Bombs"));
    bomber->releaseCargo();
    EXPECT_TRUE(static_cast<cWeaponPlaneItems*>(bomber->weapons[1])->forceDrop);
}

// forceDrop is set by hand so both bays fire at once without releaseCargo. The bomb is a
// cPlaneBomb owned by the plane and on its side, and the canister is a cSupplyDrop. Exactly one
// cPlaneBomb is in the world, so the canister is not one.
TEST(Plane, BaysDropRealBombsAndCanistersAndTheGunsLeadByThePlanesTime) {
    UnitWorld world;
    auto definitions = planeDefinitions(planeScene(
        "Mixed", PlaneKeys(), gunAt(0, -1) + bayOf(kPlaneBombs, -1, 0, 0.1f, 3) + bayOf(kPlaneSupply, 1, 0, 0.1f, 3)));
    cPlane* plane = addPlane(world, definitions->scene(u"Mixed"), zVec2f(), 0.0f, cVorlashObject::TEAM_PLAYER);
    world.step();
    EXPECT_FLOAT_EQ(static_cast<cWeaponPlaneMinigun*>(plane->weapons[0])->leadTime, plane->leadTime);
    auto* bombs = static_cast<cWeaponPlaneItems*>(plane->weapons[1]);
    auto* cargo = static_cast<cWeaponPlaneItems*>(plane->weapons[2]);
    bombs->forceDrop = true;
    cargo->forceDrop = true;
    cVorlashObject* bomb = bombs->fire(zVec2f(), zVec2f());
    cVorlashObject* canister = cargo->fire(zVec2f(), zVec2f());
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(canister, nullptr);
    EXPECT_TRUE(bomb->isKindOf(cPlaneBomb::getStaticClass()));
    EXPECT_EQ(bomb->owner.get(), plane);
    EXPECT_EQ(bomb->getTeam(), cVorlashObject::TEAM_PLAYER);
    ASSERT_TRUE(canister->isKindOf(cSupplyDrop::getStaticClass()));
    EXPECT_EQ(world.objectsOf<cPlaneBomb>().size(), 1u);
}

// A maxSpeed of 0 keeps each plane at (3, 4). For every angle the shadow's offset, turned into
// world space, lands at (+7, +7) from the plane, so its local offset must change with the heading.
TEST(Plane, TheShadowFallsSevenRightAndSevenDownOnScreenWhateverTheHeading) {
    UnitWorld world;
    PlaneKeys still;
    still.maxSpeed = 0.0f;
    auto definitions = planeDefinitions(planeScene("Shade", still, gunAt(0, -1)));
    for (float angle : {0.0f, 1.0f, 2.5f, -2.0f}) {
        cPlane* plane = addPlane(world, definitions->scene(u"Shade"), zVec2f(3, 4), angle);
        EXPECT_EQ(plane->desiredHeading, angle) << "holds the heading it was made with";
        world.step(5);
        ASSERT_NE(plane->shadow, nullptr);
        const zVec2f shadow = plane->localToWorld(plane->shadow->getOffset());
        EXPECT_NEAR(shadow.x - plane->getPosition().x, 7.0f, 1e-3f) << angle;
        EXPECT_NEAR(shadow.y - plane->getPosition().y, 7.0f, 1e-3f) << angle;
        EXPECT_EQ(plane->shadow->getSortLayer(), cPlane::SHADOW_SORT_LAYER);
        EXPECT_EQ(plane->shadow->getScale(), zVec2f(0.5f, 0.5f));
        EXPECT_EQ(plane->shadow->getColour(), zRGBA(0, 0, 0, 64));
    }
}

// Three engine sounds are loaded, and the scene name picks one; two of the four names share loop
// 1. The engine is a looping zSoundSource component found on the plane.
TEST(Plane, TheEngineLoopIsChosenByTheDefinitionsName) {
    UnitWorld world;
    SoundBank bank;
    world.resources().planeEngineSounds = bank.list(3);
    const struct {
        const char* name;
        size_t loop;
    } cases[] = {{"Spitfire", 0}, {"Lancaster", 2}, {"Dakota", 1}, {"Stuka", 1}};
    std::string scenes;
    for (const auto& c : cases)
        scenes += planeScene(c.name, PlaneKeys(), gunAt(0, -1));
    auto definitions = planeDefinitions(scenes);
    for (const auto& c : cases) {
        // zString turns the narrow name into the form the definitions use to look scenes up.
        cPlane* plane = addPlane(world, definitions->scene(zString(c.name).c_str()));
        auto* engine = componentOf<zSoundSource>(*plane);
        ASSERT_NE(engine, nullptr) << c.name;
        EXPECT_EQ(engine->getSound(), world.resources().planeEngineSounds[c.loop]) << c.name;
        EXPECT_TRUE(engine->isLooping());
    }
}

} // namespace
