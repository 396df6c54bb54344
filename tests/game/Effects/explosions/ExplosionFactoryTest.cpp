// The explosion of a destroyed object: the class by kind, the size from the
// object's bounds, the kind's sound, the place, the side and the critical
// spark.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Effects/explosions/cCriticalSpark.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "Game/Effects/explosions/cExplosionBigVehicle.h"
#include "Game/Effects/explosions/cExplosionFactory.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "gla/support/GlaSceneBuilder.h"
#include "gla/zGlaAnimRenderable.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using explosiontest::Target;

using effectstest::kPlayerSide;
using effectstest::kEnemySide;

class ExplosionFactoryTest : public effectstest::ExplosionLevelFixture {
protected:
    void SetUp() override {
        ExplosionLevelFixture::SetUp();
        // Fixed stats make the damage and the rolling bomb's reach below known numbers.
        gWeaponStats.explosion_damage_fuel = 35.0f;
        gWeaponStats.explosion_damage_generic = 20.0f;
        gWeaponStats.rolling_bomb_damage = 40.0f;
        gWeaponStats.rolling_bomb_radius = 2.5f;
    }
    // A player-side object at (5, 5) whose body box is min (x0, y0), max (x1, y1).
    Target* sourceWithBox(float x0, float y0, float x1, float y1) {
        // The half extents and centre come from the corners. For (-2, -1, 2, 3) that is half (2,
        // 2) with offset (0, 1).
        auto* box = new zCollisionBox2(zVec2f((x1 - x0) / 2, (y1 - y0) / 2));
        box->setOffset(zVec2f((x0 + x1) / 2, (y0 + y1) / 2));
        Target* source = world->addTarget(kPlayerSide, zVec2f(5.0f, 5.0f), {box});
        // A nonzero angle lets tests check that the explosion copies the source's angle.
        source->setAngle(0.25f);
        return source;
    }
};

TEST_F(ExplosionFactoryTest, AFuelExplosionTakesTheSizePairAndSitsAtTheBoxCentreOnTheEnemySide) {
    Target* source = sourceWithBox(-2, -1, 2, 3);
    source->owner = source;
    // The arguments are size, source, kind and whether to add a critical spark.
    cExplosion* made = createExplosion(1, source, EXPLOSION_FUEL, false);
    auto* fuel = dynamic_cast<cExplosionFuel*>(made);
    ASSERT_NE(fuel, nullptr);
    // A 4 × 4 box at size 1 gives an outer radius of 4 and an inner of 0.6 × 4 = 2.4.
    EXPECT_FLOAT_EQ(fuel->outerRadius, 4.0f);
    EXPECT_FLOAT_EQ(fuel->innerRadius, 2.4f);
    EXPECT_FLOAT_EQ(fuel->getVisualSize(), 4.0f);
    EXPECT_FLOAT_EQ(fuel->damage, 35.0f);
    // The source at (5, 5) plus the box centre (0, 1).
    EXPECT_EQ(fuel->getPosition(), zVec2f(5.0f, 6.0f));
    EXPECT_FLOAT_EQ(fuel->getAngle(), 0.25f);
    // Both team and attackTeam take the side opposite the player-side source.
    EXPECT_EQ(fuel->getTeam(), kEnemySide);
    EXPECT_EQ(fuel->attackTeam, kEnemySide);
    EXPECT_EQ(fuel->owner.get(), nullptr) << "factory explosions name no source";
    EXPECT_FALSE(fuel->critical);
    EXPECT_EQ(fuel->getLayer(), &world->layer());
    EXPECT_TRUE(objectsOf<cCriticalSpark>().empty());
    ASSERT_EQ(sounds.played.size(), 1u) << "its own heavy blast only";
    EXPECT_TRUE(setOf(resources().heavyExplosionSounds).holds(sounds.played[0].sound));
}

TEST_F(ExplosionFactoryTest, EachKindMakesItsClassKnowsItsKindAndPlaysItsSoundSetFromTheSource) {
    cLevelResources& level = resources();
    struct Case {
        int32_t kind;
        const zClass* made;
        const cSoundList* set;
    } cases[] = {
        {1, cEffectGenericExplosion::getStaticClass(), nullptr},
        {2, cExplosionOrdnance::getStaticClass(), nullptr},
        {4, cEffectHaystackExplosion::getStaticClass(), nullptr},
        {7, cEffectDustyExplosion::getStaticClass(), &level.buildingExplosionSounds},
        {8, cEffectDustyExplosion::getStaticClass(), &level.wallSmashSounds},
        {9, cEffectDustyExplosion::getStaticClass(), &level.wallSmashSounds},
        {10, cEffectDustyExplosion::getStaticClass(), &level.treeSmashSounds},
        {11, cEffectDustyExplosion::getStaticClass(), &level.treeSmashSounds},
        {12, cExplosionVehicle::getStaticClass(), nullptr},
        {13, cExplosionVehicle::getStaticClass(), nullptr},
        {14, cEffectDustyExplosion::getStaticClass(), &level.metalLockerSmashSounds},
        {15, cExplosionBigVehicle::getStaticClass(), nullptr},
        {16, cEffectGenericExplosion::getStaticClass(), &level.machineDamageSounds},
        {17, cExplosionElectrical::getStaticClass(), &level.machineDamageSounds},
        {18, cEffectDustyExplosion::getStaticClass(), &level.metalLockerSmashSounds},
        {19, cExplosionRollingBomb::getStaticClass(), nullptr},
    };
    for (const Case& c : cases) {
        freshWorld();
        Target* source = sourceWithBox(-2, -2, 2, 2);
        // Sounds are cleared after placing the source, so only the explosion's sounds count.
        sounds.played.clear();
        cExplosion* made = createExplosion(1, source, c.kind, false);
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(made->getClass(), c.made) << c.kind;
        // Kinds 8 and 9, 10 and 11, and 12 and 13 share a class, but getKind still returns the
        // kind passed in.
        EXPECT_EQ(made->getKind(), c.kind) << "kinds that share a class stay apart";
        EXPECT_EQ(made->getTeam(), kEnemySide) << c.kind;
        // Kinds without a set are checked only for class, kind and side.
        if (!c.set)
            continue;
        ASSERT_FALSE(sounds.played.empty()) << c.kind;
        const effectstest::SoundRecorder::Played& first = sounds.played[0];
        // The sound plays on the source object, not the explosion: spawned, priority 4, pitch
        // within ±10%.
        EXPECT_EQ(first.object, source) << c.kind;
        EXPECT_TRUE(first.spawned) << c.kind;
        EXPECT_TRUE(setOf(*c.set).holds(first.sound)) << c.kind;
        EXPECT_EQ(first.priority, 4);
        EXPECT_TRUE(first.pitch >= 0.9f && first.pitch <= 1.1f);
    }
}

TEST_F(ExplosionFactoryTest, BoxesScaleBySizeAboutTheOriginAndTheLargeVehicleIsHalfAgainAsBig) {
    struct Case {
        float box[4];
        int32_t size, kind;
        float visualSize;
        zVec2f offset;
    } cases[] = {
        {{-1, -2, 1, 2}, 3, EXPLOSION_VEHICLE, 20.0f, zVec2f(0, 0)},
        {{-1, -2, 1, 2}, 3, EXPLOSION_LARGE_VEHICLE, 30.0f, zVec2f(0, 0)},
        {{0, 0, 2, 2}, 0, EXPLOSION_VEHICLE, 2.5f, zVec2f(0.5f, 0.5f)},
        {{0, 0, 2, 2}, 2, EXPLOSION_VEHICLE, 7.5f, zVec2f(1.5f, 1.5f)},
    };
    for (const Case& c : cases) {
        freshWorld();
        Target* source = sourceWithBox(c.box[0], c.box[1], c.box[2], c.box[3]);
        auto* vehicle = static_cast<cExplosionVehicle*>(createExplosion(c.size, source, c.kind, false));
        EXPECT_FLOAT_EQ(vehicle->getVisualSize(), c.visualSize) << c.size << " " << c.kind;
        EXPECT_EQ(vehicle->getPosition(), zVec2f(5.0f, 5.0f) + c.offset) << c.size;
    }
    // A dust cloud spreads over 0.4 x the scaled box.
    freshWorld();
    auto* dusty = static_cast<cEffectDustyExplosion*>(createExplosion(1, sourceWithBox(-2, -2, 2, 2), 7, false));
    // Size 1 leaves the 4 × 4 box unchanged: 0.4 × 4 = 1.6.
    EXPECT_EQ(dusty->getSpread(), zVec2f(1.6f, 1.6f));
}

TEST_F(ExplosionFactoryTest, WithoutABodyTheSceneBoundsOrTheUnitBoxServe) {
    auto* bare = new Target(kPlayerSide);
    bare->setPosition(zVec2f(1.0f, 1.0f));
    world->layer().addObject(bare);
    // With neither body nor renderable, the bounds fall back to a 2 × 2 box.
    EXPECT_EQ(explosionBoundsOf(bare).getSize(), zVec2f(2.0f, 2.0f));
    auto* dusty = static_cast<cEffectDustyExplosion*>(createExplosion(1, bare, 7, false));
    // The spread is 0.4 × 2 = 0.8, and the explosion sits at the object's own position.
    EXPECT_EQ(dusty->getSpread(), zVec2f(0.8f, 0.8f));
    EXPECT_EQ(dusty->getPosition(), zVec2f(1.0f, 1.0f));

    glatest::SceneBuilder scenes;
    cGlaSceneState* state = scenes.addSceneState(u"Prop", 1);
    // Scene bounds of 3 × 1 from the origin scale at size 2 by 1.5, as in the previous test, to
    // 4.5 × 1.5 with centre (2.25, 0.75).
    state->bounds = zAABB2f(0.0f, 0.0f, 3.0f, 1.0f);
    auto* prop = new Target(kPlayerSide);
    prop->addComponent(new zGlaAnimRenderable(state));
    world->layer().addObject(prop);
    auto* vehicle = static_cast<cExplosionVehicle*>(createExplosion(2, prop, EXPLOSION_VEHICLE, false));
    EXPECT_FLOAT_EQ(vehicle->getVisualSize(), 2.5f * 4.5f);
    EXPECT_EQ(vehicle->getPosition(), zVec2f(2.25f, 0.75f));
}

// A building whose parts carry the shapes has a body with none: its box is
// empty, and the explosion would sit at no place (inf - inf).
TEST_F(ExplosionFactoryTest, ABodyWithoutShapesTakesTheSceneBoundsOrTheUnitBox) {
    glatest::SceneBuilder scenes;
    cGlaSceneState* state = scenes.addSceneState(u"Depot", 1);
    state->bounds = zAABB2f(-1.0f, -1.0f, 3.0f, 1.0f);
    const auto shapelessAt = [&](const zVec2f& position) {
        auto* object = new Target(kPlayerSide);
        object->setPosition(position);
        // The body is static with no shapes, so its own box is empty.
        object->addComponent(new zRigidBody2(zRigidBody2::BODY_STATIC));
        return object;
    };
    Target* depot = shapelessAt(zVec2f(4.0f, 2.0f));
    depot->addComponent(new zGlaAnimRenderable(state));
    world->layer().addObject(depot);
    Target* bare = shapelessAt(zVec2f(-3.0f, 1.0f));
    world->layer().addObject(bare);
    ASSERT_NE(depot->getBody(), nullptr);
    ASSERT_NE(bare->getBody(), nullptr);
    // The depot takes its scene box, 4 × 2; the bare object takes the 2 × 2 box.
    EXPECT_EQ(explosionBoundsOf(depot).getSize(), zVec2f(4.0f, 2.0f));
    EXPECT_EQ(explosionBoundsOf(bare).getSize(), zVec2f(2.0f, 2.0f));

    // Passing true adds one spark at the explosion's position.
    cExplosion* fuel = createExplosion(1, depot, EXPLOSION_FUEL, true);
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(fuel->getPosition(), zVec2f(4.0f + 1.0f, 2.0f)) << "the centre of the scene box";
    ASSERT_EQ(objectsOf<cCriticalSpark>().size(), 1u);
    EXPECT_EQ(objectsOf<cCriticalSpark>()[0]->getPosition(), fuel->getPosition());
    // The bare object's explosion sits at its own position.
    EXPECT_EQ(createExplosion(1, bare, EXPLOSION_FUEL, false)->getPosition(), zVec2f(-3.0f, 1.0f));
}

TEST_F(ExplosionFactoryTest, UnknownKindsMakeNothingButACriticalSparkWhenAsked) {
    Target* source = sourceWithBox(-2, -1, 2, 3);
    // Kinds 0, 20 and -1 are outside the table: no explosion and no sound.
    for (int32_t kind : {0, 20, -1}) {
        EXPECT_EQ(createExplosion(1, source, kind, false), nullptr) << kind;
        EXPECT_TRUE(sounds.played.empty());
    }
    EXPECT_TRUE(objectsOf<cCriticalSpark>().empty());
    // Asking for a spark still makes one, at the box centre (5, 6), though nothing else is made.
    EXPECT_EQ(createExplosion(1, source, 20, true), nullptr);
    auto sparks = objectsOf<cCriticalSpark>();
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_EQ(sparks[0]->getPosition(), zVec2f(5.0f, 6.0f));

    cExplosion* critical = createExplosion(0, source, EXPLOSION_GENERIC, true);
    // A known kind with the flag gets critical set and adds a second spark.
    EXPECT_TRUE(critical->critical);
    EXPECT_EQ(objectsOf<cCriticalSpark>().size(), 2u);
}

TEST_F(ExplosionFactoryTest, ASizeOutsideTheTableIsBroughtIntoItWithALogLineNamingTheSource) {
    testsupport::LogCapture log;
    Target* source = sourceWithBox(-1, -1, 1, 1);
    source->setName(u"Bunker");
    // Size 7 is brought down to 3 and size -1 up to 0, each with one log line naming the source in
    // brackets.
    auto* big = static_cast<cEffectGenericExplosion*>(createExplosion(7, source, EXPLOSION_GENERIC, false));
    EXPECT_FLOAT_EQ(big->outerRadius, 12.0f) << "size 3: the pair (6, 6)";
    auto* small = static_cast<cEffectGenericExplosion*>(createExplosion(-1, source, EXPLOSION_GENERIC, false));
    EXPECT_FLOAT_EQ(small->outerRadius, 6.0f) << "size 0: the pair (3, 3)";
    ASSERT_EQ(log.countStartingWith("Explosion size 7 of [Bunker]"), 1);
    ASSERT_EQ(log.countStartingWith("Explosion size -1 of [Bunker]"), 1);
}

TEST_F(ExplosionFactoryTest, AFactoryRollingBombSparesTheEnemySideAndHurtsThePlayers) {
    Target* source = sourceWithBox(-0.5f, -0.5f, 0.5f, 0.5f);
    source->setTeam(kPlayerSide);
    // The source is on the player side, so the explosion is on the enemy side, as in the first
    // test. The enemy 0.5 to the right is spared, and the player 0.5 to the left, within the 2.5
    // radius, is hit.
    Target* enemy = world->addCircleTarget(kEnemySide, zVec2f(5.5f, 5.0f), 0.2f);
    Target* player = world->addCircleTarget(kPlayerSide, zVec2f(4.5f, 5.0f), 0.2f);
    createExplosion(1, source, EXPLOSION_ROLLING_BOMB, false);
    world->step(60);
    EXPECT_TRUE(enemy->hits.empty());
    EXPECT_FALSE(player->hits.empty());
}

} // namespace
