// The explosion kinds: their damage and reach, which pass each runs with
// which arguments, their sounds, the shell explosion's animation, the
// thrown pieces and the big vehicle's run of sub-explosions.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "Game/Effects/explosions/cExplosionBigVehicle.h"
#include "Game/Effects/explosions/cExplosionDamageComponent.h"
#include "Game/Effects/explosions/cExplosionShell.h"
#include "Game/Effects/explosions/cExplosionTracer.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Effects/fragments/cFlamingFragment.h"
#include "gla/cGlaControllerScene.h"
#include "gla/support/GlaSceneBuilder.h"
#include "gla/zGlaAnimRenderable.h"
#include "support/LogCapture.h"
#include "world2D/zRenderableSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using explosiontest::StandIn;
using explosiontest::Target;

using effectstest::kPlayerSide;
using effectstest::kEnemySide;

// The fixture fills weapon tuning and player stats that the explosion kinds read when they are
// built.
class ExplosionKindsTest : public effectstest::ExplosionLevelFixture {
protected:
    // In each level table, only the entry a kind reads differs from 1: the mine reads index 0,
    // artillery 2 and bomb 3. A kind that reads the wrong index therefore gets 1. The real
    // gPlayerStats is saved and replaced by the fixture's stats at difficulty 1.
    void SetUp() override {
        ExplosionLevelFixture::SetUp();
        setTable(gWeaponStats.enemy_mine_damage, {25.0f, 1.0f, 1.0f, 1.0f});
        setTable(gWeaponStats.enemy_mine_radius, {1.5f, 1.0f, 1.0f, 1.0f});
        setTable(gWeaponStats.enemy_artillery_damage, {1.0f, 1.0f, 30.0f, 1.0f});
        setTable(gWeaponStats.enemy_artillery_radius, {1.0f, 1.0f, 2.5f, 1.0f});
        setTable(gWeaponStats.player_bomb_damage, {1.0f, 1.0f, 1.0f, 120.0f});
        setTable(gWeaponStats.player_bomb_radius, {1.0f, 1.0f, 1.0f, 4.0f});
        setTable(gWeaponStats.enemy_flamer_exp_damage, {15.0f, 1.0f, 1.0f, 1.0f});
        setTable(gWeaponStats.enemy_flamer_exp_radius, {2.0f, 1.0f, 1.0f, 1.0f});
        gWeaponStats.rolling_bomb_damage = 40.0f;
        gWeaponStats.rolling_bomb_radius = 2.5f;
        gWeaponStats.explosion_damage_generic = 20.0f;
        gWeaponStats.explosion_damage_fuel = 35.0f;
        gWeaponStats.explosion_damage_ordnance = 50.0f;
        m_savedStats = gPlayerStats;
        gPlayerStats = &stats;
        stats.difficulty = 1;
    }
    // gPlayerTank is cleared before the stats are restored, so that no test leaves a tank pointer
    // behind in its destroyed world.
    void TearDown() override {
        gPlayerTank = nullptr;
        gPlayerStats = m_savedStats;
        ExplosionLevelFixture::TearDown();
    }

    // Writes the values into the table in order, starting at index 0.
    static void setTable(cWeaponStats::LevelTable& table, std::initializer_list<float> values) {
        uint32_t i = 0;
        for (float value : values)
            table[i++] = value;
    }
    // The damage a target received once every delayed component delivered.
    static float received(const Target* target) {
        // Sums the amounts of all recorded hits, so damage split over several delayed hits still
        // adds up to one total.
        float total = 0.0f;
        for (const cEventTakeDamage& hit : target->hits)
            total += hit.amount;
        return total;
    }

    cPlayerStats stats;

private:
    cPlayerStats* m_savedStats = nullptr;
};

// Each case gives the expected damage, outer and inner radius, and three flags. Most kinds put the
// inner radius at 0.6 of the outer (1.5 → 0.9, 4 → 2.4), but the rolling bomb uses 0.9 (2.5 →
// 2.25) and the vehicle kinds 0.4 (5 → 2). Some kinds take their reach from the size argument:
// generic 5 → 10, linear 0.2 → 0.4, and vehicle side 2 → visual size 5.
TEST_F(ExplosionKindsTest, EachKindTakesItsDamageAndReachFromItsInputsOrTheTuning) {
    const cSpriteList pieces;
    struct Case {
        const char* name;
        std::function<cExplosion*()> make;
        float damage, outer, inner;
        bool directHits, heavyBlast, dealsDamage;
    } cases[] = {
        {"mine", [] { return new cExplosionMine(); }, 25.0f, 1.5f, 0.9f, false, false, false},
        {"plane bomb", [] { return new cExplosionPlaneBomb(12.0f, 3.0f); }, 12.0f, 3.0f, 1.8f, false, false, false},
        {"artillery", [] { return new cExplosionArtillery(2); }, 30.0f, 2.5f, 1.5f, true, false, false},
        {"bomb", [] { return new cExplosionBomb(3); }, 120.0f, 4.0f, 2.4f, true, true, false},
        {"dynamite", [] { return new cExplosionDynamite(9.0f, 2.0f); }, 9.0f, 2.0f, 1.2f, false, false, false},
        {"soldier", [] { return new cExplosionSoldier(); }, 15.0f, 2.0f, 1.2f, false, false, false},
        {"rolling bomb", [] { return new cExplosionRollingBomb(zVec2f(1, 1)); }, 40.0f, 2.5f, 2.25f, false, false, false},
        {"generic", [] { return new cEffectGenericExplosion(zVec2f(5, 3)); }, 20.0f, 10.0f, 6.0f, false, false, true},
        {"linear", [] { return new cEffectLinearScaleGenExplosion(zVec2f(0.2f, 0.2f), 7.0f); }, 7.0f, 0.4f, 0.24f,
         false, false, true},
        {"fuel", [] { return new cExplosionFuel(zVec2f(5, 5)); }, 35.0f, 5.0f, 3.0f, false, false, true},
        {"ordnance", [] { return new cExplosionOrdnance(zVec2f(5, 5)); }, 50.0f, 5.0f, 3.0f, false, false, true},
        {"vehicle", [] { return new cExplosionVehicle(zVec2f(2, 4), false); }, 10.0f, 5.0f, 2.0f, false, false, false},
        {"dusty", [] { return new cEffectDustyExplosion(zVec2f(2, 4)); }, 10.0f, 5.0f, 2.0f, false, false, false},
        {"haystack", [&] { return new cEffectHaystackExplosion(zVec2f(2, 4), pieces, true); }, 10.0f, 5.0f, 2.0f,
         false, false, false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<cExplosion> explosion(c.make());
        EXPECT_FLOAT_EQ(explosion->damage, c.damage) << c.name;
        EXPECT_FLOAT_EQ(explosion->outerRadius, c.outer) << c.name;
        EXPECT_NEAR(explosion->innerRadius, c.inner, 1e-5f) << c.name;
        EXPECT_EQ(explosion->directHits, c.directHits) << c.name;
        EXPECT_EQ(explosion->heavyBlast, c.heavyBlast) << c.name;
        EXPECT_EQ(explosion->dealsDamage, c.dealsDamage) << c.name;
    }
    // A vehicle of side 2 has visual size 5, and the critical one doubles it to 10. The electrical
    // kind is also 2.5 times its side: 3 → 7.5.
    EXPECT_EQ(cExplosionRollingBomb(zVec2f(1, 1)).getTeam(), kEnemySide);
    EXPECT_FLOAT_EQ(cExplosionVehicle(zVec2f(2, 4), true).getVisualSize(), 10.0f);
    EXPECT_FLOAT_EQ(cExplosionElectrical(zVec2f(3, 1)).getVisualSize(), 7.5f);
    EXPECT_FLOAT_EQ(cEffectDustyExplosion(zVec2f(2, 4)).getSpread().y, 1.6f);
    EXPECT_FLOAT_EQ(cExplosionDynamite(1, 1).getVisualSize(), 3.0f);
}

// For each kind the test records whether it hits its own side, whether it cuts the player tank's
// damage, and whether it hurts at all. Each case gets a fresh world so hits from earlier cases are
// not counted.
TEST_F(ExplosionKindsTest, EachKindSparesOrHurtsItsOwnSideAndThePlayerByItsPass) {
    struct Case {
        const char* name;
        std::function<cExplosion*()> make;
        bool hitsOwnSide, reducesPlayer, hurts;
    } cases[] = {
        {"mine", [] { return new cExplosionMine(); }, true, true, true},
        {"plane bomb", [] { return new cExplosionPlaneBomb(10.0f, 2.0f); }, false, true, true},
        {"artillery", [] { return new cExplosionArtillery(2); }, false, true, true},
        {"bomb", [] { return new cExplosionBomb(3); }, false, true, true},
        {"dynamite", [] { return new cExplosionDynamite(10.0f, 2.0f); }, true, false, true},
        {"soldier", [] { return new cExplosionSoldier(); }, true, true, true},
        {"rolling bomb", [] { return new cExplosionRollingBomb(zVec2f(1, 1)); }, false, false, true},
        {"generic", [] { return new cEffectGenericExplosion(zVec2f(1, 1)); }, true, true, true},
        {"linear", [] { return new cEffectLinearScaleGenExplosion(zVec2f(1, 1), 10.0f); }, true, true, true},
        {"fuel", [] { return new cExplosionFuel(zVec2f(2, 2)); }, true, true, true},
        {"ordnance", [] { return new cExplosionOrdnance(zVec2f(2, 2)); }, true, true, true},
        {"vehicle", [] { return new cExplosionVehicle(zVec2f(2, 2), false); }, false, false, false},
        {"electrical", [] { return new cExplosionElectrical(zVec2f(2, 2)); }, false, false, false},
        {"dusty", [] { return new cEffectDustyExplosion(zVec2f(2, 2)); }, false, false, false},
    };
    for (const Case& c : cases) {
        freshWorld();
        cExplosion* explosion = c.make();
        explosion->setTeam(kEnemySide);
        // Each target's body holds the centre: full damage whatever the reach.
        Target* ally = world->addCircleTarget(kEnemySide, zVec2f(0.1f, 0.0f), 0.5f);
        Target* foe = world->addCircleTarget(kPlayerSide, zVec2f(-0.1f, 0.0f), 0.5f);
        auto* tank = world->place(new StandIn(u"cPlayerTank", kPlayerSide), zVec2f(0.0f, 0.1f),
                                  {new zCollisionSphere2(0.5f)});
        gPlayerTank = tank;
        const float full = explosion->damage;
        explode(explosion);
        // Three steps let the delayed damage components deliver. A tank that gets the reduction
        // takes 0.3 of full damage, for example 7.5 of a mine's 25.
        world->step(3);
        EXPECT_FLOAT_EQ(received(foe), c.hurts ? full : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(received(ally), c.hitsOwnSide ? full : 0.0f) << c.name;
        EXPECT_NEAR(received(tank), c.hurts ? (c.reducesPlayer ? 0.3f : 1.0f) * full : 0.0f, 1e-4f) << c.name;
        gPlayerTank = nullptr;
    }
}

// Each expected sound names its sound set, whether it is spawned as its own sound object or played
// on the explosion's source, and whether its pitch is fixed. Sounds must come in this order.
TEST_F(ExplosionKindsTest, EachKindPlaysItsSoundsInOrderAsSoundObjectsOrOnItsOwnSource) {
    cLevelResources& level = resources();
    struct Sound {
        const cSoundList* set;
        bool spawned;
        bool plainPitch;
    };
    const cSpriteList pieces;
    struct Case {
        const char* name;
        std::function<cExplosion*()> make;
        std::vector<Sound> expected;
    } cases[] = {
        {"mine", [] { return new cExplosionMine(); }, {{&level.grenadeExplosionSounds, true, false}}},
        {"plane bomb", [] { return new cExplosionPlaneBomb(1, 1); }, {{&level.shellExplosionSounds, false, false}}},
        {"artillery", [] { return new cExplosionArtillery(0); }, {{&level.tankExplosionSounds[0], true, false}}},
        {"bomb", [] { return new cExplosionBomb(0); },
         {{&level.grenadeExplosionSounds, true, true}, {&level.shellExplosionSounds, true, true}}},
        {"dynamite", [] { return new cExplosionDynamite(1, 1); }, {{&level.soldierGrenadeThrowSounds, true, false}}},
        {"soldier", [] { return new cExplosionSoldier(); },
         {{&level.soldierBlownUpSounds, false, false}, {&level.grenadeExplosionSounds, false, false}}},
        {"rolling bomb", [] { return new cExplosionRollingBomb(zVec2f(1, 1)); },
         {{&level.tankExplosionSounds[2], true, false}}},
        {"fuel", [] { return new cExplosionFuel(zVec2f(1, 1)); }, {{&level.heavyExplosionSounds, true, false}}},
        {"ordnance", [] { return new cExplosionOrdnance(zVec2f(1, 1)); },
         {{&level.criticalHitSingleSounds, true, false}}},
        {"haystack", [&] { return new cEffectHaystackExplosion(zVec2f(1, 1), pieces, false); },
         {{&level.haySmashSounds, false, false}}},
        {"generic", [] { return new cEffectGenericExplosion(zVec2f(1, 1)); }, {}},
        {"linear", [] { return new cEffectLinearScaleGenExplosion(zVec2f(1, 1), 1); }, {}},
        {"electrical", [] { return new cExplosionElectrical(zVec2f(1, 1)); }, {}},
        {"dusty", [] { return new cEffectDustyExplosion(zVec2f(1, 1)); }, {}},
    };
    for (const Case& c : cases) {
        sounds.played.clear();
        cExplosion* explosion = explode(c.make(), zVec2f(3.0f, 4.0f));
        ASSERT_EQ(sounds.played.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const effectstest::SoundRecorder::Played& played = sounds.played[i];
            EXPECT_TRUE(setOf(*c.expected[i].set).holds(played.sound)) << c.name << " " << i;
            EXPECT_EQ(played.spawned, c.expected[i].spawned) << c.name << " " << i;
            // Spawned or not, every sound is tied to the explosion, with priority 4, volume 1 and
            // positional play.
            EXPECT_EQ(played.object, explosion) << c.name;
            EXPECT_EQ(played.priority, 4) << c.name;
            EXPECT_FLOAT_EQ(played.volume, 1.0f) << c.name;
            EXPECT_TRUE(played.positional) << c.name;
            // Only the bomb's two sounds keep pitch 1. All others are varied, and the test accepts
            // 0.9 to 1.1.
            if (c.expected[i].plainPitch)
                EXPECT_FLOAT_EQ(played.pitch, 1.0f) << c.name;
            else
                EXPECT_TRUE(played.pitch >= 0.9f && played.pitch <= 1.1f) << c.name << " " << played.pitch;
        }
    }
}

TEST_F(ExplosionKindsTest, AVehicleExplosionSoundsByItsVisualSizeAndTheCriticalOnesByIndex) {
    cLevelResources& level = resources();
    struct Case {
        float side; // visual size = 2.5 x side
        bool critical;
        const cSoundList* set;
        int32_t criticalIndex;
    } cases[] = {
        {1.96f, false, &level.tankExplosionSounds[0], -1}, {2.0f, false, &level.tankExplosionSounds[1], -1},
        {2.38f, false, &level.tankExplosionSounds[1], -1}, {2.4f, false, &level.tankExplosionSounds[2], -1},
        {1.96f, true, nullptr, 0},                         {2.0f, true, nullptr, 1},
        {2.6f, true, nullptr, 2},
    };
    for (const Case& c : cases) {
        sounds.played.clear();
        explode(new cExplosionVehicle(zVec2f(c.side, 0.5f), c.critical));
        ASSERT_EQ(sounds.played.size(), 1u);
        EXPECT_TRUE(sounds.played[0].spawned);
        if (c.set)
            EXPECT_TRUE(setOf(*c.set).holds(sounds.played[0].sound)) << 2.5f * c.side;
        else
            EXPECT_EQ(sounds.played[0].sound, level.criticalHitSounds[(size_t)c.criticalIndex]) << 2.5f * c.side;
    }
}

// The world is not reset between these explosions, so the tracer counts add up: 5, then 10, then
// 17.
TEST_F(ExplosionKindsTest, KindsShowTheirBurstsAndThrowTheirPieces) {
    auto countOf = [](cParticleExplosion* explosion) { return explosion->particleSystem().getLiveCount(); };
    // Fireball, glow and twelve ring streaks; five tracers fly off.
    EXPECT_EQ(countOf(explode(new cExplosionRollingBomb(zVec2f(1, 1)))), 14);
    EXPECT_EQ(objectsOf<cExplosionTracer>().size(), 5u);
    EXPECT_EQ(countOf(explode(new cExplosionVehicle(zVec2f(1, 1), false))), 2);
    EXPECT_EQ(objectsOf<cExplosionTracer>().size(), 10u);
    EXPECT_EQ(countOf(explode(new cExplosionMine())), 43);
    // Flame streaks (5), glow, fireball; seven tracers.
    EXPECT_EQ(countOf(explode(new cExplosionFuel(zVec2f(5, 2)))), 7);
    EXPECT_EQ(objectsOf<cExplosionTracer>().size(), 17u);

    explode(new cExplosionSoldier(), zVec2f(2.0f, 1.0f));
    auto boots = objectsOf<cFlamingFragment>();
    ASSERT_EQ(boots.size(), 2u);
    // Each soldier blast throws two boots. They have no glow or smoke, a 2 s life, gravity 20, and
    // a speed between 5.625 and 11.25.
    for (cFlamingFragment* boot : boots) {
        EXPECT_EQ(boot->getBody()->getSprite(), resources().bootSprite);
        EXPECT_EQ(boot->getShadow()->getSprite(), resources().bootSprite);
        EXPECT_LT((boot->getPosition() - zVec2f(2.0f, 1.0f)).length(), 0.2f) << "thrown from the blast";
        EXPECT_FALSE(boot->getGlow()->isVisible());
        EXPECT_FALSE(boot->emitsSmoke);
        EXPECT_FLOAT_EQ(boot->gravity, 20.0f);
        EXPECT_FLOAT_EQ(boot->lifetime, 2.0f);
        const float speed = boot->velocity.length();
        EXPECT_TRUE(speed >= 5.625f - 1e-3f && speed <= 11.25f + 1e-3f) << speed;
    }
    for (bool reduced : {false, true}) {
        // The low-end display flag is set before freshWorld so that the new world sees it. Scrap
        // count is trunc(2 × 2.6) = 5, and low end halves it to 2 by integer division.
        display.lowEnd = reduced;
        freshWorld();
        explode(new cExplosionOrdnance(zVec2f(2.6f, 1.0f)));
        auto scrap = objectsOf<cFlamingFragment>();
        ASSERT_EQ(scrap.size(), reduced ? 2u : 5u) << "trunc(2 x 2.6), halved";
        EXPECT_TRUE(effectstest::holds(resources().shrapnelBSprites, scrap[0]->getBody()->getSprite()));
        EXPECT_TRUE(scrap[0]->getGlow()->isVisible());
        EXPECT_EQ(scrap[0]->glowColour.g, 128) << "orange; its alpha follows its age";
        EXPECT_EQ(scrap[0]->smokeSprites, resources().smokeSprites);
        EXPECT_TRUE(scrap[0]->smokeFollowsAlpha);
        EXPECT_FALSE(scrap[0]->smokeShadow);
    }
}

// The dynamite here has zero damage and radius 1. The glow's 1 s is 60 updates, so the explosion
// survives its joining update plus 59 steps and is gone 3 steps later.
TEST_F(ExplosionKindsTest, ParticleKindsEndWhenTheirLastParticleIsGone) {
    auto* explosion = explode(new cExplosionDynamite(0.0f, 1.0f));
    // The fireball lives 0.8 s, the glow 1 s.
    world->step(59);
    EXPECT_EQ(objectsOf<cExplosionDynamite>().size(), 1u);
    world->step(3);
    EXPECT_TRUE(objectsOf<cExplosionDynamite>().empty());
    (void)explosion;
}

TEST_F(ExplosionKindsTest, AShellExplosionPlaysTheSceneOnceAndEndsWithItOrAtOnceWithoutIt) {
    glatest::SceneBuilder effects;
    // The scene state has 15 frames. At 30 frames per second that is 0.5 s, or 30 updates.
    cGlaSceneState* state = effects.addSceneState(u"Explosion", 15);
    resources().effectsSet = &effects.set;
    auto* shell = explode(new cExplosionShell(10.0f, 2.0f, 3.0f));
    zGlaAnimRenderable* animation = shell->getAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getState(), state);
    EXPECT_EQ(animation->getSortLayer(), 37);
    EXPECT_EQ(animation->getScale(), zVec2f(1.5f, 1.5f));
    ASSERT_TRUE(animation->getCurrentController()->isPlaying());
    EXPECT_FALSE(animation->getCurrentController()->isLooping());
    world->step(10);
    EXPECT_EQ(objectsOf<cExplosionShell>().size(), 1u);
    world->step(10);
    EXPECT_TRUE(objectsOf<cExplosionShell>().empty()) << "15 frames at 30 per second";

    // With no effects set there is no animation, and the shell ends on its next update.
    resources().effectsSet = nullptr;
    auto* bare = explode(new cExplosionShell(10.0f, 2.0f, 1.0f));
    EXPECT_EQ(bare->getAnimation(), nullptr);
    world->step();
    EXPECT_TRUE(objectsOf<cExplosionShell>().empty());
}

// The box target's points stay within |x| ≤ 2 and |y| ≤ 1. Size 1 gives 20 points and a sub-size
// of 2, which makes each sub-explosion a critical vehicle explosion of visual size 5.
TEST_F(ExplosionKindsTest, ABigVehicleExplosionRunsItsSubExplosionsEveryTenthOfASecondAtStoredPoints) {
    Target* source = world->addBoxTarget(kEnemySide, zVec2f(10.0f, 5.0f), zVec2f(2.0f, 1.0f));
    auto* big = new cExplosionBigVehicle(source, 1, true);
    ASSERT_EQ(big->getPoints().size(), 20u);
    EXPECT_FLOAT_EQ(big->getSubSize(), 2.0f);
    for (const zVec2f& point : big->getPoints())
        EXPECT_TRUE(std::fabs(point.x) <= 2.0f && std::fabs(point.y) <= 1.0f);
    // The smoke cloud: 4 x 2 / 5 = 1 puff.
    EXPECT_EQ(big->particleSystem().getLiveCount(), 1);
    explode(big, source->getPosition());

    auto subs = objectsOf<cExplosionVehicle>();
    ASSERT_EQ(subs.size(), 1u) << "the first on the first update, as it joins the layer";
    EXPECT_EQ(subs[0]->getPosition(), big->getPoints()[0] + zVec2f(10.0f, 5.0f));
    EXPECT_FLOAT_EQ(subs[0]->getVisualSize(), 5.0f);
    EXPECT_TRUE(subs[0]->isCritical());
    // A tenth of a second is 6 updates. The first sub-explosion fires as the object joins, so next
    // reaches 1 after 5 steps and 2 after 2 more.
    world->step(5);
    EXPECT_EQ(big->getNext(), 1);
    world->step(2);
    EXPECT_EQ(big->getNext(), 2);

    source->setPosition(zVec2f(20.0f, 5.0f));
    world->step(7);
    EXPECT_EQ(big->getNext(), 3);
    EXPECT_EQ(big->getPosition(), zVec2f(20.0f, 5.0f)) << "it follows the source";
    // Once the source is deleted, the remaining points are used around the source's last place.
    // The loop records next before each step, until the object is gone or 300 updates pass.
    source->deleteObject();
    int32_t made = 0;
    for (int i = 0; i < 300 && !objectsOf<cExplosionBigVehicle>().empty(); ++i) {
        made = big->getNext();
        world->step();
    }
    EXPECT_EQ(made, 20);
    EXPECT_TRUE(objectsOf<cExplosionBigVehicle>().empty()) << "gone once every point is used and its smoke is gone";
    size_t nearLastPlace = 0;
    // Only sub-explosions that are still alive are counted. Each must lie within 2.3 of the last
    // place, which covers a box corner at √5 ≈ 2.24.
    for (cExplosionVehicle* sub : objectsOf<cExplosionVehicle>())
        nearLastPlace += (sub->getPosition() - zVec2f(20.0f, 5.0f)).length() <= 2.3f ? 1 : 0;
    EXPECT_EQ(nearLastPlace, objectsOf<cExplosionVehicle>().size());
    EXPECT_GT(nearLastPlace, 0u);
}

// Sizes below the table become the smallest entry (10 points, sub-size 1.5), and sizes above
// become the largest (40 points, 3.0). Only the two out-of-range sizes, −2 and 9, log a line
// naming the source. A null source gives no points.
TEST_F(ExplosionKindsTest, ABigVehicleSizeOutsideTheTableIsBroughtIntoItWithALogLine) {
    testsupport::LogCapture log;
    Target* source = world->addBoxTarget(kEnemySide, zVec2f(), zVec2f(1.0f, 1.0f));
    source->setName(u"Tiger");
    struct Case {
        int32_t size;
        size_t points;
        float subSize;
    } cases[] = {{-2, 10, 1.5f}, {0, 10, 1.5f}, {3, 40, 3.0f}, {9, 40, 3.0f}};
    for (const Case& c : cases) {
        cExplosionBigVehicle big(source, c.size, false);
        EXPECT_EQ(big.getPoints().size(), c.points) << c.size;
        EXPECT_FLOAT_EQ(big.getSubSize(), c.subSize) << c.size;
    }
    std::string text;
    for (const std::string& line : log.lines)
        text += line + "\n";
    EXPECT_NE(text.find("size -2 of [Tiger]"), std::string::npos) << text;
    EXPECT_NE(text.find("size 9 of [Tiger]"), std::string::npos) << text;
    EXPECT_EQ(log.lines.size(), 2u) << text;
    cExplosionBigVehicle bodiless(nullptr, 2, false);
    EXPECT_TRUE(bodiless.getPoints().empty());
}

} // namespace
