// Soldiers: construction from a definition and its errors, the weapons by
// type and difficulty, the animation rules of walking and shooting, the
// body's steering, crushing by vehicles, hits and death.

#include "game/Units/support/SoldierTestSupport.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cBloodEffects.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Units/guns/cWeaponFlameThrower.h"
#include "Game/Units/soldiers/cSoldierWeapons.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace unittest;

// Returns the name of the renderable's current scene state, or "none" when the soldier has no
// renderable or the renderable has no state. This lets tests compare animations as plain strings,
// including the inert soldier of the error test, who has no renderable at all.
std::string stateName(const cSoldier& soldier) {
    const cGlaSceneState* state = soldier.renderable ? soldier.renderable->getState() : nullptr;
    return state ? toNarrow(state->getName()) : std::string("none");
}

// Builds a type 1 rifleman at (3,4) facing 0.5 with two muzzle markers and checks what
// construction sets up. It expects one weapon per muzzle, each weapon's offset equal to its
// muzzle, and exactly one controller created through the hooks.
TEST(Soldier, ConstructionBuildsBodyLookShadowWeaponsAndController) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(
        soldierScene("Two Guns", 1, kRifle, "", muzzleAt(-0.25f, -0.5f) + muzzleAt(0.25f, -0.5f)));
    cSoldier* soldier = addSoldier(world, definitions->scene(u"Two Guns"), zVec2f(3, 4), 0.5f);

    EXPECT_FLOAT_EQ(soldier->getActivationRadius(), 4.0f);
    EXPECT_EQ(soldier->getActivationMode(), 1);
    EXPECT_TRUE(soldier->targetable);
    EXPECT_TRUE(soldier->isUnit);
    EXPECT_FLOAT_EQ(soldier->radius, 1.0f);
    EXPECT_FLOAT_EQ(soldier->facing, 0.5f);
    EXPECT_FLOAT_EQ(soldier->moveSpeed, 0.5f);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 3.0f);
    EXPECT_FLOAT_EQ(soldier->maxHitPoints, 3.0f);
    EXPECT_EQ(soldier->type, 1);
    EXPECT_EQ(soldier->collisionKind, 2);
    // Pickups dropped by this soldier are expected not to allow special drops.
    EXPECT_FALSE(soldier->pickupDrop.allowSpecialDrops);

    ASSERT_NE(soldier->renderable, nullptr);
    EXPECT_EQ(soldier->renderable->getSortLayer(), 43);
    EXPECT_FLOAT_EQ(soldier->renderable->flashScale, 4.0f);
    EXPECT_EQ(stateName(*soldier), "Idle");
    ASSERT_NE(soldier->getBody(), nullptr);
    EXPECT_EQ(soldier->getBody()->getBodyType(), zRigidBody2::BODY_DYNAMIC);
    EXPECT_FLOAT_EQ(soldier->getBody()->getLinearDamping(), 10.0f);
    EXPECT_FALSE(soldier->getBody()->getShapes().empty());
    ASSERT_NE(soldier->shadow, nullptr);
    EXPECT_EQ(soldier->shadow->getSortLayer(), 52);
    EXPECT_EQ(soldier->shadow->getColour(), zRGBA(0, 0, 0, 64));

    // Two muzzle markers in the scene give two weapons. Index 1 of both vectors holds the second
    // marker's (0.25, -0.5).
    ASSERT_EQ(soldier->weapons.size(), 2u);
    ASSERT_EQ(soldier->muzzles.size(), 2u);
    EXPECT_EQ(soldier->muzzles[1], zVec2f(0.25f, -0.5f));
    EXPECT_EQ(soldier->weapons[0]->getOffset(), zVec2f(-0.25f, -0.5f));
    EXPECT_EQ(soldier->weapons[1]->getOffset(), zVec2f(0.25f, -0.5f));
    EXPECT_TRUE(soldier->weapons[0]->isKindOf(cWeaponRifle::getStaticClass()));
    EXPECT_EQ(soldier->weapons[0]->burstSize, 14) << "type 1 values";
    EXPECT_EQ(hooks.soldierControllers, 1);
}

// Each weapon value in the definition maps to one weapon class. Grenade and dynamite both build a
// cWeaponThrown and differ only in itemKind, 3 or 4; the other values leave item at 0, meaning no
// itemKind check.
TEST(Soldier, WeaponValueChoosesTheWeaponKind) {
    UnitWorld world;
    SoldierHooks hooks;
    const struct {
        int weapon;
        zClass* kind;
        int32_t item;
    } cases[] = {{kGrenade, cWeaponThrown::getStaticClass(), 3},
                 {kDynamite, cWeaponThrown::getStaticClass(), 4},
                 {kRifle, cWeaponRifle::getStaticClass(), 0},
                 {kBazooka, cWeaponBazooka::getStaticClass(), 0},
                 {kFlamethrower, cWeaponFlameThrower::getStaticClass(), 0}};
    for (const auto& c : cases) {
        auto definitions = soldierDefinitions(soldierScene("S", 0, c.weapon));
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
        ASSERT_EQ(soldier->weapons.size(), 1u) << c.weapon;
        EXPECT_TRUE(soldier->weapons[0]->isKindOf(c.kind)) << c.weapon;
        // item is nonzero only for the thrown cases, so the static_cast is made only where the
        // kind check above expects cWeaponThrown.
        if (c.item) {
            EXPECT_EQ(static_cast<cWeaponThrown*>(soldier->weapons[0])->itemKind, c.item);
        }
        // The step after deleteObject lets the world process the removal before the next case
        // builds its own soldier.
        soldier->deleteObject();
        world.step();
    }
}

// Three faulty definitions: a scene with no muzzle markers, a weapon value 7 that matches no
// weapon kind, and a scene lacking a Running state. The first two report to stderr and still give
// a rendered but unarmed soldier. The third logs missing animations and leaves him without
// renderable, body, weapons or controller.
TEST(Soldier, DefinitionErrorsAreReportedAndLeaveHimWithoutWeaponsOrInert) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("No Muzzle", 0, kRifle, "", "") +
                                          soldierScene("Odd Weapon", 0, 7) +
                                          "scene \"No Running\"\n    template \"Soldier - Def\"\n" +
                                          soldierState("Idle", 1) + soldierState("Walking", 1) +
                                          soldierState("Shooting", 1, muzzleAt(0, 0)) + "end\n");

    cSoldier* bare = nullptr;
    // Stderr is captured only around this construction, so the counts of exactly one message
    // belong to this soldier alone.
    std::string out = testsupport::capturedStderr([&] { bare = addSoldier(world, definitions->scene(u"No Muzzle")); });
    EXPECT_EQ(testsupport::occurrences(out, "Soldier Creation Error"), 1) << out;
    EXPECT_EQ(testsupport::occurrences(out, "Soldier object  [No Muzzle] has no muzzle markers."), 1) << out;
    EXPECT_TRUE(bare->weapons.empty());
    // With an empty weapon list the soldier reports no weapon as ready.
    EXPECT_FALSE(bare->isWeaponReady());
    EXPECT_NE(bare->renderable, nullptr) << "still a soldier, only unarmed";

    cSoldier* odd = nullptr;
    out = testsupport::capturedStderr([&] { odd = addSoldier(world, definitions->scene(u"Odd Weapon")); });
    EXPECT_EQ(testsupport::occurrences(out, "Unable to create weapon of type [7] for soldier."), 1) << out;
    EXPECT_TRUE(odd->weapons.empty());
    // The muzzle marker is still recorded even though no weapon was made for it, so muzzles and
    // weapons can differ in size.
    EXPECT_EQ(odd->muzzles.size(), 1u);

    // The missing-animation message is checked through the log capture started here, not through
    // stderr like the two errors above.
    testsupport::LogCapture log;
    cSoldier* inert = addSoldier(world, definitions->scene(u"No Running"));
    EXPECT_EQ(log.countStartingWith("Missing animations for soldier in scene: No Running"), 1);
    EXPECT_EQ(inert->renderable, nullptr);
    EXPECT_EQ(inert->getBody(), nullptr);
    EXPECT_TRUE(inert->weapons.empty());
    // The two controllers come from the No Muzzle and Odd Weapon soldiers.
    EXPECT_EQ(hooks.soldierControllers, 2) << "none for the inert soldier";
    world.step();
    EXPECT_EQ(inert->getPosition(), zVec2f()) << "no handlers: nothing moves him";
}

// In each of the four cases the weapon level equals type plus difficulty: type 1 at difficulty 1
// gives 2, type 1 at difficulty 0 gives 1, type 0 at difficulty 1 gives 1, and type 0 at
// difficulty 0 gives 0.
TEST(Soldier, WeaponLevelByTypeAndDifficulty) {
    UnitWorld world;
    SoldierHooks hooks;
    const struct {
        int type;
        int32_t difficulty;
        int32_t level;
    } cases[] = {{1, 1, 2}, {1, 0, 1}, {0, 1, 1}, {0, 0, 0}};
    for (const auto& c : cases) {
        // The difficulty scope is in place before the soldier is built, since the level is checked
        // right after construction and the scope ends with the iteration.
        DifficultyScope difficulty(c.difficulty);
        auto definitions = soldierDefinitions(soldierScene("S", c.type, kBazooka));
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
        ASSERT_EQ(soldier->weapons.size(), 1u);
        EXPECT_EQ(soldier->weapons[0]->level, c.level) << "type " << c.type << " difficulty " << c.difficulty;
        soldier->deleteObject();
        world.step();
    }
}

TEST(Soldier, MoveVectorChoosesIdleWalkingOrRunning) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    const struct {
        float length;
        const char* state;
    } cases[] = {{0.5f, "Walking"}, {0.7f, "Walking"}, {0.8f, "Running"}, {0.005f, "Idle"}, {0.0f, "Idle"}};
    cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
    for (const auto& c : cases) {
        soldier->moveVector = zVec2f(0.0f, -c.length);
        world.step();
        EXPECT_EQ(stateName(*soldier), c.state) << c.length;
    }
    // While a shooting animation is in charge the walk does not take over.
    soldier->shooting = true;
    // Even a full-length push leaves the Idle state from the last case unchanged while shooting is
    // set.
    soldier->moveVector = zVec2f(0.0f, -1.0f);
    world.step();
    EXPECT_EQ(stateName(*soldier), "Idle");
}

// startShooting with a rifle and no movement enters the non-looping Shooting state as
// ANIM_SHOOTING_IN_PLACE and sets shootHold to 0.5. The soldier stays put through the animation
// and the hold, and returns to normal movement afterwards.
TEST(Soldier, ShootingInPlacePlaysOnceThenHoldsStill) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
    EXPECT_TRUE(soldier->startShooting());
    EXPECT_TRUE(soldier->shooting);
    EXPECT_FLOAT_EQ(soldier->shootHold, 0.5f) << "the rifle's hold time";
    EXPECT_EQ(stateName(*soldier), "Shooting");
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_SHOOTING_IN_PLACE);
    EXPECT_FALSE(soldier->renderable->getCurrentController()->isLooping());

    // Six frames at half speed: about twelve updates; he stands meanwhile, pushed or not.
    soldier->moveVector = zVec2f(1.0f, 0.0f);
    world.step(6);
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_SHOOTING_IN_PLACE);
    // Counts steps until the shooting animation ends, capped at 60 so a state that never changes
    // fails the expectation instead of looping forever.
    int updates = 6;
    while (soldier->animState == cSoldier::ANIM_SHOOTING_IN_PLACE && updates < 60) {
        world.step();
        ++updates;
    }
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_HOLDING);
    EXPECT_NEAR(updates, 12, 2);
    // The hold lasts 0.5 s, then the walk resumes.
    world.step(28);
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_HOLDING);
    // moveVector points along +x the whole time, yet x stays at the start, so the push is ignored
    // while shooting in place.
    EXPECT_NEAR(soldier->getPosition().x, 0.0f, 1e-4f) << "no walking while shooting in place";
    world.step(4);
    EXPECT_EQ(soldier->animState, cSoldier::ANIM_NORMAL);
    // Once shooting stops, the unit-length push from earlier moves him along +x and picks the
    // Running state.
    soldier->stopShooting();
    world.step(10);
    EXPECT_GT(soldier->getPosition().x, 0.01f);
    EXPECT_EQ(stateName(*soldier), "Running");
}

// Each case builds a fresh soldier whose scene adds either Walking_shooting or Running_shooting. A
// weapon that cannot fire while moving, or a standing soldier, shoots in place. At length 0.5 the
// scene's moving-shoot state plays in ANIM_NORMAL. At 0.9 the Walker plays plain Shooting while
// still in ANIM_NORMAL.
TEST(Soldier, ShootingOnTheMoveNeedsAWeaponThatFiresWhileMoving) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("Walker", 0, kRifle, soldierState("Walking_shooting", 4)) +
                                          soldierScene("Runner", 0, kRifle, soldierState("Running_shooting", 4)));
    const struct {
        const char16_t* scene;
        bool canFireWhileMoving;
        float length;
        const char* state;
        int32_t animState;
    } cases[] = {
        {u"Walker", false, 0.5f, "Shooting", cSoldier::ANIM_SHOOTING_IN_PLACE},
        {u"Walker", true, 0.5f, "Walking_shooting", cSoldier::ANIM_NORMAL},
        {u"Walker", true, 0.0f, "Shooting", cSoldier::ANIM_SHOOTING_IN_PLACE},
        {u"Walker", true, 0.9f, "Shooting", cSoldier::ANIM_NORMAL},
        {u"Runner", true, 0.5f, "Running_shooting", cSoldier::ANIM_NORMAL},
    };
    for (const auto& c : cases) {
        cSoldier* soldier = addSoldier(world, definitions->scene(c.scene));
        // The flag is set before startShooting so the call sees the case's value instead of the
        // rifle's default.
        soldier->weapons[0]->canFireWhileMoving = c.canFireWhileMoving;
        soldier->moveVector = zVec2f(c.length, 0.0f);
        soldier->startShooting();
        EXPECT_EQ(stateName(*soldier), c.state) << c.length;
        EXPECT_EQ(soldier->animState, c.animState) << c.length;
        soldier->deleteObject();
        world.step();
    }
}

// Runs the same push at 60 and then 30 frames per second through a temporary global display
// setting. The expected linear velocity after one step at 30 is twice that at 60. The angular
// velocity matches 1 × 5 × 0.5 = 2.5, built from facing and turnFactor.
TEST(Soldier, ImpulseDoublesAtThirtyFramesAndTurningFollowsTheFacing) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    float speeds[2];
    for (int lowFrameRate = 0; lowFrameRate < 2; ++lowFrameRate) {
        cDisplaySettings settings;
        settings.frameRate = lowFrameRate ? 30 : 60;
        // The global points at a stack object, so it is reset to nullptr before settings goes out
        // of scope at the end of the iteration.
        gDisplaySettings = &settings;
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"), zVec2f(10.0f * lowFrameRate, 0));
        soldier->moveVector = zVec2f(1.0f, 0.0f);
        soldier->facing = 1.0f;
        soldier->turnFactor = 0.5f;
        world.step();
        speeds[lowFrameRate] = soldier->getBody()->getLinearVelocity().x;
        EXPECT_NEAR(soldier->getBody()->getAngularVelocity(), 1.0f * 5.0f * 0.5f, 1e-3f);
        gDisplaySettings = nullptr;
        soldier->deleteObject();
        world.step();
    }
    EXPECT_GT(speeds[0], 0.0f);
    EXPECT_NEAR(speeds[1], 2.0f * speeds[0], 1e-4f);
}

// For headings 0, π/2 and 2, the shadow offset, given in the soldier's local frame and mapped to
// the world, must land 0.15 along +x and 0.15 along +y of him. The local offset therefore has to
// follow the heading after each step.
TEST(Soldier, ShadowStaysDownRightOnScreenWhateverTheHeading) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    for (float angle : {0.0f, Z_PI / 2, 2.0f}) {
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"), zVec2f(2, 3), angle);
        soldier->facing = angle;
        world.step();
        const zVec2f shadowInWorld = soldier->localToWorld(soldier->getShadow()->getOffset());
        EXPECT_NEAR(shadowInWorld.x - soldier->getPosition().x, 0.15f, 1e-4f) << angle;
        EXPECT_NEAR(shadowInWorld.y - soldier->getPosition().y, 0.15f, 1e-4f) << angle;
        soldier->deleteObject();
        world.step();
    }
}

// moveTowards from (1,1) to (2,3) sets moveVector so that, scaled by moveSpeed, it equals the
// offset (1,2). Both grenade weapons, sharing a muzzle at the origin, throw on one fireWeapons
// call.
TEST(Soldier, MoveTowardsFireWeaponsAndReadiness) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("S", 0, kGrenade, "", muzzleAt(0, 0) + muzzleAt(0, 0)));
    cSoldier* soldier = addSoldier(world, definitions->scene(u"S"), zVec2f(1, 1));
    soldier->moveTowards(zVec2f(2, 3));
    EXPECT_EQ(soldier->moveVector * soldier->moveSpeed, zVec2f(1, 2)) << "the wanted velocity is the offset";
    EXPECT_TRUE(soldier->isWeaponReady());
    soldier->fireWeapons(zVec2f(5, 1), zVec2f());
    EXPECT_EQ(hooks.thrown.size(), 2u) << "every weapon fires";
    EXPECT_FALSE(soldier->isWeaponReady()) << "the first weapon cools down";
}

// What a death left in the layer.
struct DeathRemains {
    // Number of cSquished renderables, the splat a death leaves when there is no blast.
    size_t splats = 0;
    // Number of cBloodSquirt renderables across every object in the world.
    size_t squirts = 0;
    // Every cExplosionSoldier object in the world.
    std::vector<cExplosionSoldier*> blasts;
};

// Walks every object and each of its renderables, counting splats and squirts by class, and
// collects the soldier explosions. It counts the whole world, so tests that reuse a world clear
// leftovers between deaths.
DeathRemains remainsIn(UnitWorld& world) {
    DeathRemains remains;
    for (cVorlashObject* each : world.objectsOf<cVorlashObject>())
        for (zRenderable2* part : each->getRenderables()) {
            remains.splats += part->isKindOf(cSquished::getStaticClass()) ? 1 : 0;
            remains.squirts += part->isKindOf(cBloodSquirt::getStaticClass()) ? 1 : 0;
        }
    remains.blasts = world.objectsOf<cExplosionSoldier>();
    return remains;
}

// A contact of the vehicle rolling into the soldier at the closing speed.
void rollInto(cSoldier& soldier, cVehicleTD& vehicle, float closing) {
    // The vehicle, placed at x = 5, gets velocity -closing along x, toward the soldier. A negative
    // closing value moves it away. The begin-contact event with normal +x goes straight to the
    // soldier without a physics step.
    vehicle.getBody()->setLinearVelocity(zVec2f(-closing, 0.0f));
    zEventContact2 contact;
    contact.obj = &soldier;
    contact.otherObj = &vehicle;
    contact.normal = zVec2f(1.0f, 0.0f);
    contact.state = zEventContact2::STATE_BEGIN;
    soldier.sendEvent(&contact);
}

// A vehicle scene with Mass enum 2 and one 1-by-2 collision zone; the test below asserts a ram
// power of 5 for it.
const std::string kHeavyVehicle = "scene \"Heavy\"\n    prop enum \"Mass\" 2\n    state \"Main\"\n"
                                  "        zone \"Hull\"\n            template \"Zone - Collision\"\n"
                                  "            point -0.5 -1\n            point 0.5 -1\n            point 0.5 1\n"
                                  "            point -0.5 1\n        end\n    end\nend\n";

// A TEAM_ENEMY vehicle closing at 3 and player vehicles closing at 0.4 or moving away at -1 all
// leave the soldier's 3 hit points intact. A player vehicle of ram power 5 closing at 1 then deals
// 5, and a second contact kills him with a crushed sound.
TEST(Soldier, EnemyVehiclesCrushHimOwnSideOnesNever) {
    UnitWorld world;
    SoldierHooks hooks;
    world.resources().soldierCrushedSounds = world.sounds.list(3);
    world.resources().soldierBlownUpSounds = world.sounds.list(3);
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle) + kHeavyVehicle);
    const struct {
        int32_t vehicleTeam;
        float closing;
        float hitPointsLeft;
    } cases[] = {{cVorlashObject::TEAM_ENEMY, 3.0f, 3.0f},
                 {cVorlashObject::TEAM_PLAYER, 0.4f, 3.0f},
                 {cVorlashObject::TEAM_PLAYER, -1.0f, 3.0f}};
    for (const auto& c : cases) {
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
        // Hit points are reset for each case so the expected 3 can only come from taking no
        // damage.
        soldier->hitPoints = soldier->maxHitPoints = 3.0f;
        auto* vehicle = new cVehicleTD(definitions->scene(u"Heavy"), zVec2f(5, 0), 0.0f);
        vehicle->setTeam(c.vehicleTeam);
        world.layer.addObject(vehicle);
        rollInto(*soldier, *vehicle, c.closing);
        EXPECT_FLOAT_EQ(soldier->hitPoints, c.hitPointsLeft) << c.vehicleTeam << " " << c.closing;
        soldier->deleteObject();
        vehicle->deleteObject();
        world.step();
    }

    // An enemy (player-side) vehicle of ram power 5 closing at 1.0 deals 5 and crushes.
    cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
    soldier->hitPoints = soldier->maxHitPoints = 8.0f;
    auto* vehicle = new cVehicleTD(definitions->scene(u"Heavy"), zVec2f(5, 0), 0.0f);
    vehicle->setTeam(cVorlashObject::TEAM_PLAYER);
    world.layer.addObject(vehicle);
    ASSERT_FLOAT_EQ(vehicle->ramPower, 5.0f);
    rollInto(*soldier, *vehicle, 1.0f);
    EXPECT_FLOAT_EQ(soldier->hitPoints, 3.0f);
    EXPECT_EQ(remainsIn(world).squirts, 0u) << "not through the hit handler";
    // Clears the sounds played so far so that played holds only what the second contact causes.
    world.takePlayed();
    rollInto(*soldier, *vehicle, 1.0f);
    // The second contact deals another 5 against his remaining 3, so he dies and is deleted.
    EXPECT_TRUE(soldier->isDeleted());
    const auto played = world.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(contains(world.resources().soldierCrushedSounds, played[0].sound));
    EXPECT_EQ(played[0].priority, 1);
}

// Each hit of 1 creates one blood squirt at the soldier's position. A bullet sends it along its
// direction at speed 8. An explosion hitting 2 above on y sends it at 0.8 along -y, away from the
// hit point. Fire with no direction sends it at 0.8 along +y. Only bullets play a shot sound, at
// priority 3, and three hits take 100 down to 97.
TEST(Soldier, HitsSquirtBloodFastAlongBulletsSlowlyAwayFromBlasts) {
    UnitWorld world;
    SoldierHooks hooks;
    world.resources().soldierShotSounds = world.sounds.list(3);
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    cSoldier* soldier = addSoldier(world, definitions->scene(u"S"), zVec2f(4, 4));
    soldier->hitPoints = soldier->maxHitPoints = 100.0f;
    const struct {
        int32_t kind;
        zVec2f direction, hitOffset;
        float speed;
        zVec2f along;
        bool shotSound;
    } cases[] = {
        {cEventTakeDamage::KIND_BULLET, zVec2f(3, 0), zVec2f(), 8.0f, zVec2f(1, 0), true},
        {cEventTakeDamage::KIND_EXPLOSION, zVec2f(1, 0), zVec2f(0, 2), 0.8f, zVec2f(0, -1), false},
        {cEventTakeDamage::KIND_FIRE, zVec2f(), zVec2f(), 0.8f, zVec2f(0, 1), false},
    };
    for (const auto& c : cases) {
        world.takePlayed();
        const zVec2f at = soldier->getPosition();
        cEventTakeDamage hit(1.0f, c.direction, at + c.hitOffset, c.kind, 0);
        soldier->sendEvent(&hit);
        cBloodSquirt* squirt = nullptr;
        // Scans every renderable for a squirt and keeps the last one found. This relies on each
        // earlier case's squirt having been deleted at the end of its iteration.
        for (cVorlashObject* each : world.objectsOf<cVorlashObject>())
            for (zRenderable2* part : each->getRenderables())
                if (part->isKindOf(cBloodSquirt::getStaticClass()))
                    squirt = static_cast<cBloodSquirt*>(part);
        ASSERT_NE(squirt, nullptr) << c.kind;
        EXPECT_EQ(squirt->getWorldObj()->getPosition(), at);
        // The layer may give a new object one catch-up update: 0.95 of the speed.
        EXPECT_GE(squirt->velocity.length(), 0.95f * c.speed - 1e-4f) << c.kind;
        EXPECT_LE(squirt->velocity.length(), c.speed + 1e-4f) << c.kind;
        // Angle between the squirt's flight and the expected direction; the dot product is clamped
        // into acos's domain so rounding cannot produce NaN.
        const float turn = std::acos(clampFloat(squirt->velocity.normalised().dot(c.along), -1.0f, 1.0f));
        EXPECT_LE(turn, 0.34906587f + 1e-4f) << c.kind;
        const auto played = world.takePlayed();
        EXPECT_EQ(played.size(), c.shotSound ? 1u : 0u) << c.kind;
        if (c.shotSound) {
            EXPECT_TRUE(contains(world.resources().soldierShotSounds, played[0].sound));
            EXPECT_EQ(played[0].priority, 3);
        }
        squirt->getWorldObj()->deleteObject();
        world.step();
    }
    EXPECT_FLOAT_EQ(soldier->hitPoints, 97.0f);
}

// A hit of 10 deletes the soldier and drops his pickups once. Only a grenade or dynamite thrower
// hit during a windup leaves a cExplosionSoldier at his position, with team and attack team 2 and
// no splat. Every other case leaves one splat and plays a blown-up sound at priority 1 as its last
// sound.
TEST(Soldier, DeathLeavesASplatOrBlowsUpTheThrowerMidWindup) {
    const struct {
        int weapon;
        bool windup;
        int32_t kind;
        bool blast;
    } cases[] = {
        {kGrenade, true, cEventTakeDamage::KIND_BULLET, true},
        {kDynamite, true, cEventTakeDamage::KIND_EXPLOSION, true},
        {kGrenade, false, cEventTakeDamage::KIND_BULLET, false},
        {kRifle, true, cEventTakeDamage::KIND_BULLET, false},
        {kBazooka, false, cEventTakeDamage::KIND_EXPLOSION, false},
    };
    for (const auto& c : cases) {
        // A fresh world per case, so remainsIn counts only this death's leftovers.
        UnitWorld world;
        SoldierHooks hooks;
        world.resources().soldierBlownUpSounds = world.sounds.list(3);
        auto definitions = soldierDefinitions(soldierScene("S", 0, c.weapon));
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"), zVec2f(2, 2));
        if (c.windup)
            soldier->startWindup();
        world.takePlayed();
        cEventTakeDamage hit(10.0f, zVec2f(1, 0), zVec2f(1, 2), c.kind, 0);
        soldier->sendEvent(&hit);
        EXPECT_TRUE(soldier->isDeleted());
        ASSERT_EQ(hooks.drops.size(), 1u) << "then his pickups";
        const DeathRemains remains = remainsIn(world);
        // A rifleman hit during a windup and a grenadier hit without one both give no blast, so
        // the blast needs both a thrown weapon and the windup.
        ASSERT_EQ(remains.blasts.size(), c.blast ? 1u : 0u) << c.weapon << " " << c.windup;
        EXPECT_EQ(remains.splats, c.blast ? 0u : 1u);
        // One to three from the death, one from the hit.
        EXPECT_GE(remains.squirts, 2u);
        EXPECT_LE(remains.squirts, 4u);
        if (c.blast) {
            EXPECT_EQ(remains.blasts[0]->getTeam(), 2);
            EXPECT_EQ(remains.blasts[0]->attackTeam, 2);
            EXPECT_EQ(remains.blasts[0]->getPosition(), zVec2f(2, 2));
        } else {
            const auto played = world.takePlayed();
            ASSERT_GE(played.size(), 1u);
            EXPECT_TRUE(contains(world.resources().soldierBlownUpSounds, played.back().sound));
            EXPECT_EQ(played.back().priority, 1);
        }
    }
}

// Sends a destroy event directly 40 times. Each death must leave 1 to 3 squirts, and each of the
// three counts is expected to occur at least once across the run.
TEST(Soldier, DeathThrowsOneToThreeSquirts) {
    UnitWorld world;
    SoldierHooks hooks;
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    bool seen[4] = {false, false, false, false};
    for (int i = 0; i < 40; ++i) {
        // Each soldier gets its own x so no new soldier starts where an earlier one stood.
        cSoldier* soldier = addSoldier(world, definitions->scene(u"S"), zVec2f(100.0f + i, 0));
        cEventDestroy destroy(zVec2f(), zVec2f(), cEventTakeDamage::KIND_EXPLOSION, false);
        soldier->sendEvent(&destroy);
        const size_t squirts = remainsIn(world).squirts;
        ASSERT_GE(squirts, 1u);
        ASSERT_LE(squirts, 3u);
        // The count is at most 3, already asserted above, so it always indexes inside the
        // four-entry array.
        seen[squirts] = true;
        // Deletes every object, squirts included, so the next death's count starts from zero.
        for (cVorlashObject* each : world.objectsOf<cVorlashObject>())
            each->deleteObject();
        world.step();
    }
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

// A squirt built with velocity (8,0) starts on sort layer 33, opaque red, rotated to its flight
// angle plus π, at scale 0.0046875 by 0.0625 and with life 0.5. It then decays each update and
// goes after half a second. A cSquished splat stays opaque for 5 s, fades, and is removed after 25
// s.
TEST(Soldier, BloodSquirtShrinksFadesAndGoesAfterHalfASecondSplatAfterTwentyFive) {
    UnitWorld world;
    auto* squirtHolder = new cVorlashObject();
    auto* squirt = new cBloodSquirt(zVec2f(8, 0));
    EXPECT_EQ(squirt->getSortLayer(), 33);
    EXPECT_EQ(squirt->getColour(), zRGBA(255, 0, 0, 255));
    EXPECT_NEAR(squirt->getRotation(), Z_PI / 2 + Z_PI, 1e-5f) << "the flight's angle, turned round";
    EXPECT_EQ(squirt->getScale(), zVec2f(0.0046875f, 0.0625f));
    EXPECT_FLOAT_EQ(squirt->life, 0.5f);
    // A layer that has run hands a newcomer a catch-up update of its last step.
    world.step();
    // Added only after one step, so the layer has a previous step to replay as the catch-up
    // update.
    squirtHolder->addComponent(squirt);
    world.layer.addObject(squirtHolder);
    zWeakRefT<zWorld2Obj> squirtAlive(squirtHolder);
    world.step(14);
    // Each update slows and thins it by 0.95 and fades it with its life.
    const float updates = std::round((0.5f - squirt->life) * 60.0f);
    EXPECT_GE(updates, 14.0f);
    EXPECT_NEAR(squirt->velocity.x, 8.0f * std::pow(0.95f, updates), 1e-3f);
    EXPECT_NEAR(squirt->getScale().y, 0.0625f * std::pow(0.95f, updates), 1e-5f);
    // Alpha is life × 2 × 255, so it is 255 at the full 0.5 life and 0 when life runs out.
    EXPECT_NEAR(squirt->getColour().a, squirt->life * 2.0f * 255.0f, 1.0f);
    EXPECT_EQ(squirt->getColour().g, 255) << "white once it fades";
    EXPECT_GT(squirt->getOffset().x, 1.0f);
    EXPECT_TRUE(squirtAlive);
    // The 17 more steps take the total past the 30 updates of a 0.5 s life, so the holder has been
    // removed and the weak reference is empty.
    world.step(17);
    EXPECT_FALSE(squirtAlive) << "gone after half a second";

    auto* splatHolder = new cVorlashObject();
    auto* splat = new cSquished();
    splatHolder->addComponent(splat);
    world.layer.addObject(splatHolder);
    zWeakRefT<zWorld2Obj> splatAlive(splatHolder);
    EXPECT_EQ(splat->getSortLayer(), 55);
    EXPECT_FLOAT_EQ(splat->getScale().x, 0.03125f);
    // Steps of 1 s each: after 4 s the splat is still fully opaque.
    world.step(4, 1.0f);
    EXPECT_EQ(splat->getColour().a, 255) << "opaque for the first 5 s";
    // At 15 s alpha is near 127, halfway through a fade that runs from 5 s to 25 s.
    world.step(11, 1.0f);
    EXPECT_NEAR(splat->getColour().a, 127, 1) << "half way through the fade";
    // Still present at 24 s; the two further seconds take it past 25 s.
    world.step(9, 1.0f);
    EXPECT_TRUE(splatAlive);
    world.step(2, 1.0f);
    EXPECT_FALSE(splatAlive) << "gone after 25 s";
}

// shout plays one sound chosen from the 13 shout sounds, at priority 0, with pitch between 0.9 and
// 1.1, and not spawned.
TEST(Soldier, ShoutPlaysARandomShout) {
    UnitWorld world;
    SoldierHooks hooks;
    world.resources().shoutSounds = world.sounds.list(13);
    auto definitions = soldierDefinitions(soldierScene("S", 0, kRifle));
    cSoldier* soldier = addSoldier(world, definitions->scene(u"S"));
    world.takePlayed();
    soldier->shout();
    const auto played = world.takePlayed();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(contains(world.resources().shoutSounds, played[0].sound));
    EXPECT_EQ(played[0].priority, 0);
    EXPECT_GE(played[0].pitch, 0.9f);
    EXPECT_LE(played[0].pitch, 1.1f);
    EXPECT_FALSE(played[0].spawned);
}

} // namespace
