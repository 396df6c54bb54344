// The weapons of soldiers and planes: their tuning by soldier type, the
// level's spread and look, the shared shot steps, and each kind's fire: the
// rifle's one-sided scatter and flash, the bazooka's scatter and recoil,
// thrown items, the flame stream and its sound, the plane gun's range and
// the bomb bay's runs.

#include "game/Units/support/SoldierTestSupport.h"

#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Effects/projectiles/cPlaneBomb.h"
#include "Game/Effects/projectiles/cRocketShells.h"
#include "Game/Effects/projectiles/cThrownExplosive.h"
#include "Game/Units/guns/cWeaponFlameThrower.h"
#include "Game/Units/pickups/cSupplyDrop.h"
#include "Game/Units/planes/cPlaneWeapons.h"
#include "Game/Units/soldiers/cSoldierWeapons.h"
#include "core/math/zMathUtil.h"
#include "gla/cGlaProp.h"
#include "gla/support/GlaSceneBuilder.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace unittest;

// One degree in radians.
constexpr float kDegree = 0.017453293f;
// The collision group given to every carrier's shape.
constexpr int32_t kNoCollision = 18;

// An owner of the weapon: a game object with a dynamic body, facing its angle.
struct Carrier {
    // The team and transform are set first, then the body and the weapon are attached, and only
    // then is the object added to the layer. The weapon therefore starts out with an owner placed
    // in the world.
    Carrier(UnitWorld& world, cWeapon* weapon, const zVec2f& position = zVec2f(), float angle = 0.0f,
            int32_t team = cVorlashObject::TEAM_ENEMY) {
        object = new cVorlashObject();
        object->setTeam(team);
        object->setTransform(position, angle);
        body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        auto* shape = new zCollisionBox2(zVec2f(0.25f, 0.25f));
        body->addShape(shape);
        shape->setGroup(kNoCollision);
        object->addComponent(body);
        object->addComponent(weapon);
        world.layer.addObject(object);
    }
    cVorlashObject* object;
    zRigidBody2* body;
};

// Each tuning pair is indexed by soldier type 0 or 1. For example, a type 1 rifle bursts 14 shots
// with a 2.5 pause at range 6.
TEST(UnitWeapon, TuningByKindAndSoldierType) {
    const struct {
        const char* name;
        std::function<cWeapon*(int32_t)> make;
        float reload;
        int32_t burst[2];
        float pause[2], range[2], hold[2], windup[2], aimTurn[2], sight[2];
        bool sightFlag;
    } cases[] = {
        {"rifle", [](int32_t t) { return new cWeaponRifle(t); }, 0.1f, {8, 14}, {5.0f, 2.5f}, {10, 6}, {0.5f, 0.5f},
         {1.0f, 0.5f}, {0.25f, 0.5f}, {1.0f, 0.5f}, true},
        {"bazooka", [](int32_t t) { return new cWeaponBazooka(t); }, 1.0f, {1, 1}, {5.0f, 2.5f}, {10, 14},
         {1.5f, 0.75f}, {1.0f, 1.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, true},
        {"grenade", [](int32_t t) { return new cWeaponThrown(3, t); }, 1.0f, {1, 1}, {5.0f, 2.5f}, {8, 12},
         {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f}, {1.0f, 0.5f}, false},
        {"flamer", [](int32_t t) { return new cWeaponFlameThrower(t); }, 0.0f, {100, 150}, {2.0f, 2.0f}, {10, 8},
         {0.1f, 0.1f}, {1.0f, 0.5f}, {0.25f, 0.75f}, {1.0f, 0.5f}, true},
    };
    for (const auto& c : cases)
        for (int32_t type = 0; type < 2; ++type) {
            // No carrier holds these weapons, so the test owns and deletes each one.
            std::unique_ptr<cWeapon> weapon(c.make(type));
            SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(type));
            EXPECT_FLOAT_EQ(weapon->reloadTime, c.reload);
            EXPECT_EQ(weapon->burstSize, c.burst[type]);
            EXPECT_FLOAT_EQ(weapon->burstPause, c.pause[type]);
            EXPECT_FLOAT_EQ(weapon->attackRange, c.range[type]);
            EXPECT_FLOAT_EQ(weapon->holdTime, c.hold[type]);
            EXPECT_FLOAT_EQ(weapon->windupTime, c.windup[type]);
            EXPECT_FLOAT_EQ(weapon->aimTurnFactor, c.aimTurn[type]);
            EXPECT_FLOAT_EQ(weapon->sightTime, c.sight[type]);
            EXPECT_EQ(weapon->sightFlag, c.sightFlag);
            EXPECT_FALSE(weapon->canFireWhileMoving);
        }
    // The plane weapons take no soldier type.
    cWeaponPlaneMinigun gun;
    EXPECT_FLOAT_EQ(gun.reloadTime, 0.05f);
    EXPECT_EQ(gun.burstSize, 1);
    EXPECT_FLOAT_EQ(gun.aimTurnFactor, 0.25f);
    cWeaponPlaneItems bay(cWeaponPlaneItems::ITEM_BOMB);
    EXPECT_FLOAT_EQ(bay.reloadTime, 0.2f);
    EXPECT_EQ(bay.itemsPerRun, 1);
}

TEST(UnitWeapon, LevelSetsSpreadAndLook) {
    const struct {
        const char* name;
        std::function<cWeapon*()> make;
        int32_t level;
        float spreadDegrees;
        float scale;
    } cases[] = {
        {"rifle 1", [] { return new cWeaponRifle(0); }, 1, 5.0f, 0.7f},
        {"rifle 2", [] { return new cWeaponRifle(0); }, 2, 4.0f, 0.9f},
        {"bazooka 0", [] { return new cWeaponBazooka(0); }, 0, 6.0f, 1.0f},
        {"thrown 3", [] { return new cWeaponThrown(3, 0); }, 3, 3.0f, 1.0f},
        {"flamer 2", [] { return new cWeaponFlameThrower(0); }, 2, 0.0f, 1.0f},
        {"plane gun 3", [] { return new cWeaponPlaneMinigun(); }, 3, 0.0f, 1.1f},
        {"bomb bay 1", [] { return new cWeaponPlaneItems(7); }, 1, 2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        std::unique_ptr<cWeapon> weapon(c.make());
        weapon->setLevel(c.level);
        EXPECT_EQ(weapon->level, c.level) << c.name;
        EXPECT_NEAR(weapon->spread, c.spreadDegrees * kDegree, 1e-6f) << c.name;
        EXPECT_NEAR(weapon->getScale().x, c.scale, 1e-5f) << c.name;
        EXPECT_NEAR(weapon->getScale().y, c.scale, 1e-5f) << c.name;
    }
}

// The mini-gun scene gets a three-frame Fire state used as the rifle's muzzle flash.
TEST(UnitWeapon, RifleScattersToOneSideFiresOncePerUpdateAndFlashes) {
    UnitWorld world;
    glatest::SceneBuilder flashScenes;
    cGlaScene* flashScene = flashScenes.addScene(u"mini-gun");
    world.resources().miniGunState = glatest::SceneBuilder::addState(*flashScene, u"Fire", 3);
    world.resources().soldierMachineGunSounds = world.sounds.list(5);
    auto* rifle = new cWeaponRifle(0);
    rifle->setLevel(1);
    // The weapon offset (0, -0.5) plus the barrel offset (0, -0.25) puts the bullet's start at the
    // carrier's local (0, -0.75).
    rifle->setOffset(0.0f, -0.5f);
    rifle->barrelOffset = zVec2f(0.0f, -0.25f);
    const float heading = 1.0f;
    Carrier carrier(world, rifle, zVec2f(3, 3), heading);

    float lowest = 1.0f, highest = -1.0f;
    // Sixty shots sample the scatter widely enough to find its bounds.
    for (int shot = 0; shot < 60; ++shot) {
        // Sounds left over from the previous shot are cleared, so only this shot's sound is seen.
        world.takePlayed();
        cVorlashObject* first = rifle->fire(zVec2f(), zVec2f());
        // A second fire in the same update yields nothing while the weapon cools down.
        EXPECT_EQ(rifle->fire(zVec2f(), zVec2f()), nullptr) << "cooling down";
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(first->isKindOf(cRifleBullet::getStaticClass()));
        // The bullet's angle is measured from the heading and wrapped, so a positive value means
        // it went to one side only.
        const float off = wrapAngle(first->getAngle() - heading);
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
        if (shot == 0) {
            EXPECT_EQ(first->getTeam(), cVorlashObject::TEAM_ENEMY);
            EXPECT_EQ(first->owner.get(), carrier.object);
            EXPECT_EQ(first->getLayer(), &world.layer);
            const zVec2f start = carrier.object->localToWorld(zVec2f(0.0f, -0.75f));
            EXPECT_NEAR(first->getPosition().x, start.x, 1e-4f);
            EXPECT_NEAR(first->getPosition().y, start.y, 1e-4f);
            EXPECT_TRUE(rifle->getMuzzleFlash().isPlaying());
            const auto played = world.takePlayed();
            ASSERT_EQ(played.size(), 1u);
            EXPECT_EQ(played[0].priority, 2);
            EXPECT_TRUE(contains(world.resources().soldierMachineGunSounds, played[0].sound));
        }
        // Seven updates cover the cooldown. Bullets are then deleted so they do not pile up across
        // the sixty shots.
        world.step(7);
        for (cRifleBullet* bullet : world.objectsOf<cRifleBullet>())
            bullet->deleteObject();
    }
    EXPECT_GE(lowest, -1e-4f) << "never to the other side";
    // The observed scatter stays below the 5 degree spread set for level 1, yet above 3 degrees,
    // so the spread is really used.
    EXPECT_LE(highest, 4.755f * kDegree + 1e-4f);
    EXPECT_GT(highest, 3.0f * kDegree) << "the scatter is used";
    EXPECT_FALSE(rifle->getMuzzleFlash().isPlaying()) << "three frames have passed";
}

TEST(UnitWeapon, BazookaScattersBothWaysAndKicksBack) {
    UnitWorld world;
    world.resources().soldierBazookaSounds = world.sounds.list(2);
    auto* bazooka = new cWeaponBazooka(0);
    bazooka->setLevel(3);
    Carrier carrier(world, bazooka, zVec2f(), 0.0f);
    float lowest = 1.0f, highest = -1.0f;
    for (int shot = 0; shot < 40; ++shot) {
        // The target lies straight ahead of a carrier at angle 0, so the rocket's wrapped angle is
        // its scatter.
        cVorlashObject* rocket = bazooka->fire(zVec2f(0, -10), zVec2f());
        ASSERT_NE(rocket, nullptr);
        ASSERT_TRUE(rocket->isKindOf(cBazookaShell::getStaticClass()));
        const float off = wrapAngle(rocket->getAngle());
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
        if (shot == 0) {
            world.step(2);
            // After the first shot the carrier gains positive y velocity, opposite to its facing
            // (0, -1).
            EXPECT_GT(carrier.body->getLinearVelocity().y, 0.0f) << "pushed backwards, away from (0, -1)";
        }
        // The cooldown is cleared by hand so the next shot fires without stepping the world.
        bazooka->cooldown = 0.0f;
        rocket->deleteObject();
    }
    // Scatter reaches past 1 degree on both sides but stays within 3 degrees.
    EXPECT_LT(lowest, -1.0f * kDegree);
    EXPECT_GT(highest, 1.0f * kDegree);
    EXPECT_GE(lowest, -3.0f * kDegree - 1e-4f);
    EXPECT_LE(highest, 3.0f * kDegree + 1e-4f);
}

TEST(UnitWeapon, ThrownItemsFlyFromTheMuzzleToTheTarget) {
    UnitWorld world;
    SoldierHooks hooks;
    auto* thrown = new cWeaponThrown(cWeaponThrown::ITEM_DYNAMITE, 0);
    thrown->setLevel(2);
    thrown->setOffset(0.5f, 0.0f);
    Carrier carrier(world, thrown, zVec2f(1, 1), 0.0f, cVorlashObject::TEAM_PLAYER);
    // The hook records the start as the carrier at (1, 1) plus the offset (0.5, 0), which is (1.5,
    // 1). ITEM_DYNAMITE arrives there as kind 4.
    cVorlashObject* item = thrown->fire(zVec2f(6, 1), zVec2f(3, 0));
    ASSERT_EQ(hooks.thrown.size(), 1u);
    EXPECT_EQ(hooks.thrown[0].kind, 4);
    EXPECT_EQ(hooks.thrown[0].start, zVec2f(1.5f, 1));
    EXPECT_EQ(hooks.thrown[0].target, zVec2f(6, 1));
    EXPECT_EQ(hooks.thrown[0].level, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTeam(), cVorlashObject::TEAM_PLAYER);
    EXPECT_EQ(item->owner.get(), carrier.object);
    EXPECT_EQ(item->getLayer(), &world.layer);
    // The cooldown starts at the 1.0 reload time. It is still positive after 30 updates and
    // reaches zero by 61.
    EXPECT_FLOAT_EQ(thrown->cooldown, 1.0f);
    world.step(30);
    EXPECT_GT(thrown->cooldown, 0.0f);
    world.step(31);
    EXPECT_LE(thrown->cooldown, 0.0f);
}

// Achievement system that records each set-achievement event as the narrowed name and its
// progress.
class RecordingAchievements : public zAchievementSystem {
public:
    RecordingAchievements() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<RecordingAchievements, zEventSetAchievement>(this, &RecordingAchievements::onSet)));
    }
    std::vector<std::pair<std::string, float>> set;

private:
    void onSet(zEventSetAchievement* event) { set.emplace_back(toNarrow(event->name), event->progress); }
};

TEST(UnitWeapon, FlameThrowerBurnsWhileFedAndItsSoundSwellsAndFades) {
    UnitWorld world;
    world.resources().flameThrowerSounds = world.sounds.list(1);
    auto* flamer = new cWeaponFlameThrower(0);
    flamer->setLevel(1);
    Carrier carrier(world, flamer, zVec2f(2, 2), 0.0f);
    // The looping flame sound already exists once the carrier is in the world, and starts silent.
    ASSERT_NE(flamer->flameSound, nullptr) << "made at world initialisation";
    EXPECT_EQ(flamer->flameSound->getSound(), world.resources().flameThrowerSounds[0]);
    EXPECT_TRUE(flamer->flameSound->isLooping());
    EXPECT_FLOAT_EQ(flamer->flameSound->getBaseVolume(), 0.0f);

    cVorlashObject* stream = flamer->fire(zVec2f(), zVec2f());
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(stream->isKindOf(cFireStreamEffect::getStaticClass()));
    EXPECT_EQ(stream->owner.get(), carrier.object);
    // The stream has kind 1 and does not pierce.
    EXPECT_EQ(static_cast<cFireStreamEffect*>(stream)->kind, 1);
    EXPECT_FALSE(static_cast<cFireStreamEffect*>(stream)->isPiercing());
    world.step();
    EXPECT_TRUE(flamer->burning);
    // While burning, each fire returns the same stream. After twelve fed updates the sound's
    // volume has reached 1.
    for (int update = 0; update < 11; ++update) {
        EXPECT_EQ(flamer->fire(zVec2f(), zVec2f()), stream) << "one stream while burning";
        world.step();
        EXPECT_TRUE(flamer->burning);
    }
    EXPECT_FLOAT_EQ(flamer->flameSound->getBaseVolume(), 1.0f);
    world.step();
    // Burning outlasts the last fire by one update only.
    EXPECT_TRUE(flamer->burning) << "one update without fire is still burning";
    world.step();
    EXPECT_FALSE(flamer->burning) << "two are not";
    world.step(8);
    // Eight more updates leave some volume; one more brings it to about 0.
    EXPECT_GT(flamer->flameSound->getBaseVolume(), 0.0f);
    world.step();
    EXPECT_NEAR(flamer->flameSound->getBaseVolume(), 0.0f, 1e-5f) << "ten updates of fading";
    // Firing after the fade starts a fresh stream.
    cVorlashObject* next = flamer->fire(zVec2f(), zVec2f());
    EXPECT_NE(next, nullptr);
    EXPECT_NE(next, stream) << "a new burst, a new stream";
}

// The death blast comes with or without the service and for either damage kind. Only a fire death,
// with an achievement system present, records the achievement once at progress 100.
TEST(UnitWeapon, FlameThrowerOwnersBlowUpAndFireDeathsEarnTheAchievement) {
    const struct {
        int32_t kind;
        bool service;
        size_t achievements;
    } cases[] = {{cEventTakeDamage::KIND_FIRE, true, 1}, {cEventTakeDamage::KIND_BULLET, true, 0},
                 {cEventTakeDamage::KIND_FIRE, false, 0}};
    for (const auto& c : cases) {
        UnitWorld world;
        // In the third case no achievement system exists at all, so nothing is recorded to check.
        std::unique_ptr<RecordingAchievements> achievements(c.service ? new RecordingAchievements() : nullptr);
        auto* flamer = new cWeaponFlameThrower(0);
        Carrier carrier(world, flamer, zVec2f(4, 5), 0.0f);
        cEventDestroy destroy(zVec2f(), zVec2f(), c.kind, false);
        carrier.object->sendEvent(&destroy);
        const auto blasts = world.objectsOf<cExplosionSoldier>();
        ASSERT_EQ(blasts.size(), 1u) << c.kind;
        // The blast is placed at the carrier's position, with team and attack team both 2.
        EXPECT_EQ(blasts[0]->getTeam(), 2);
        EXPECT_EQ(blasts[0]->attackTeam, 2);
        EXPECT_EQ(blasts[0]->getPosition(), zVec2f(4, 5));
        if (achievements) {
            ASSERT_EQ(achievements->set.size(), c.achievements) << c.kind;
            if (c.achievements) {
                EXPECT_EQ(achievements->set[0].first, "fight_fire_with_fire");
                EXPECT_FLOAT_EQ(achievements->set[0].second, 100.0f);
            }
        }
    }
}

// The plane gun in a layer with a camera of the half extents, flying at the velocity.
struct PlaneGunRig {
    // `gun` must be declared before `carrier`, because the carrier's initialiser reads it. Members
    // initialise in declaration order.
    PlaneGunRig(UnitWorld& world, const zVec2f& velocity, int32_t team = cVorlashObject::TEAM_ENEMY)
        : gun(new cWeaponPlaneMinigun()), carrier(world, gun, zVec2f(), 0.0f, team) {
        gun->leadTime = 2.0f;
        carrier.body->setLinearVelocity(velocity);
    }
    // The cooldown is cleared so every call fires. A shot that is not a plane bullet is returned
    // as null.
    cPlaneBullet* fire(const zVec2f& target) {
        gun->cooldown = 0.0f;
        cVorlashObject* shot = gun->fire(target, zVec2f());
        return shot && shot->isKindOf(cPlaneBullet::getStaticClass()) ? static_cast<cPlaneBullet*>(shot) : nullptr;
    }
    cWeaponPlaneMinigun* gun;
    Carrier carrier;
};

TEST(UnitWeapon, PlaneGunRangeUpCloseAtTheSweetSpotAndWhenUndefined) {
    UnitWorld world;
    auto* camera = new zWorld2Camera();
    world.layer.addObject(camera);
    // Without a renderer the view has no size; the rule takes what the camera reports.
    const zVec2f half = camera->getHalfExtents();

    PlaneGunRig rig(world, zVec2f(0.0f, -5.0f));
    // A target 12 away is inside 20, so the shot keeps the default 15 range and no run starts.
    cPlaneBullet* close = rig.fire(zVec2f(0, -12));
    ASSERT_NE(close, nullptr);
    EXPECT_FLOAT_EQ(close->flightDistance, 15.0f);
    EXPECT_FALSE(rig.gun->sweetSpot);
    EXPECT_FALSE(rig.gun->strafeLatched) << "no run up close";

    // Exactly 20 units away: the sweet spot, and the strafing rule already
    // (which there always ends 15 units along the flight from B, the muzzle).
    const zVec2f sweet(12.0f, -16.0f);
    // (12, -16) is exactly 20 from the muzzle at the origin.
    cPlaneBullet* atSweetSpot = rig.fire(sweet);
    ASSERT_NE(atSweetSpot, nullptr);
    EXPECT_TRUE(rig.gun->sweetSpot);
    EXPECT_TRUE(rig.gun->strafeLatched);
    EXPECT_EQ(rig.gun->strafeStart, sweet);
    EXPECT_NEAR(atSweetSpot->flightDistance, 15.0f, 1e-4f);

    // Farther on in the run the first target stays the run's start S. The
    // rule worked out here: A = T - lead x V; u from S toward the muzzle M;
    // Q where u leaves twice the view; B 20 short of T; k = (|A - M| / |A - B|)^2.
    const zVec2f t(0.0f, -30.0f), m(0.0f, 0.0f), v(0.0f, -5.0f);
    cPlaneBullet* strafe = rig.fire(t);
    ASSERT_NE(strafe, nullptr);
    EXPECT_FALSE(rig.gun->sweetSpot);
    EXPECT_EQ(rig.gun->strafeStart, sweet);
    // Worked through: A = (0, -30) - 2 × (0, -5) = (0, -20), u = (-0.6, 0.8), B = (0, -10), and k
    // = (20 / 10)^2 = 4. Only j, and so Q, depends on the camera's reported size.
    const zVec2f a = t - v * 2.0f;
    const zVec2f u = (m - sweet).normalised();
    const float j = std::min(2.0f * half.x / std::fabs(u.x), 2.0f * half.y / std::fabs(u.y));
    const zVec2f q = sweet + u * j;
    const zVec2f b = t - (t - m) * (20.0f / 30.0f);
    const float k = std::pow((a - m).length() / (a - b).length(), 2.0f);
    const zVec2f p = q + (b - q + v.normalised() * 15.0f) * k;
    EXPECT_NEAR(strafe->flightDistance, (m - p).length(), 1e-2f);
    // The strafing range here must differ from the default 15 by more than 1.
    EXPECT_GT(std::fabs(strafe->flightDistance - 15.0f), 1.0f);

    // A still plane, or a muzzle on the run's start, has no rule: the default range.
    PlaneGunRig still(world, zVec2f());
    cPlaneBullet* stillShot = still.fire(zVec2f(0, -30));
    ASSERT_NE(stillShot, nullptr);
    EXPECT_FLOAT_EQ(stillShot->flightDistance, 15.0f);
    // With the second argument equal to the first, the call returns the default 15.
    EXPECT_FLOAT_EQ(still.gun->strafingRange(zVec2f(0, -30), zVec2f(0, -30), zVec2f(1, 0)), 15.0f);
    rig.gun->strafeLatched = false;
    // With the latch cleared, this call starts a run at (0, -40). A = (0, -40) - 2 × (0, -10) =
    // (0, -20), which equals B. So |A - B| is 0 inside k, yet the range must stay finite.
    const float onB = rig.gun->strafingRange(zVec2f(0, -40), zVec2f(), zVec2f(0.0f, -10.0f));
    EXPECT_TRUE(std::isfinite(onB));
}

TEST(UnitWeapon, PlaneGunDamageBySideAndTheRunEndsAfterSixIdleUpdates) {
    UnitWorld world;
    // The weapon stats are global, so they are saved here and restored before the rest of the
    // test.
    cWeaponStats saved = gWeaponStats;
    for (uint32_t level = 0; level < cWeaponStats::kLevels; ++level) {
        gWeaponStats.enemy_plane_bullet_damage[level] = 1.0f + (float)level;
        gWeaponStats.player_plane_bullet_damage[level] = 10.0f * (1.0f + (float)level);
    }
    PlaneGunRig enemy(world, zVec2f(0, -5));
    PlaneGunRig friendly(world, zVec2f(0, -5), cVorlashObject::TEAM_PLAYER);
    enemy.gun->setLevel(2);
    friendly.gun->setLevel(2);
    // At level 2 the enemy table gives 1 + 2 = 3 and the player table gives 10 × 3 = 30, so damage
    // follows the carrier's side.
    EXPECT_FLOAT_EQ(enemy.fire(zVec2f(0, -5))->damage, 3.0f);
    EXPECT_FLOAT_EQ(friendly.fire(zVec2f(0, -5))->damage, 30.0f);
    gWeaponStats = saved;

    // A target 25 away lies beyond 20, so this shot latches a run.
    enemy.fire(zVec2f(0, -25));
    EXPECT_TRUE(enemy.gun->strafeLatched);
    // The update after the shot counts it; six more without one end the run.
    world.step(6);
    EXPECT_TRUE(enemy.gun->strafeLatched);
    world.step();
    EXPECT_FALSE(enemy.gun->strafeLatched) << "a new run starts with the next shot";
}

// Records what bomb bays drop.
class BayHooks : public HookRecorder {
public:
    BayHooks() {
        cUnitTestSeam& hooks = unitTestSeam();
        hooks.createPlaneBomb = [this](int32_t level, const zVec2f& drift) {
            made.push_back("bomb " + std::to_string(level));
            drifts.push_back(drift);
            return new cVorlashObject();
        };
        hooks.createSupplyDrop = [this](int32_t level) {
            made.push_back("supply " + std::to_string(level));
            return new cVorlashObject();
        };
        hooks.createCommandoDrop = [this](int32_t level, int32_t type) {
            made.push_back("commando " + std::to_string(level) + " " + std::to_string(type));
            return new cVorlashObject();
        };
    }
    std::vector<std::string> made;
    std::vector<zVec2f> drifts;
};

cGlaPropList bayKeys(float timeBetweenDrops, int32_t amount) {
    cGlaPropList keys;
    std::unique_ptr<cGlaPropFloat> time(new cGlaPropFloat());
    time->setName(u"Time Between Drops");
    time->value = timeBetweenDrops;
    keys.add(std::move(time));
    std::unique_ptr<cGlaPropInt> items(new cGlaPropInt());
    items->setName(u"Amount Of Items");
    items->value = amount;
    keys.add(std::move(items));
    return keys;
}

TEST(UnitWeapon, BombBayDropsItsRunThenPausesUntilTheNextApproach) {
    UnitWorld world;
    BayHooks hooks;
    auto* bay = new cWeaponPlaneItems(bayKeys(0.5f, 2), cWeaponPlaneItems::ITEM_BOMB);
    bay->setLevel(1);
    Carrier carrier(world, bay, zVec2f(10, 0), 0.0f);
    const zVec2f target;
    auto fireFrom = [&](float x) {
        carrier.object->setPosition(zVec2f(x, 0));
        return bay->fire(target, zVec2f());
    };
    // From 10 away the first call only records the distance.
    EXPECT_EQ(fireFrom(10), nullptr) << "the first call only measures";
    // At 2 away the carrier is inside 2 × 1.414 ≈ 2.83, and closer than before, so the bay drops.
    cVorlashObject* first = fireFrom(2);
    ASSERT_NE(first, nullptr) << "within 2 x 1.414 of the target";
    EXPECT_EQ(first->getAngle(), 0.0f);
    EXPECT_EQ(first->getPosition(), zVec2f(2, 0));
    EXPECT_EQ(fireFrom(2), nullptr) << "one item per reload interval";
    // Thirty-one updates pass the drop interval. The second of two items then finishes the run.
    world.step(31);
    EXPECT_NE(fireFrom(2), nullptr);
    EXPECT_TRUE(bay->runFinished);
    world.step(31);
    // After a run, nothing drops: not when nearer, and not when farther but leaving. Moving from 5
    // to 4 is a new approach, which resets the run and starts a pause of 1.0.
    EXPECT_EQ(fireFrom(1), nullptr) << "the run is over";
    EXPECT_EQ(fireFrom(5), nullptr) << "farther, but leaving";
    EXPECT_EQ(fireFrom(4), nullptr) << "away and closing: the bay resets";
    EXPECT_FALSE(bay->runFinished);
    EXPECT_FLOAT_EQ(bay->pauseTimer, 1.0f);
    EXPECT_EQ(fireFrom(2), nullptr) << "still pausing";
    // Sixty-one updates outlast the pause, so the next run drops.
    world.step(61);
    EXPECT_NE(fireFrom(2), nullptr) << "the next run";
    // Three items in all: two from the first run and one from the next. The level-1 bomb falls
    // with drift (0, -1) at heading 0.
    ASSERT_EQ(hooks.made.size(), 3u);
    EXPECT_EQ(hooks.made[0], "bomb 1");
    EXPECT_EQ(hooks.drifts[0], zVec2f(0, -1));
}

TEST(UnitWeapon, BombBayOfNoItemsDropsOneAndItemKinds) {
    UnitWorld world;
    BayHooks hooks;
    // An item count of 0 becomes 1 item per run.
    auto* empty = new cWeaponPlaneItems(bayKeys(0.5f, 0), cWeaponPlaneItems::ITEM_SUPPLY);
    EXPECT_EQ(empty->itemsPerRun, 1);
    Carrier carrier(world, empty, zVec2f(), 0.5f);
    // This call from 10 away only measures; the drop happens at 1 away.
    empty->fire(zVec2f(0, 10), zVec2f());
    EXPECT_NE(empty->fire(zVec2f(0, 1), zVec2f()), nullptr);
    EXPECT_TRUE(empty->runFinished) << "one item finishes the run";

    auto* commandos = new cWeaponPlaneItems(cWeaponPlaneItems::ITEM_COMMANDO);
    commandos->commandoType = 1;
    commandos->forceDrop = true;
    commandos->setLevel(2);
    Carrier plane(world, commandos, zVec2f(), 0.0f);
    // forceDrop skips the measuring call, so the item drops on the first call even with the target
    // far off.
    EXPECT_NE(commandos->fire(zVec2f(50, 50), zVec2f()), nullptr) << "forced: dropped at once";
    auto* bombs = new cWeaponPlaneItems(cWeaponPlaneItems::ITEM_BOMB);
    bombs->forceDrop = true;
    // At heading π/2 the bomb's drift (0, -1) is turned to (1, 0).
    Carrier bomber(world, bombs, zVec2f(), 1.5707964f);
    bombs->fire(zVec2f(50, 50), zVec2f());
    ASSERT_EQ(hooks.made.size(), 3u);
    // Supply and commando drops log no drift, so drifts[0] belongs to the bomber.
    EXPECT_EQ(hooks.made[0], "supply 0");
    EXPECT_EQ(hooks.made[1], "commando 2 1");
    EXPECT_EQ(hooks.made[2], "bomb 0");
    EXPECT_NEAR(hooks.drifts[0].x, 1.0f, 1e-5f) << "drift turned by the heading";
    EXPECT_NEAR(hooks.drifts[0].y, 0.0f, 1e-5f);
}

} // namespace

namespace {

// Without makers of their own the weapons' items are the real classes.
TEST(UnitWeapon, WithoutMakersTheItemsAreTheRealOrdnanceAndCanisters) {
    UnitWorld world;
    // The seam is saved, then replaced with a default one that has no makers, so the real
    // factories run. It is restored at the end.
    const cUnitTestSeam saved = unitTestSeam();
    unitTestSeam() = cUnitTestSeam();
    const zVec2f start(1, 2), target(6, 2);
    const struct {
        int32_t kind;
        bool dynamite;
    } thrown[] = {{cWeaponThrown::ITEM_DYNAMITE, true}, {3, false}, {0, false}};
    for (const auto& c : thrown) {
        // The items are never added to a layer, so the test owns and deletes them.
        std::unique_ptr<cVorlashObject> item(createThrownItem(c.kind, start, target, 1));
        ASSERT_NE(item, nullptr) << c.kind;
        EXPECT_EQ(dynamic_cast<cDynamite*>(item.get()) != nullptr, c.dynamite) << c.kind;
        EXPECT_EQ(dynamic_cast<cGrenade*>(item.get()) != nullptr, !c.dynamite) << c.kind;
    }
    std::unique_ptr<cVorlashObject> bomb(createPlaneBomb(2, zVec2f(0.5f, -1.0f)));
    auto* planeBomb = dynamic_cast<cPlaneBomb*>(bomb.get());
    ASSERT_NE(planeBomb, nullptr);
    EXPECT_EQ(planeBomb->weaponLevel, 2);
    // The plane bomb keeps the level and drift it was given unchanged.
    EXPECT_EQ(planeBomb->driftVelocity, zVec2f(0.5f, -1.0f));
    std::unique_ptr<cVorlashObject> canister(createSupplyDrop(1));
    auto* drop = dynamic_cast<cSupplyDrop*>(canister.get());
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(drop->falling) << "a canister leaves the bay falling";
    unitTestSeam() = saved;
}

} // namespace
