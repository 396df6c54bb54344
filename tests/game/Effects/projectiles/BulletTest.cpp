// Bullets: the family's trails, speeds and lives, the hit rules by ray over
// each flown segment, the player's machine gun through soldiers and boosts,
// and the plane gun's strike at the end of its flight.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ShellTestSupport.h"

#include "Game/Effects/explosions/cCriticalSpark.h"
#include "Game/Effects/projectiles/cBulletEffects.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "render/zRenderEnums.h"
#include "world2D/zStretchedSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using effectstest::BoostingTank;
using explosiontest::HitLog;
using explosiontest::StandIn;
using explosiontest::Target;

using effectstest::kPlayerSide;
using effectstest::kEnemySide;
// Absolute slack for bullet speeds, positions and trail widths, which are built from products such
// as 36·29/60 and so are not compared exactly.
constexpr float kBulletTolerance = 1e-4f;

// Fills the enemy rifle, enemy minigun and player minigun tables with straight-line values per
// level, so each test can work out its expected speed and damage from the level alone.
class BulletTest : public effectstest::ShellLevelFixture {
protected:
    void SetUp() override {
        ShellLevelFixture::SetUp();
        // Speed is 30 + 6·level for all three guns: level 0 gives 30, level 1 gives 36, level 2
        // gives 42 and level 3 gives 48 units per second.
        for (cWeaponStats::LevelTable* table : {&gWeaponStats.enemy_rifle_speed, &gWeaponStats.enemy_minigun_speed,
                                                &gWeaponStats.player_minigun_speed})
            for (uint32_t level = 0; level < cWeaponStats::kLevels; ++level)
                (*table)[level] = 30.0f + 6.0f * (float)level;
        // Damage is 2 + level, so a level-0 rifle deals 2, a level-1 rifle deals 3 and a level-3
        // minigun deals 5.
        for (cWeaponStats::LevelTable* table : {&gWeaponStats.enemy_rifle_damage, &gWeaponStats.enemy_minigun_damage,
                                                &gWeaponStats.player_minigun_damage})
            for (uint32_t level = 0; level < cWeaponStats::kLevels; ++level)
                (*table)[level] = 2.0f + (float)level;
    }
    // A game object at the point whose box shape is in the group that the
    // side's shots meet (the enemy's shots meet group 0, the player's group 1).
    Target* boxTarget(int32_t team, const zVec2f& at, int32_t shotSide, HitLog* log = nullptr, int32_t tag = 0,
                      float angle = 0.0f) {
        // The half-extents are 0.5, so a box placed at y = -3 has its near face at y = -2.5, which
        // is where the tests below expect puffs, hits and sparks.
        auto* box = new zCollisionBox2(zVec2f(0.5f, 0.5f));
        box->tag = tag;
        auto* target = new Target(team, log);
        target->setAngle(angle);
        world->place(target, at, {box});
        // The group is set after placing the box and is chosen by the firing side, so only that
        // side's shots can meet this box whatever team the target is on.
        box->setGroup(shotSide == kPlayerSide ? 1 : 0);
        return target;
    }
    // A soldier stand-in with a dynamic round body.
    StandIn* soldier(int32_t team, const zVec2f& at, int32_t shotSide) {
        auto* man = new StandIn(u"cSoldier", team);
        man->setPosition(at);
        // A dynamic body, so a push from the player's bullet can be seen as a linear velocity on
        // the soldier.
        auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
        auto* shape = new zCollisionSphere2(0.3f);
        body->addShape(shape);
        man->addComponent(body);
        world->layer().addObject(man);
        shape->setGroup(shotSide == kPlayerSide ? 1 : 0);
        return man;
    }
    // Counts the plain spark effects that are still live; the critical sparks are a separate type
    // and are counted on their own where needed.
    size_t sparks() { return objectsOf<cBulletHit>().size(); }
};

// Each case fires at angle 0, which sends the shot straight down -y; every speed and damage comes
// from the fixture's tables except the plane bullet's.
TEST_F(BulletTest, TheFamilyDiffersInSpeedDamageTrailAndLife) {
    struct Case {
        const char* name;
        std::function<cBullet*()> make;
        float speed, damage, width;
        zRGBA head;
        int32_t layer;
        int lifeSteps; // gone after this many updates with nothing to hit
    } cases[] = {
        {"rifle 1", [] { return new cRifleBullet(0.0f, 1); }, 36.0f, 3.0f, 0.125f, zRGBA(255, 255, 0, 96), 34, 30},
        {"rifle 2", [] { return new cRifleBullet(0.0f, 2); }, 42.0f, 4.0f, 0.15f, zRGBA(255, 255, 0, 128), 34, 30},
        {"minigun 3", [] { return new cMiniGunBullet(0.0f, 3); }, 48.0f, 5.0f, 0.175f, zRGBA(255, 255, 255, 255), 34,
         60},
        {"player 0", [] { return new cPlayerMiniGunBullet(0.0f, 0, 0.0f, 0.0f); }, 30.0f, 2.0f, 0.1f,
         zRGBA(255, 255, 255, 255), 34, 60},
        {"plane 2", [] { return new cPlaneBullet(0.0f, 7.0f, 2); }, 60.0f, 7.0f, 0.25f, zRGBA(255, 255, 0, 128), 0, 20},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so a bullet or effect left over from the case before is
        // never counted.
        freshWorld();
        cBullet* bullet = c.make();
        // For example, level 1 of the rifle flies at 30 + 6 = 36 units per second straight down,
        // so its velocity is (0, -36).
        EXPECT_NEAR(bullet->velocity.y, -c.speed, kBulletTolerance) << c.name;
        EXPECT_NEAR(bullet->velocity.x, 0.0f, kBulletTolerance) << c.name;
        EXPECT_FLOAT_EQ(bullet->damage, c.damage) << c.name;
        zTracerSprite* trail = bullet->getTrail();
        // Corner 0 carries the head colour, and corner 3 always fades to transparent white.
        EXPECT_EQ(trail->getCornerColours()[0], c.head) << c.name;
        EXPECT_EQ(trail->getCornerColours()[3], zRGBA(255, 255, 255, 0)) << c.name;
        EXPECT_EQ(trail->getSortLayer(), c.layer) << c.name;
        EXPECT_EQ(trail->getBlendMode(), BLEND_MODE_ADDITIVE);
        EXPECT_EQ(trail->getTexture(), resources().fireTrailSprites[0]->getTexture());
        fire(bullet, kEnemySide, zVec2f());
        // After lifeSteps - 2 updates the bullet must still be flying, and two more updates must
        // end it. This pins each life to a two-update window, for example 28 to 30 updates for a
        // rifle.
        world->step(c.lifeSteps - 2);
        ASSERT_EQ(objectsOf<cVorlashObject>().size(), 1u) << c.name << ": still flying";
        const zVec2f* corners = trail->getCorners();
        // Corners 0 and 1 span the width of the trail, which is only measured once the bullet has
        // been flying.
        EXPECT_NEAR((corners[0] - corners[1]).length(), c.width, kBulletTolerance) << c.name;
        world->step(2);
        // All four bullet types are checked because the type changes from case to case.
        EXPECT_TRUE(objectsOf<cRifleBullet>().empty() && objectsOf<cMiniGunBullet>().empty() &&
                    objectsOf<cPlayerMiniGunBullet>().empty() && objectsOf<cPlaneBullet>().empty())
            << c.name;
    }
}

TEST_F(BulletTest, ARifleBulletFliesSpeedTimesHalfASecond) {
    // At angle π/2 the flight turns to +x, as the x check below shows; this is a level-1 rifle at
    // 36 units per second.
    auto* bullet = fire(new cRifleBullet(1.5707963f, 1), kEnemySide, zVec2f(1.0f, 1.0f));
    world->step(28);
    // Worked value: joining the layer counts as the first of the 29 updates, so x = 1 + 36·29/60 =
    // 18.4.
    EXPECT_NEAR(bullet->getPosition().x, 1.0f + 36.0f * 29.0f / 60.0f, 1e-3f) << "29 updates with its first";
    world->step(2);
    EXPECT_TRUE(objectsOf<cRifleBullet>().empty()) << "gone at 0.5 s: 18 units flown";
}

TEST_F(BulletTest, AnEnemyMinigunSparesItsOwnSideWithAPuffARifleHitsWithAnAlertAndASpark) {
    HitLog log;
    // The shooter sits far off at (20, 20), out of the bullet's path, so it only shows up as the
    // receiver of alerts.
    Target* shooter = world->addCircleTarget(kEnemySide, zVec2f(20.0f, 20.0f), 0.5f);
    // The vehicle is on the firing side and its box is in group 0, the group enemy shots meet, so
    // the shot reaches it even though both are on the same side.
    Target* vehicle = boxTarget(kEnemySide, zVec2f(0.0f, -3.0f), kEnemySide, &log);
    // A minigun shot from the vehicle's own side does no damage and raises no alert. It ends at
    // the box face with one puff and no spark.
    fire(new cMiniGunBullet(0.0f, 0), kEnemySide, zVec2f(), shooter);
    world->step(10);
    EXPECT_TRUE(vehicle->hits.empty());
    EXPECT_TRUE(vehicle->alerts.empty());
    auto puffs = objectsOf<cBulletPuff>();
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_NEAR(puffs[0]->getPosition().y, -2.5f, kBulletTolerance) << "where the ray met the box";
    EXPECT_EQ(sparks(), 0u);
    EXPECT_TRUE(objectsOf<cMiniGunBullet>().empty());

    // A rifle shot from that same side does hit the vehicle. It deals 2 (level 0), points along
    // its flight (0, -1) and alerts the vehicle to the shooter.
    fire(new cRifleBullet(0.0f, 0), kEnemySide, zVec2f(), shooter);
    world->step(6);
    ASSERT_EQ(vehicle->hits.size(), 1u);
    const cEventTakeDamage& hit = vehicle->hits[0];
    EXPECT_EQ(hit.damageKind, cEventTakeDamage::KIND_BULLET);
    EXPECT_EQ(hit.flags, cEventTakeDamage::FLAG_DIRECT_HIT);
    EXPECT_FLOAT_EQ(hit.amount, 2.0f);
    EXPECT_EQ(hit.direction, zVec2f(0.0f, -1.0f));
    EXPECT_NEAR(hit.hitPosition.y, -2.5f, kBulletTolerance);
    EXPECT_EQ(vehicle->alerts, std::vector<zWorld2Obj*>{shooter});
    auto spark = objectsOf<cBulletHit>();
    ASSERT_EQ(spark.size(), 1u);
    // Mirrored off the face it struck: back down, within 20 degrees (and its own first curl of 5).
    EXPECT_GT(spark[0]->getVelocity().y, 0.0f);
    // 0.4663 is tan 25°, that is the 20-degree spread plus the 5-degree curl, so the sideways
    // speed may be at most 0.4663 times the speed back down.
    EXPECT_LE(std::fabs(spark[0]->getVelocity().x), spark[0]->getVelocity().y * 0.4663f + kBulletTolerance);
}

// In the critical case the hit flags read 10 instead of 2 and the spark uses the thick width; a
// soldier takes the hit but never gets a spark.
TEST_F(BulletTest, AWeakSideHitIsCriticalWithAThickSparkAndSoldiersNeverSpark) {
    struct Case {
        float bodyAngle; // the body turned so the bullet's flight meets its local +x or +y
        int32_t flags;
        float sparkWidth;
    } cases[] = {
        {-1.5707963f, 10, cBulletHit::THICK_WIDTH}, // flying up = local +x
        {3.1415927f, 2, cBulletHit::THIN_WIDTH},    // flying up = local +y
    };
    for (const Case& c : cases) {
        freshWorld();
        // The box has tag 5 and is turned by the case's angle, so the same downward shot strikes a
        // different local face in each case.
        Target* target = boxTarget(kPlayerSide, zVec2f(0.0f, -3.0f), kEnemySide, nullptr, 5, c.bodyAngle);
        fire(new cRifleBullet(0.0f, 0), kEnemySide, zVec2f());
        world->step(6);
        ASSERT_EQ(target->hits.size(), 1u);
        EXPECT_EQ(target->hits[0].flags, c.flags);
        auto spark = objectsOf<cBulletHit>();
        ASSERT_EQ(spark.size(), 1u);
        // The spark's width is read from its trail after two more updates, not in the update that
        // created it.
        world->step(2);
        const zVec2f* corners = spark[0]->getTrail()->getCorners();
        EXPECT_NEAR((corners[0] - corners[1]).length(), c.sparkWidth, kBulletTolerance);
    }
    freshWorld();
    // The same shot at a soldier body records exactly one hit and no cBulletHit.
    StandIn* man = soldier(kPlayerSide, zVec2f(0.0f, -3.0f), kEnemySide);
    fire(new cRifleBullet(0.0f, 0), kEnemySide, zVec2f());
    world->step(6);
    EXPECT_EQ(man->hits.size(), 1u);
    EXPECT_EQ(sparks(), 0u);
}

TEST_F(BulletTest, AHitOnAShapeOfNoGameObjectEndsTheBulletQuietly) {
    // A static box from the physics world with no game object behind it.
    world->physics.addBox("Wall", zVec2f(0.0f, -3.0f), zVec2f(2.0f, 0.5f), zRigidBody2::BODY_STATIC);
    // A weak reference, so the deleted bullet reads as null rather than leaving a dangling
    // pointer.
    zWeakRefT<cRifleBullet> bullet(fire(new cRifleBullet(0.0f, 0), kEnemySide, zVec2f()));
    // At 30 units per second each update covers 0.5 units, so the wall face about 2.5 units away
    // is reached within 6 updates, long before the 30-update life runs out.
    world->step(6);
    EXPECT_EQ(bullet.get(), nullptr) << "ended at the wall, well before its half second";
    EXPECT_EQ(sparks(), 0u);
    EXPECT_TRUE(objectsOf<cBulletPuff>().empty());
}

// The player's bullet passes through the first soldier, giving it a push, and stops at the second;
// the third soldier is never reached. A vehicle stops the bullet at once and sparks.
TEST_F(BulletTest, ThePlayersBulletPushesThroughTheFirstSoldierAndStopsAtTheSecondOrAVehicle) {
    StandIn* first = soldier(kEnemySide, zVec2f(0.0f, -2.0f), kPlayerSide);
    StandIn* second = soldier(kEnemySide, zVec2f(0.0f, -4.0f), kPlayerSide);
    StandIn* third = soldier(kEnemySide, zVec2f(0.0f, -6.0f), kPlayerSide);
    fire(new cPlayerMiniGunBullet(0.0f, 0, 0.0f, 0.0f), kPlayerSide, zVec2f(0.0f, 0.0f));
    // 20 updates at 30 units per second is 10 units, far enough to reach the third soldier at y =
    // -6 if the bullet kept going.
    world->step(20);
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_EQ(second->hits.size(), 1u);
    EXPECT_TRUE(third->hits.empty());
    EXPECT_TRUE(objectsOf<cPlayerMiniGunBullet>().empty());
    EXPECT_LT(first->getBody()->getLinearVelocity().y, 0.0f) << "pushed along the bullet's path";
    EXPECT_EQ(sparks(), 0u);

    freshWorld();
    // The vehicle sits in front of the soldier, so the bullet's first contact is the box, which
    // ends it before it reaches the soldier.
    Target* vehicle = boxTarget(kEnemySide, zVec2f(0.0f, -2.0f), kPlayerSide);
    StandIn* behind = soldier(kEnemySide, zVec2f(0.0f, -4.0f), kPlayerSide);
    fire(new cPlayerMiniGunBullet(0.0f, 0, 0.0f, 0.0f), kPlayerSide, zVec2f());
    world->step(8);
    EXPECT_EQ(vehicle->hits.size(), 1u);
    EXPECT_TRUE(behind->hits.empty());
    EXPECT_EQ(sparks(), 1u);
}

TEST_F(BulletTest, ASoldierBetweenTheGunAndTheBulletIsHitAsItJoinsTheLayer) {
    Target* shooter = world->addCircleTarget(kPlayerSide, zVec2f(5.0f, 5.0f), 0.2f);
    StandIn* man = soldier(kEnemySide, zVec2f(0.0f, -1.0f), kPlayerSide);
    // The bullet is set up by hand and added straight to the layer with no step. The expectations
    // show the soldier, which lies between the origin and the bullet, is already hit at the moment
    // the bullet joins.
    auto* bullet = new cPlayerMiniGunBullet(0.0f, 0, 0.0f, 0.0f);
    bullet->setTeam(kPlayerSide);
    bullet->owner = shooter;
    bullet->setPosition(zVec2f(0.0f, -2.0f));
    world->layer().addObject(bullet);
    ASSERT_EQ(man->hits.size(), 1u);
    EXPECT_EQ(man->hits[0].flags, cEventTakeDamage::FLAG_DIRECT_HIT);
    EXPECT_EQ(man->alerts, std::vector<zWorld2Obj*>{shooter});
    // The hit ends the bullet as it joins the layer. With no boost, no small critical spark is
    // made.
    EXPECT_TRUE(bullet->isDeleted());
    EXPECT_TRUE(objectsOf<cCriticalSparkSmall>().empty());
}

TEST_F(BulletTest, DuringABoostThePlayersBulletIsCriticalAndLeavesASmallSparkWhereItEnds) {
    BoostingTank* tank = playerTank();
    // With cannonBoost set on the tank passed as owner, the bullet reports an active boost from
    // the moment it is fired.
    tank->cannonBoost = true;
    // Tag 0 and no turn, so the critical flags below come from the boost and not from a weak side.
    Target* vehicle = boxTarget(kEnemySide, zVec2f(0.0f, -3.0f), kPlayerSide, nullptr, 0);
    auto* bullet = fire(new cPlayerMiniGunBullet(0.0f, 0, 0.0f, 0.0f), kPlayerSide, zVec2f(), tank);
    EXPECT_TRUE(bullet->isBoostActive());
    world->step(5);
    ASSERT_EQ(vehicle->hits.size(), 1u);
    EXPECT_EQ(vehicle->hits[0].flags, 10);
    auto sparks = objectsOf<cCriticalSparkSmall>();
    ASSERT_EQ(sparks.size(), 1u);
    // The small critical spark is left where the bullet ended, the box face at y = -2.5.
    EXPECT_NEAR(sparks[0]->getPosition().y, -2.5f, kBulletTolerance);

    // A boost ending in flight is seen at the next update.
    freshWorld();
    tank = playerTank();
    // multiBoost is on when the bullet is fired and cleared before the first step. The plain hit
    // below shows the bullet reads the boost again during its updates rather than keeping the
    // value it had when fired.
    tank->multiBoost = true;
    Target* other = boxTarget(kEnemySide, zVec2f(0.0f, -6.0f), kPlayerSide);
    auto* late = fire(new cPlayerMiniGunBullet(0.0f, 0, 0.0f, 0.0f), kPlayerSide, zVec2f(), tank);
    tank->multiBoost = false;
    // The box face at y = -5.5 takes about 11 updates at 30 units per second; 14 updates leaves
    // room for the hit.
    world->step(14);
    ASSERT_EQ(other->hits.size(), 1u);
    EXPECT_EQ(other->hits[0].flags, cEventTakeDamage::FLAG_DIRECT_HIT);
    EXPECT_TRUE(objectsOf<cCriticalSparkSmall>().empty());
    (void)late;
}

TEST_F(BulletTest, APlaneBulletStrikesAfterItsFlightAndHitsBothSidesInTheSquare) {
    struct Case {
        float flight;
        // With 15 units of flight the strike falls on update 15, so the bullet covers one unit per
        // update, that is 60 units per second.
        int strikeUpdate;
    } cases[] = {{cPlaneBullet::DEFAULT_FLIGHT, 20}, {15.0f, 15}};
    for (const Case& c : cases) {
        freshWorld();
        HitLog log;
        // The strike point lies straight ahead at the flight distance; every target below is
        // placed relative to it.
        const zVec2f strike(0.0f, -c.flight);
        // The targets near the strike point are hit on both sides. The one two units past it is
        // outside the square, and the one at y = -5 is in the path but is only passed over in
        // flight.
        Target* mine = boxTarget(kEnemySide, strike + zVec2f(0.8f, 0.0f), kEnemySide, &log);
        Target* theirs = boxTarget(kPlayerSide, strike + zVec2f(-0.8f, 0.3f), kEnemySide, &log);
        StandIn* man = soldier(kPlayerSide, strike + zVec2f(0.0f, 1.2f), kEnemySide);
        Target* far = boxTarget(kPlayerSide, strike + zVec2f(0.0f, -2.0f), kEnemySide, &log);
        Target* onTheWay = boxTarget(kPlayerSide, zVec2f(0.0f, -5.0f), kEnemySide, &log);
        Target* shooter = world->addCircleTarget(kEnemySide, zVec2f(30.0f, 0.0f), 0.2f);
        // The 4 passed here is the damage each strike hit carries, as the amount check below
        // shows.
        auto* plane = new cPlaneBullet(0.0f, 4.0f, 0);
        plane->flightDistance = c.flight;
        zWeakRefT<cPlaneBullet> bullet(fire(plane, kEnemySide, zVec2f(), shooter));
        // The sounds are cleared after firing, so only the strike's sound is counted.
        sounds.played.clear();
        // Joining the layer is the first update, so strikeUpdate - 2 steps bring the bullet to one
        // update short of its strike, and the single step after that is the strike.
        world->step(c.strikeUpdate - 2);
        EXPECT_TRUE(log.hits.empty()) << "nothing while in flight";
        ASSERT_NE(bullet.get(), nullptr);
        world->step();
        EXPECT_EQ(bullet.get(), nullptr) << c.flight;
        for (Target* hit : {mine, theirs})
            ASSERT_EQ(hit->hits.size(), 1u) << c.flight;
        EXPECT_EQ(man->hits.size(), 1u);
        EXPECT_TRUE(far->hits.empty());
        EXPECT_TRUE(onTheWay->hits.empty());
        EXPECT_EQ(mine->hits[0].flags, cEventTakeDamage::FLAG_DIRECT_HIT);
        EXPECT_EQ(mine->hits[0].damageKind, cEventTakeDamage::KIND_BULLET);
        EXPECT_FLOAT_EQ(mine->hits[0].amount, 4.0f);
        EXPECT_EQ(mine->alerts, std::vector<zWorld2Obj*>{shooter});
        EXPECT_EQ(sparks(), 2u) << "the two vehicles; not the soldier";
        auto bursts = objectsOf<cBulletHittingGround>();
        ASSERT_EQ(bursts.size(), 1u);
        // The ground burst points along the bullet's flight.
        EXPECT_EQ(bursts[0]->getDirection(), zVec2f(0.0f, -1.0f));
        EXPECT_NEAR(bursts[0]->getPosition().y, -c.flight, 1e-3f) << "struck where its flight ended";
        ASSERT_EQ(sounds.played.size(), 1u);
        // The sound plays on the bullet's own source; no new source is spawned.
        EXPECT_FALSE(sounds.played[0].spawned) << "on its own source";
        EXPECT_TRUE(setOf(resources().planeGunGroundPairSounds).holds(sounds.played[0].sound));
    }
}

} // namespace
