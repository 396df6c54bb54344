// The player tank's guns: switching, the look and sounds by level, each
// gun's shot (placement, side, owner, ammunition, the level's fired flags),
// the empty power weapon's return to the cannon and the blocked flamer.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cPlayerGuns.h"
#include "core/math/zMathUtil.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using unittest::PlayerTankFixture;

// What the guns launched: the object, the angle asked and its kind.
struct Launched {
    cVorlashObject* object;
    float angle;
    const char* kind;
};

// Fixture that swaps the seam's projectile, flare, stream and flame makers for recorders, so each
// shot a gun makes becomes a plain projectile logged in `launched`. Fire-stream setups go to
// `streams` and flame start points to `flames`. The tank is added at the origin at angle 0 only
// after the makers are in place.
class PlayerGuns : public PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        // A fatal failure in the base setup stops here, before the seam is changed or a tank is
        // added.
        if (HasFatalFailure())
            return;
        cUnitTestSeam& made = unitTestSeam();
        // The makers ignore their level and offset arguments; only the angle and a kind string are
        // kept.
        made.createPlayerShell = [this](float angle, int32_t) { return make(angle, "shell"); };
        made.createPlayerRocketShell = [this](float heading, int32_t) { return make(heading, "rocket"); };
        made.createPlayerMiniGunBullet = [this](float angle, int32_t, const zVec2f&) { return make(angle, "bullet"); };
        made.createPowerCannonFlare = [this](float angle) { return make(angle, "cannon flare"); };
        made.createPowerFlamerFlare = [this](float angle) { return make(angle, "flamer flare"); };
        // The setup is copied so tests can read its blocked flag, blocker and owner afterwards;
        // the returned object also counts as a launch of kind "stream".
        made.createFireStream = [this](int32_t, bool, const cFlameSetup& setup) {
            streams.push_back(setup);
            return make(0.0f, "stream");
        };
        // A flame makes no object, so flames never show up in `launched`.
        made.emitFlame = [this](cVorlashObject&, const zVec2f&, const zVec2f& start) { flames.push_back(start); };
        tank = addTank(zVec2f(0, 0), 0.0f);
    }

    // Each shot gets a dynamic body with a 0.1 sphere and the projectile collision kind, so tests
    // can check its position, layer and collision exceptions.
    cVorlashObject* make(float angle, const char* kind) {
        auto* shot = new cVorlashObject();
        auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        body->addShape(new zCollisionSphere2(0.1f));
        shot->addComponent(body);
        shot->collisionKind = COLLISION_KIND_PROJECTILE;
        launched.push_back({shot, angle, kind});
        return shot;
    }
    std::vector<const char*> kinds() const {
        std::vector<const char*> out;
        for (const Launched& each : launched)
            out.push_back(each.kind);
        return out;
    }
    // The reload timer is zeroed before every pull so each pull reaches the shot, whatever the
    // gun's reload time.
    void fitAndFire(int32_t index, int shots) {
        tank->switchWeapon(index);
        for (int i = 0; i < shots; ++i) {
            tank->gun->reloadTimer = 0.0f;
            tank->gun->pullTrigger();
        }
    }

    cPlayerTank* tank = nullptr;
    std::vector<Launched> launched;
    std::vector<cFlameSetup> streams;
    std::vector<zVec2f> flames;
};

// Switching to the weapon already mounted is a no-op. Switching to another one moves the flash
// state, invincible look and local angle to the new gun, and detaches the old gun from the tank
// and the layer.
TEST_F(PlayerGuns, SwitchingCarriesTheAimOverAndTheMountedIndexDoesNothing) {
    cFixedGun* cannon = tank->gun;
    cannon->reloadTime = 9.0f;
    tank->switchWeapon(cPlayerTank::GUN_CANNON);
    EXPECT_EQ(tank->gun, cannon);
    EXPECT_FLOAT_EQ(cannon->reloadTime, 9.0f) << "no upgrades applied again";

    cannon->renderable->flashLevel = 0.7f;
    cannon->renderable->flashColour = cFixedGun::INVINCIBLE_BLUE;
    cannon->renderable->flashFades = false;
    cannon->invincibleLook = true;
    cannon->setLocalAngle(0.4f);
    tank->switchWeapon(cPlayerTank::GUN_MINIGUN);
    cFixedGun* minigun = tank->gun;
    ASSERT_EQ(minigun, tank->guns[0]);
    EXPECT_FLOAT_EQ(minigun->renderable->flashLevel, 0.7f);
    EXPECT_EQ(minigun->renderable->flashColour, cFixedGun::INVINCIBLE_BLUE);
    EXPECT_FALSE(minigun->renderable->flashFades);
    EXPECT_TRUE(minigun->invincibleLook);
    EXPECT_FLOAT_EQ(minigun->getLocalAngle(), 0.4f);
    // The ammunition flag belongs to each gun: the minigun is limited, the cannon is not.
    EXPECT_FALSE(minigun->unlimitedAmmo);
    EXPECT_EQ(tank->getChildren(), std::vector<zWorld2Obj*>{minigun});
    EXPECT_EQ(minigun->getLayer(), main);
    EXPECT_EQ(cannon->getLayer(), nullptr);
    EXPECT_EQ(cannon->getParent(), nullptr);

    // The same switch can be made through an event sent to the tank.
    cEventSwitchWeapon back(cPlayerTank::GUN_CANNON);
    tank->sendEvent(&back);
    EXPECT_EQ(tank->gun, cannon);
    EXPECT_TRUE(cannon->unlimitedAmmo);
}

TEST_F(PlayerGuns, TurretLookAndSoundsFollowTheWeaponLevel) {
    cFixedGun* cannon = tank->gun;
    // Levels 2 and 3 expect the same sound list, while each of the four levels has a turret state
    // of its own.
    const std::vector<zSound*>* lists[] = {&level->playerShellFireSounds[0], &level->playerShellFireSounds[1],
                                           &level->playerShellFireSounds[2], &level->playerShellFireSounds[2]};
    for (int32_t weaponLevel = 0; weaponLevel < 4; ++weaponLevel) {
        cannon->setWeaponLevel(weaponLevel);
        EXPECT_EQ(cannon->fireSounds, lists[weaponLevel]) << weaponLevel;
        ASSERT_NE(cannon->turretStates[(size_t)weaponLevel], nullptr);
        EXPECT_EQ(cannon->firingState, cannon->turretStates[(size_t)weaponLevel]);
        EXPECT_EQ(cannon->renderable->getState(), cannon->turretStates[(size_t)weaponLevel]);
        // Each level's turret state differs from the previous level's.
        if (weaponLevel > 0) {
            EXPECT_NE(cannon->turretStates[(size_t)weaponLevel], cannon->turretStates[(size_t)weaponLevel - 1]);
        }
    }
    EXPECT_EQ(cannon->turretStates[0]->getScene()->getName(), zString(u"Sherman-Gun_01"));
    EXPECT_EQ(cannon->turretStates[3]->getScene()->getName(), zString(u"Sherman-Gun_04"));
    EXPECT_EQ(tank->guns[1]->fireSounds, nullptr) << "the flamer has its loop only";
}

// One pull of the single-muzzle cannon gives one shell at that muzzle's world position and the
// gun's angle, on team 0, owned by the tank.
TEST_F(PlayerGuns, TheCannonLaunchesAShellPerMuzzleThatSparesTheTank) {
    fitAndFire(cPlayerTank::GUN_CANNON, 1);
    ASSERT_EQ(kinds(), std::vector<const char*>{"shell"});
    cVorlashObject* shell = launched[0].object;
    cFixedGun* cannon = tank->gun;
    ASSERT_EQ(cannon->muzzles.size(), 1u);
    EXPECT_EQ(shell->getPosition(), cannon->muzzleWorldPosition(cannon->muzzles[0]));
    EXPECT_FLOAT_EQ(launched[0].angle, cannon->getAngle());
    EXPECT_EQ(shell->getTeam(), 0);
    EXPECT_EQ(shell->owner.get(), tank);
    // The shell ignores the tank's body, so it cannot hit the tank that fired it. Minigun bullets
    // get no such exception, as checked below.
    EXPECT_TRUE(shell->getBody()->hasCollisionException(tank->getBody()));
    EXPECT_EQ(shell->getLayer(), main);
    EXPECT_TRUE(stats->getCurrentLevel()->firedCannon);
    EXPECT_FALSE(stats->getCurrentLevel()->firedMinigun);

    // `launched` is not cleared, so the boosted shot adds a shell and then a cannon flare after
    // the first shell.
    tank->activateBoost(cPlayerTank::BOOST_POWER, 10.0f);
    fitAndFire(cPlayerTank::GUN_CANNON, 1);
    EXPECT_EQ(kinds(), (std::vector<const char*>{"shell", "shell", "cannon flare"}));
}

TEST_F(PlayerGuns, PowerWeaponsUseTheirRoundsAndGoBackToTheCannonWhenEmpty) {
    // Slot 2 of the item counts feeds the minigun, slot 3 the flamer and slot 4 the rockets in
    // these tests.
    std::vector<uint16_t>& counts = stats->currentTank->itemCounts;
    counts[2] = 3;
    // Two muzzles spend one round each, so 3 becomes 1.
    fitAndFire(cPlayerTank::GUN_MINIGUN, 1);
    EXPECT_EQ(counts[2], 1) << "one round per muzzle";
    EXPECT_EQ(kinds(), (std::vector<const char*>{"bullet", "bullet"}));
    EXPECT_FALSE(launched[0].object->getBody()->hasCollisionException(tank->getBody()));
    EXPECT_TRUE(stats->getCurrentLevel()->firedMinigun);
    // With 1 round left, both muzzles still fire: `launched` reaches 4. The count floors at 0
    // rather than going negative.
    fitAndFire(cPlayerTank::GUN_MINIGUN, 1);
    EXPECT_EQ(counts[2], 0) << "never below 0";
    fitAndFire(cPlayerTank::GUN_MINIGUN, 1);
    EXPECT_EQ(launched.size(), 4u) << "an empty minigun fires nothing";
    // The HUD hears once, with 2, when the power weapon runs dry.
    EXPECT_EQ(hudRecorder->powersOut, std::vector<int32_t>{2});
    EXPECT_EQ(tank->gunIndex, cPlayerTank::GUN_CANNON) << "back to the cannon";

    // Rockets from the two muzzles in turn, splayed outward, one round each.
    counts[4] = 5;
    launched.clear();
    // Two pulls fire one muzzle each, so 5 rounds become 3.
    fitAndFire(cPlayerTank::GUN_ROCKETS, 2);
    EXPECT_EQ(counts[4], 3);
    ASSERT_EQ(kinds(), (std::vector<const char*>{"rocket", "rocket"}));
    cFixedGun* launcher = tank->gun;
    ASSERT_EQ(launcher->muzzles.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const cGunMuzzle& muzzle = launcher->muzzles[i];
        EXPECT_EQ(launched[i].object->getPosition(), launcher->muzzleWorldPosition(muzzle)) << i;
        // The splay is 0.2 times the muzzle's wrapped local angle. For example, a muzzle whose
        // offset points 0.5 rad off adds 0.1 rad to the gun's angle.
        const float splay = 0.2f * wrapAngle(zVec2f(muzzle.x, muzzle.y).angle());
        EXPECT_NEAR(launched[i].angle, launcher->getAngle() + splay, 1e-5f) << i;
        EXPECT_TRUE(launched[i].object->getBody()->hasCollisionException(tank->getBody()));
    }
    EXPECT_LT(launched[0].angle, launched[1].angle) << "the left rocket turns left, the right one right";
    EXPECT_TRUE(stats->getCurrentLevel()->firedRockets);
}

TEST_F(PlayerGuns, ABoostedMinigunThrowsThreeSparksAtEachMuzzle) {
    stats->currentTank->itemCounts[2] = 10;
    tank->activateBoost(cPlayerTank::BOOST_POWER, 10.0f);
    // The tank is moved off the origin so world and local positions differ, and stepped so the new
    // transform applies before firing.
    tank->setPosition(zVec2f(20, -10));
    step();
    fitAndFire(cPlayerTank::GUN_MINIGUN, 1);
    auto* minigun = static_cast<cGunPlayerMiniGun*>(tank->gun);
    ASSERT_EQ(minigun->muzzles.size(), 2u);
    zParticleSystem* sparks = minigun->sparks->getSystem();
    EXPECT_EQ(sparks->getLiveCount(), 6);
    // Three per muzzle in muzzle order, each 0.7 from its muzzle in the world.
    int index = 0;
    for (const zParticle* spark = sparks->getFirst(); spark; spark = spark->next, ++index) {
        // Integer division maps sparks 0 to 2 onto muzzle 0 and sparks 3 to 5 onto muzzle 1.
        const zVec2f muzzle = minigun->muzzleWorldPosition(minigun->muzzles[(size_t)(index / 3)]);
        EXPECT_NEAR((spark->position - muzzle).length(), 0.7f, 1e-3f) << index;
    }
}

// With its muzzles cleared, the launcher's pull still succeeds and sets the level's fired flag. No
// rounds are spent, because rounds are taken per muzzle fired.
TEST_F(PlayerGuns, ALauncherWithoutMuzzlesFiresNothingAndKeepsItsRounds) {
    stats->currentTank->itemCounts[4] = 2;
    tank->switchWeapon(cPlayerTank::GUN_ROCKETS);
    tank->gun->muzzles.clear();
    tank->gun->reloadTimer = 0.0f;
    EXPECT_TRUE(tank->gun->pullTrigger()) << "the shot itself runs";
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(stats->currentTank->itemCounts[4], 2);
    EXPECT_TRUE(stats->getCurrentLevel()->firedRockets);
}

TEST_F(PlayerGuns, AFlamerAgainstAWallMakesItsEffectWithTheBlockerAndNoFlame) {
    stats->currentTank->itemCounts[3] = 10;
    tank->switchWeapon(cPlayerTank::GUN_FLAMER);
    step();
    const zVec2f muzzle = tank->getMuzzlePosition();
    // The muzzle must stand well clear of the tank's centre so a wall can fit between them.
    ASSERT_GT((muzzle - tank->getPosition()).length(), 0.5f);

    // Open ground: one stream and one flame per muzzle.
    fitAndFire(cPlayerTank::GUN_FLAMER, 1);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_FALSE(streams[0].blocked);
    EXPECT_EQ(streams[0].owner, tank);
    EXPECT_EQ(flames.size(), 1u);
    EXPECT_EQ(stats->currentTank->itemCounts[3], 9);
    EXPECT_TRUE(stats->getCurrentLevel()->firedFlamer);
    auto* flamer = static_cast<cGunPlayerFlameThrower*>(tank->gun);
    // One flame loop sound plays while firing. Three updates without a pull remove it.
    EXPECT_EQ(flamer->flameSounds.size(), 1u);
    step(3);
    EXPECT_TRUE(flamer->flameSounds.empty()) << "the loop goes when the gun stops";

    // A wall between the tank's centre and its muzzle (fired at before a
    // physics step could push the tank off it).
    auto* wall = new cVorlashObject();
    // The wall sits halfway from the tank's centre to its muzzle and is a thin 2 by 0.05
    // half-extent static box.
    wall->setPosition(tank->getPosition() + (tank->getMuzzlePosition() - tank->getPosition()) * 0.5f);
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    body->addShape(new zCollisionBox2(zVec2f(2.0f, 0.05f)));
    wall->addComponent(body);
    wall->collisionKind = COLLISION_KIND_STRUCTURE;
    main->addObject(wall);
    wall->setTeam(1);
    flames.clear();
    fitAndFire(cPlayerTank::GUN_FLAMER, 1);
    // The earlier hold ended during the three idle steps, so this pull starts a second stream.
    ASSERT_EQ(streams.size(), 2u) << "a new hold, a new stream";
    EXPECT_TRUE(streams[1].blocked);
    EXPECT_EQ(streams[1].blocker, wall);
    EXPECT_TRUE(flames.empty()) << "no flame leaves a blocked muzzle";
}

} // namespace
