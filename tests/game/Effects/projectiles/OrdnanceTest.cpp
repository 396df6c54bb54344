// Falling and thrown ordnance: the plane bomb's side, drift and shadow, the
// grenade's and the dynamite's throw, landing and explosion, mines going off
// once on a touch or on destruction and freeing their path cells, and the
// cluster mine's bomblets.

#include "game/Map/support/MapTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Effects/explosions/cExplosiveFragment.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/Effects/projectiles/cPlaneBomb.h"
#include "Game/Effects/projectiles/cThrownExplosive.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cMapControl.h"
#include "game/support/LiveObjects.h"
#include "gla/cGlaElement.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

class Ordnance : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        // The base setup may already have failed fatally, in which case there is no world to fill
        // tables for.
        if (HasFatalFailure())
            return;
        // Four levels with straight-line damage. For example, a level-1 grenade deals 10 + 1 = 11,
        // level-2 dynamite deals 22, and a level-2 plane bomb deals 42 for team 0 or 32 for team
        // 1.
        for (uint32_t level = 0; level < 4; ++level) {
            gWeaponStats.enemy_grenade_damage[level] = 10.0f + (float)level;
            gWeaponStats.enemy_grenade_radius[level] = 2.0f;
            gWeaponStats.enemy_dynamite_damage[level] = 20.0f + (float)level;
            gWeaponStats.enemy_dynamite_radius[level] = 3.0f;
            gWeaponStats.enemy_bomb_damage[level] = 30.0f + (float)level;
            gWeaponStats.enemy_bomb_radius[level] = 4.0f;
            gWeaponStats.player_plane_bomb_damage[level] = 40.0f + (float)level;
            gWeaponStats.player_plane_bomb_radius[level] = 5.0f;
            gWeaponStats.enemy_mine_damage[level] = 7.0f;
            gWeaponStats.enemy_mine_radius[level] = 2.0f;
        }
    }
    template <typename T>
    std::vector<T*> all() {
        // Collects the live objects of that type in the main layer.
        return gametest::liveObjectsOf<T>(*main);
    }
    // Counts as gone when the weak reference has been cleared or the object has been marked
    // deleted.
    static bool gone(const zWeakRefT<zWorld2Obj>& object) { return !object.get() || object.get()->isDeleted(); }
    template <typename T>
    T* add(T* object) {
        main->addObject(object);
        return object;
    }
    // Steps until the object has gone (at most ten seconds); answers the steps taken.
    int stepUntilGone(const zWeakRefT<zWorld2Obj>& object) {
        int steps = 0;
        // The 600-step cap is ten seconds at 60 updates per second, so a throw that never lands
        // cannot hang the test.
        while (!gone(object) && steps < 600) {
            step();
            ++steps;
        }
        return steps;
    }
};

TEST_F(Ordnance, ThrowsLandOnTheAimHeldToTwoToTenUnitsInTheSameTime) {
    const zVec2f start(1.0f, 2.0f);
    // Landing points: an aim of 7 units lands at 7, an aim of 15 is held to 10, an aim of length 1
    // is pushed out to 2 along the same line, and a zero aim lands where it started.
    const struct {
        zVec2f aim;
        zVec2f landing;
    } cases[] = {
        {zVec2f(7, 0), zVec2f(7, 0)},
        {zVec2f(0, -15), zVec2f(0, -10)},
        {zVec2f(-0.6f, 0.8f), zVec2f(-1.2f, 1.6f)},
        {zVec2f(0, 0), zVec2f(0, 0)},
    };
    int flight = -1;
    for (const auto& c : cases) {
        // The throw velocity must come out finite even for a zero aim, where no direction can be
        // taken.
        const zVec2f v = cThrownExplosive::throwVelocityFor(start, start + c.aim, -9.81f);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        auto* grenade = add(new cGrenade(start, start + c.aim, 1));
        grenade->setTeam(cVorlashObject::TEAM_ENEMY);
        zWeakRefT<zWorld2Obj> held(grenade);
        // Blasts are snapshotted before each throw, so the new blast is the one that is not in
        // this list.
        const std::vector<cExplosionDynamite*> before = all<cExplosionDynamite>();
        const int steps = stepUntilGone(held);
        if (flight < 0)
            flight = steps;
        // Joining the layer is an update of its own; the first one may have no time step.
        EXPECT_NEAR(steps, flight, 1) << "every throw lasts the same";
        const cExplosionDynamite* blast = nullptr;
        for (cExplosionDynamite* each : all<cExplosionDynamite>())
            if (std::find(before.begin(), before.end(), each) == before.end())
                blast = each;
        ASSERT_NE(blast, nullptr);
        EXPECT_NEAR(blast->getPosition().x, start.x + c.landing.x, 0.2f);
        EXPECT_NEAR(blast->getPosition().y, start.y + c.landing.y, 0.2f);
        // Level 1 grenade damage: 10 + 1.
        EXPECT_FLOAT_EQ(blast->damage, 11.0f);
        EXPECT_EQ(blast->getTeam(), cVorlashObject::TEAM_ENEMY);
    }
    // Every throw takes 10/9.81 ≈ 1.02 s, about 61 updates, and the check allows two updates
    // either way.
    EXPECT_NEAR((float)flight / 60.0f, 10.0f / 9.81f, 2.0f / 60.0f);
}

TEST_F(Ordnance, AGrenadeExplodesInItsLandingUpdateDynamiteInTheNext) {
    auto* grenade = add(new cGrenade(zVec2f(), zVec2f(5, 0), 0));
    auto* dynamite = add(new cDynamite(zVec2f(0, 5), zVec2f(5, 5), 2));
    zWeakRefT<zWorld2Obj> heldGrenade(grenade);
    zWeakRefT<zWorld2Obj> heldDynamite(dynamite);
    EXPECT_TRUE(dynamite->useSecondPair) << "dynamite shows its animated pair";
    // Steps until the grenade stops falling; it may also be gone in that same update.
    while (!gone(heldGrenade) && grenade->falling)
        step();
    EXPECT_TRUE(gone(heldGrenade)) << "the landing update explodes it";
    ASSERT_FALSE(gone(heldDynamite));
    EXPECT_TRUE(dynamite->landed);
    // Landing zeroes the dynamite's throw velocity and spin, but it only explodes on the following
    // update.
    EXPECT_EQ(dynamite->getThrowVelocity(), zVec2f());
    EXPECT_EQ(dynamite->getSpinDirection(), 0);
    EXPECT_TRUE(all<cExplosionDynamite>().size() == 1u);
    step();
    EXPECT_TRUE(gone(heldDynamite));
    const std::vector<cExplosionDynamite*> blasts = all<cExplosionDynamite>();
    ASSERT_EQ(blasts.size(), 2u);
    // The later blast is the dynamite's, at level 2: 20 + 2 = 22.
    EXPECT_FLOAT_EQ(blasts[1]->damage, 22.0f);
}

TEST_F(Ordnance, PlaneBombsTakeTheirSidesValuesAndDriftAlongTheHeading) {
    auto* plane = add(new zWorld2Obj());
    plane->setPosition(zVec2f(0, -8));
    const struct {
        int32_t team;
        float damage;
    } cases[] = {{0, 42.0f}, {1, 32.0f}};
    for (const auto& c : cases) {
        // Level 2 bomb; as the checks below show, it drifts toward -y by about one unit per second
        // while it falls.
        auto* bomb = new cPlaneBomb(2, 0.0f, -1.0f);
        bomb->owner = plane;
        bomb->setTeam(c.team);
        bomb->setPosition(zVec2f(4, -6));
        add(bomb);
        // The bomb is 4 units from its plane in x and 2 in y (-6 against -8), so the factors drop
        // by 0.00025 per unit: 0.0045 - 0.001 and 0.0045 - 0.0005.
        EXPECT_FLOAT_EQ(bomb->shadowFactorX, 0.0045f - 0.00025f * 4.0f);
        EXPECT_FLOAT_EQ(bomb->shadowFactorY, 0.0045f - 0.00025f * 2.0f);
        zWeakRefT<zWorld2Obj> held(bomb);
        const size_t before = all<cExplosionPlaneBomb>().size();
        int steps = 0;
        // Steps until a new plane-bomb blast appears, with the same ten-second cap.
        while (all<cExplosionPlaneBomb>().size() == before && steps < 600) {
            step();
            ++steps;
        }
        EXPECT_NEAR((float)steps / 60.0f, 0.90f, 0.05f);
        const cExplosionPlaneBomb* blast = all<cExplosionPlaneBomb>().back();
        EXPECT_FLOAT_EQ(blast->damage, c.damage) << c.team;
        EXPECT_EQ(blast->getTeam(), c.team);
        // 0.9 s of drift at one unit per second puts the blast at y = -6.9.
        EXPECT_NEAR(blast->getPosition().y, -6.0f - 0.90f, 0.05f) << "ahead along the heading";
        step();
        EXPECT_TRUE(gone(held)) << "the update after landing";
    }
    auto* orphan = new cPlaneBomb(0, 0.0f, 0.0f);
    orphan->setPosition(zVec2f(9, 9));
    add(orphan);
    // With no owner there is no plane to measure from, so the factor keeps its base value.
    EXPECT_FLOAT_EQ(orphan->shadowFactorX, 0.0045f) << "no plane, no offset";
}

class Mines : public Ordnance {
protected:
    void SetUp() override {
        Ordnance::SetUp();
        if (HasFatalFailure())
            return;
        // A 2048-by-2048 map (64·32 a side) is added and opened, so a mine can block and later
        // free its path cell.
        map = new cMapControl(64 * 32, 64 * 32);
        main->addObject(map);
        maptest::openLevel(*map);
        // The definition text holds one template with an int "Team" and a scene "Level" whose
        // "Main" state places a single game object at (6, 6) with Team 1.
        definitions.reset(new unittest::Definitions(
            "template \"Mine\"\n    int \"Team\"\nend\nscene \"Level\"\n    state \"Main\"\n"
            "        gameObj \"A\"\n            template \"Mine\"\n            pos 6 6\n            prop int \"Team\" 1\n"
            "        end\n    end\nend\n"));
        std::vector<cGlaElement*> elements;
        definitions->scene(u"Level")->getStates().front()->collectGameObjs(elements);
        ASSERT_EQ(elements.size(), 1u);
        // The single element found here is the one every mine in these tests is built from.
        element = static_cast<cGlaElementPos*>(elements.front());
    }
    uint8_t costUnder(const zVec2f& point) {
        int32_t column = 0, row = 0;
        // Turns the world point into a grid column and row, then reads the path cost stored at
        // that cell.
        map->getGrid().worldToCell(point, column, row);
        return maptest::costAt(*map, column, row);
    }
    // Builds a contact event with the mine as obj, which is the shape onContact receives.
    zEventContact2 touch(zWorld2Obj* mine, zWorld2Obj* other, int32_t state, const zVec2f& relative) {
        zEventContact2 contact;
        contact.obj = mine;
        contact.otherObj = other;
        contact.state = state;
        contact.relativeVelocity = relative;
        return contact;
    }

    cMapControl* map = nullptr;
    std::unique_ptr<unittest::Definitions> definitions;
    cGlaElementPos* element = nullptr;
};

TEST_F(Mines, AMineGoesOffOnceOnTheFirstTouchOfAnythingButTheGround) {
    auto* mine = add(new cMine(*element));
    EXPECT_EQ(mine->getTeam(), 1);
    EXPECT_EQ(mine->getPosition(), zVec2f(6, 6));
    ASSERT_NE(mine->look, nullptr) << "the demo pack's \"mine cluster\"";
    ASSERT_NE(mine->getBody(), nullptr);
    EXPECT_FALSE(mine->getBody()->getShapes().empty());
    // A live mine blocks the path cell it sits on.
    EXPECT_EQ(costUnder(zVec2f(6, 6)), cMapControl::COST_BLOCKED);

    cGround ground;
    // A starting touch from the ground and a lasting touch from a crate leave the mine armed.
    zEventContact2 fromGround = touch(mine, &ground, zEventContact2::STATE_BEGIN, zVec2f(1, 0));
    mine->onContact(&fromGround);
    cVorlashObject crate;
    zEventContact2 lasting = touch(mine, &crate, zEventContact2::STATE_PERSIST, zVec2f(1, 0));
    mine->onContact(&lasting);
    EXPECT_FALSE(mine->exploded) << "the ground and lasting touches never set it off";

    // The first starting touch from anything else sets the mine off. The blast points opposite the
    // toucher's relative velocity, so (0, 3) gives (0, -1).
    zEventContact2 first = touch(mine, &crate, zEventContact2::STATE_BEGIN, zVec2f(0, 3));
    mine->onContact(&first);
    EXPECT_TRUE(mine->exploded);
    step();
    const std::vector<cExplosionMine*> blasts = all<cExplosionMine>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->direction, zVec2f(0, -1)) << "back the way the toucher came";
    EXPECT_EQ(blasts[0]->getTeam(), 1);
    EXPECT_EQ(blasts[0]->owner.get(), mine);
    // After the blast the body is removed, the look switches to the scene's second state and the
    // path cell is free.
    EXPECT_EQ(mine->getBody(), nullptr);
    ASSERT_NE(mine->look, nullptr);
    EXPECT_EQ(mine->look->getState(), mine->scene->getStates()[1].get()) << "the exploded look";
    EXPECT_EQ(costUnder(zVec2f(6, 6)), cMapControl::COST_FREE);

    // A repeated touch and a destroy event after the blast produce no second blast and no
    // fragments.
    mine->onContact(&first);
    cEventDestroy destroy(zVec2f(1, 0), zVec2f(6, 6), 0, false);
    mine->sendEvent(&destroy);
    step();
    EXPECT_EQ(all<cExplosionMine>().size(), 1u) << "never twice";
    EXPECT_TRUE(all<cExplosiveFragment>().empty());
}

TEST_F(Mines, DestructionSetsItOffAndAStillTouchPointsNowhere) {
    auto* shot = add(new cMine(*element));
    // Damage alone sets the mine off. Its blast takes the damage direction (1, 0).
    cEventTakeDamage hit(5.0f, zVec2f(1, 0), zVec2f(6, 6), cEventTakeDamage::KIND_BULLET, 0);
    shot->sendEvent(&hit);
    EXPECT_TRUE(shot->exploded);

    auto* touched = add(new cMine(*element));
    cVorlashObject crate;
    // A touch with zero relative velocity still sets the mine off, but its blast direction is (0,
    // 0).
    zEventContact2 still = touch(touched, &crate, zEventContact2::STATE_BEGIN, zVec2f());
    touched->onContact(&still);
    step();
    const std::vector<cExplosionMine*> blasts = all<cExplosionMine>();
    ASSERT_EQ(blasts.size(), 2u);
    EXPECT_EQ(blasts[0]->direction, zVec2f(1, 0));
    EXPECT_EQ(blasts[1]->direction, zVec2f(0, 0));
}

TEST_F(Mines, AClusterMineThrowsFiveBomblets) {
    auto* mine = add(new cClusterMine(*element));
    // Destroying a cluster mine throws five fragments at once, each carrying the mine's damage of
    // 7 and its team.
    cEventDestroy destroy(zVec2f(0, 1), zVec2f(6, 6), 0, false);
    mine->sendEvent(&destroy);
    const std::vector<cExplosiveFragment*> fragments = all<cExplosiveFragment>();
    ASSERT_EQ(fragments.size(), 5u);
    for (const cExplosiveFragment* fragment : fragments) {
        EXPECT_FLOAT_EQ(fragment->damage, 7.0f);
        EXPECT_EQ(fragment->getTeam(), 1);
        EXPECT_FLOAT_EQ(fragment->gravity, 20.0f);
        EXPECT_FLOAT_EQ(fragment->damping, 0.99f);
        // The ground speed is the length of the horizontal velocity and must be 3 to 7, with the
        // upward speed 12 to 20.
        const float ground = std::sqrt(fragment->velocity.dot(fragment->velocity));
        EXPECT_GE(ground, 3.0f);
        EXPECT_LE(ground, 7.0f);
        EXPECT_GE(fragment->verticalSpeed, 12.0f);
        EXPECT_LE(fragment->verticalSpeed, 20.0f);
    }
    // A second destroy adds no more fragments.
    mine->sendEvent(&destroy);
    EXPECT_EQ(all<cExplosiveFragment>().size(), 5u);
}

} // namespace
