// The player's homing rocket: which enemy it takes at launch (cone, range,
// kind, sight, nearest), the slots of its later searches, a target deleted
// under it, and the boost that its explosion carries as a critical hit.

#include "game/Effects/support/ExplosionTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Effects/explosions/cExplosionShell.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cPlayerRocketShell.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using unittest::PlayerTankFixture;

// Fixture that gives all four rocket levels the same speed, tracking, damage and radius, so the
// weapon level makes no difference. The tank stands at (0, 40), away from the bodies placed near
// the origin, and one step settles it.
class PlayerRocket : public PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (uint32_t level = 0; level < 4; ++level) {
            gWeaponStats.player_rocket_speed[level] = 10.0f;
            gWeaponStats.player_rocket_tracking_speed[level] = 2.0f;
            gWeaponStats.player_rocket_damage[level] = 30.0f;
            gWeaponStats.player_rocket_radius[level] = 1.5f;
        }
        tank = addTank(zVec2f(0, 40), 0.0f);
        step();
    }

    // A body on a side at the bearing (radians from the rocket's nose) and distance from the origin.
    template <typename T, typename... Args>
    T* placeAt(float bearing, float distance, int32_t team, int32_t kind, Args... args) {
        // Each body is a static 0.5 sphere. The point (0, -distance) is turned by the bearing, so
        // bearing 0 at distance 5 lands at (0, -5), straight ahead of a rocket launched at the
        // origin with angle 0.
        auto* object = new T(args...);
        object->collisionKind = kind;
        auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
        body->addShape(new zCollisionSphere2(0.5f));
        object->addComponent(body);
        object->setPosition(turnedBy(zVec2f(0, -distance), bearing));
        main->addObject(object);
        object->setTeam(team);
        return object;
    }
    // An enemy is a ground unit on team 1.
    cVorlashObject* enemyAt(float bearing, float distance) {
        cVorlashObject* enemy = placeAt<cVorlashObject>(bearing, distance, 1, COLLISION_KIND_GROUND);
        enemy->isUnit = true;
        return enemy;
    }
    // The rocket starts at the origin on the player's team, owned by the tank. Its target, if any,
    // is already chosen once it is added to the layer.
    cPlayerRocketShell* launch() {
        auto* rocket = new cPlayerRocketShell(0.0f, 0);
        rocket->setTeam(0);
        rocket->owner = tank;
        main->addObject(rocket);
        return rocket;
    }

    cPlayerTank* tank = nullptr;
};

TEST_F(PlayerRocket, TakesTheNearestEnemyUnitInItsConeAndInSight) {
    const struct {
        const char* what;
        float bearing;
        bool taken;
    } cases[] = {{"0.45 rad off the nose", 0.45f, true}, {"0.55 rad off", 0.55f, false}, {"behind", 3.0f, false}};
    for (const auto& c : cases) {
        cVorlashObject* enemy = enemyAt(c.bearing, 15.0f);
        step();
        cPlayerRocketShell* rocket = launch();
        EXPECT_EQ(rocket->target.get() == enemy, c.taken) << c.what;
        // Deleting both bodies and stepping keeps each case from seeing the previous one's bodies.
        rocket->deleteObject();
        enemy->deleteObject();
        step();
    }

    // Not a prop, not through a wall, not of its own side; the nearest wins.
    cVorlashObject* prop =
        placeAt<explosiontest::StandIn>(0.0f, 5.0f, 1, COLLISION_KIND_GROUND, u"cPropObject", 1);
    prop->isUnit = true;
    cVorlashObject* friendly = placeAt<cVorlashObject>(0.1f, 6.0f, 0, COLLISION_KIND_GROUND);
    friendly->isUnit = true;
    cVorlashObject* walled = enemyAt(-0.2f, 12.0f);
    // A structure at 9 on the same bearing as the enemy at 12 blocks sight to it.
    placeAt<cVorlashObject>(-0.2f, 9.0f, 1, COLLISION_KIND_STRUCTURE);
    cVorlashObject* farther = enemyAt(0.3f, 14.0f);
    // Of the two enemies in sight, the one at 13 beats the one at 14.
    cVorlashObject* nearer = enemyAt(0.2f, 13.0f);
    step();
    cPlayerRocketShell* rocket = launch();
    EXPECT_EQ(rocket->target.get(), nearer);
    EXPECT_NE(rocket->target.get(), walled);
    EXPECT_NE(rocket->target.get(), farther);
    EXPECT_EQ(rocket->sensor.radius, 25.0f);
    EXPECT_EQ(rocket->sensor.owner, rocket);
}

TEST_F(PlayerRocket, SearchesOnItsOwnSlotAndSurvivesATargetDeletedUnderIt) {
    cPlayerRocketShell* first = launch();
    cPlayerRocketShell* second = launch();
    // Consecutive rockets take consecutive search slots, wrapping at 32.
    EXPECT_EQ(second->staggerSlot, (first->staggerSlot + 1) % 32);
    EXPECT_EQ(first->target.get(), nullptr);

    // An enemy that comes into view is taken on the rocket's slot, not before.
    cVorlashObject* enemy = enemyAt(0.0f, 12.0f);
    int updates = 0;
    // The 40-update cap exceeds the 32 slots, so the rocket's slot comes round at least once.
    while (!first->target.get() && updates < 40) {
        step();
        ++updates;
    }
    ASSERT_EQ(first->target.get(), enemy);
    // The update count minus one, masked with 31, must equal the rocket's slot.
    EXPECT_EQ((main->getUpdateCount() - 1) & 31, first->staggerSlot) << "found on its slot";

    enemy->deleteObject();
    step();
    // A target deleted rather than destroyed is dropped, and the rocket keeps flying.
    EXPECT_EQ(first->target.get(), nullptr) << "deleted without being destroyed: dropped";
    step(5);
    EXPECT_FALSE(first->finished) << "it flies on";
}

TEST_F(PlayerRocket, ABoostThatStartsDuringTheFlightMakesTheBlastCritical) {
    const struct {
        bool boost;
        bool critical;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        cPlayerRocketShell* rocket = launch();
        step();
        // No boost is active yet, so the flag starts false.
        EXPECT_FALSE(rocket->boostActive);
        if (c.boost)
            tank->activateBoost(cPlayerTank::BOOST_POWER, 30.0f);
        step();
        EXPECT_EQ(rocket->boostActive, c.boost) << "refreshed on every update";
        std::vector<zWorld2Obj*> before;
        // Blasts are counted before the explosion so the new one can be picked out as the last
        // entry.
        main->getObjectsOfClass(cExplosionShell::getStaticClass(), before);
        rocket->explode(nullptr, rocket->getPosition(), zVec2f(0, -1));
        std::vector<zWorld2Obj*> blasts;
        main->getObjectsOfClass(cExplosionShell::getStaticClass(), blasts);
        ASSERT_EQ(blasts.size(), before.size() + 1);
        EXPECT_EQ(static_cast<cExplosionShell*>(blasts.back())->critical, c.critical);
        EXPECT_TRUE(rocket->finished);
        // Clearing the boost and stepping 60 updates lets the next case start unboosted with this
        // rocket gone.
        tank->powerBoostActive = false;
        step(60);
    }
}

} // namespace
