// Cannon shells: the weak-side impact rule of every shell's contact, the
// explosion each kind sets off, their bodies, sprites and trails, their
// flight and range, and the player's boosted shots.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ShellTestSupport.h"

#include "Game/Effects/explosions/cExplosionShell.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Effects/projectiles/cCannonShells.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zStretchedSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using effectstest::BoostingTank;
using explosiontest::HitLog;
using explosiontest::Target;

using effectstest::kPlayerSide;
using effectstest::kEnemySide;
// Absolute slack for shell speeds, distances, directions and trail widths.
constexpr float kShellTolerance = 1e-4f;

// Adds a tagged target builder and a vector rotation helper to the shared shell-level fixture.
class ShellTest : public effectstest::ShellLevelFixture {
protected:
    // A player-side box at (0, 5) turned by the angle, its one shape carrying the tag.
    Target* struckBox(int32_t tag, float angle, HitLog* hits) {
        // The box is the target's only shape, so its tag decides the weak-side rule for any
        // contact with the target.
        auto* box = new zCollisionBox2(zVec2f(1.0f, 1.0f));
        box->tag = tag;
        auto* target = new Target(kPlayerSide, hits);
        target->setAngle(angle);
        // Damage events sent to the target are recorded in the given hit log.
        return world->place(target, zVec2f(0.0f, 5.0f), {box});
    }
    // Takes the vector by value and returns the turned copy, leaving the caller's vector
    // unchanged.
    static zVec2f turned(zVec2f v, float angle) {
        v.rotate(angle);
        return v;
    }
};

// Pairs of cases share a tag and differ only in the normal, so each pair pins the side on which
// that tag counts as weak; tags 0, 1000, 1001 and 6 show no impact here.
TEST_F(ShellTest, AHitOnAWeakSideSendsTheImpactThenExplodesElseItOnlyExplodes) {
    struct Case {
        int32_t tag;
        zVec2f localNormal; // the normal in the struck body's frame
        bool impact;
    } cases[] = {
        {4, {-0.8f, -0.6f}, true},   {4, {0.8f, -0.6f}, false},   {1, {0.0f, 1.0f}, true},
        {2, {0.6f, 0.8f}, true},     {2, {0.7074f, 0.7068f}, false}, {3, {0.0f, -1.0f}, true},
        {5, {1.0f, 0.0f}, true},     {5, {0.0f, 1.0f}, false},    {0, {0.0f, 1.0f}, false},
        {1000, {-1.0f, 0.0f}, false}, {1001, {1.0f, 0.0f}, false}, {6, {1.0f, 0.0f}, false},
    };
    // The box is turned by 0.5 and each local normal is turned by the same angle, so the rule is
    // judged in the struck body's own frame.
    const float bodyAngle = 0.5f;
    for (const Case& c : cases) {
        freshWorld();
        HitLog log;
        // The shooter is 30 units away, outside the 2-unit blast; it is passed to fire as the
        // owner the explosion must report.
        Target* shooter = world->addCircleTarget(kEnemySide, zVec2f(30.0f, 0.0f), 0.5f);
        Target* struck = struckBox(c.tag, bodyAngle, &log);
        auto* shell = fire(new cEnemyShell(0.0f, 2), kEnemySide, zVec2f(0.0f, 3.0f), shooter);
        const zVec2f normal = turned(c.localNormal, bodyAngle);
        // Contact at (0, 4), the near face of the box centred at (0, 5).
        zEventContact2 hit = contact(shell, struck, zVec2f(0.0f, 4.0f), normal, zVec2f(0.0f, -22.0f));
        shell->sendEvent(&hit);

        // Label for failure messages; std::to_string prints the float with six decimals.
        const std::string name = std::to_string(c.tag) + " " + std::to_string(c.localNormal.x);
        size_t next = 0;
        // At level 2 the impact deals 8; the next test shows 4 at level 0.
        if (c.impact) {
            ASSERT_GE(log.hits.size(), 1u) << name;
            const cEventTakeDamage& impact = log.hits[0].event;
            EXPECT_FLOAT_EQ(impact.amount, 8.0f) << name;
            EXPECT_EQ(impact.damageKind, cEventTakeDamage::KIND_SHELL_IMPACT) << name;
            EXPECT_EQ(impact.flags, 10) << name;
            // The impact points along the negated world normal.
            EXPECT_NEAR(impact.direction.x, -normal.x, kShellTolerance) << name;
            EXPECT_NEAR(impact.direction.y, -normal.y, kShellTolerance) << name;
            EXPECT_EQ(impact.hitPosition, zVec2f(0.0f, 4.0f)) << name;
            next = 1;
        }
        // Then the explosion's own full hit of the struck object, at once.
        ASSERT_EQ(log.hits.size(), next + 1) << name;
        EXPECT_EQ(log.hits[next].event.flags, cEventTakeDamage::FLAG_DIRECT_HIT) << name;
        EXPECT_FLOAT_EQ(log.hits[next].event.amount, 40.0f) << name;
        auto blasts = objectsOf<cExplosionShell>();
        ASSERT_EQ(blasts.size(), 1u) << name;
        EXPECT_EQ(blasts[0]->getPosition(), zVec2f(0.0f, 4.0f));
        EXPECT_EQ(blasts[0]->struckObject.get(), struck);
        EXPECT_EQ(blasts[0]->owner.get(), shooter);
        EXPECT_EQ(blasts[0]->getTeam(), kEnemySide);
        EXPECT_EQ(blasts[0]->direction, zVec2f(0.0f, 1.0f)) << "the shell's velocity relative to the target";
        // Blast radius 2.0 for a level-2 enemy shell.
        EXPECT_FLOAT_EQ(blasts[0]->outerRadius, 2.0f);
        EXPECT_FALSE(blasts[0]->critical);
        // The shell is deleted at once, unlike rockets, which stay until their smoke is gone.
        EXPECT_TRUE(shell->isDeleted());
    }
}

// Persist and end contacts are ignored; only a begin contact counts.
TEST_F(ShellTest, OnlyTheFirstContactBeginCountsAndNothingButAGameObjectTakesTheImpact) {
    HitLog log;
    Target* struck = struckBox(1, 0.0f, &log);
    auto* shell = fire(new cEnemyShell(0.0f, 0), kEnemySide, zVec2f(0.0f, 3.0f));
    for (int32_t state : {zEventContact2::STATE_PERSIST, zEventContact2::STATE_END}) {
        zEventContact2 touch = contact(shell, struck, zVec2f(0.0f, 4.0f), zVec2f(0, 1), zVec2f(0, -10), state);
        shell->sendEvent(&touch);
    }
    EXPECT_TRUE(log.hits.empty());
    EXPECT_TRUE(objectsOf<cExplosionShell>().empty());
    EXPECT_FALSE(shell->isDeleted());

    // Two shapes in one step: the second begin finds the shell finished.
    for (int i = 0; i < 2; ++i) {
        zEventContact2 touch = contact(shell, struck, zVec2f(0.0f, 4.0f), zVec2f(0, 1), zVec2f(0, -10));
        shell->sendEvent(&touch);
    }
    EXPECT_EQ(objectsOf<cExplosionShell>().size(), 1u);
    EXPECT_EQ(log.hits.size(), 2u) << "one impact, one explosion hit";
    EXPECT_FLOAT_EQ(log.hits[0].event.amount, 4.0f) << "level 0";

    // A plain world object: no impact, and the explosion names nothing.
    freshWorld();
    // A static physics box, not a game object: its tag 1 would make a Target weak, yet it gets no
    // impact.
    zWorld2Obj* wall = world->physics.addBox("Wall", zVec2f(0.0f, 5.0f), zVec2f(1, 1), zRigidBody2::BODY_STATIC);
    wall->getBody()->getShapes()[0]->tag = 1;
    auto* second = fire(new cEnemyShell(0.0f, 3), kEnemySide, zVec2f(0.0f, 3.0f));
    zEventContact2 touch = contact(second, wall, zVec2f(0.0f, 4.0f), zVec2f(0, 1), zVec2f(0, -10));
    second->sendEvent(&touch);
    auto blasts = objectsOf<cExplosionShell>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->struckObject.get(), nullptr);

    // A contact whose other side is gone explodes without an impact.
    freshWorld();
    auto* third = fire(new cEnemyShell(0.0f, 3), kEnemySide, zVec2f(0.0f, 3.0f));
    // A contact whose other object is null.
    zEventContact2 empty = contact(third, nullptr, zVec2f(0.0f, 4.0f), zVec2f(0, 1), zVec2f(0, -10));
    third->sendEvent(&empty);
    EXPECT_EQ(objectsOf<cExplosionShell>().size(), 1u);
}

TEST_F(ShellTest, AShellFliesAtItsTuningSpeedAlongItsAngleAndExplodesAtTwentyUnits) {
    // 1.5707963 is π/2, which the test expects to give a velocity of (11, 0).
    const float angle = 1.5707963f;
    // The body and its box exist from construction, before firing.
    auto* shell = new cEnemyShell(angle, 1);
    zRigidBody2* body = shell->getBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isBullet());
    EXPECT_FLOAT_EQ(body->getMass(), 0.1f);
    EXPECT_FLOAT_EQ(body->getInertia(), 100.0f);
    EXPECT_NEAR(body->getLinearVelocity().x, 11.0f, kShellTolerance);
    EXPECT_NEAR(body->getLinearVelocity().y, 0.0f, kShellTolerance);
    EXPECT_EQ(shell->collisionKind, 4);
    EXPECT_FLOAT_EQ(shell->getAngle(), angle);
    auto* box = static_cast<zCollisionBox2*>(body->getShapes().at(0));
    EXPECT_EQ(box->getHalfExtents(), zVec2f(0.25f, 0.5f));
    // The collision group is checked only after firing; the test expects group 6 for an enemy
    // shot.
    fire(shell, kEnemySide, zVec2f(2.0f, 1.0f));
    EXPECT_EQ(box->getGroup(), 6) << "an enemy shot";
    EXPECT_EQ(shell->startPoint, zVec2f(2.0f, 1.0f));

    // Runs up to 200 steps and stops as soon as an explosion appears.
    for (int i = 0; i < 200 && objectsOf<cExplosionShell>().empty(); ++i)
        world->step();
    auto blasts = objectsOf<cExplosionShell>();
    ASSERT_EQ(blasts.size(), 1u);
    const float flown = (blasts[0]->getPosition() - zVec2f(2.0f, 1.0f)).length();
    EXPECT_GE(flown, 20.0f);
    // At 11 units per second and 60 steps per second a step covers about 0.183 units, so the blast
    // lands no more than one step beyond 20 units.
    EXPECT_LT(flown, 20.0f + 11.0f / 60.0f + kShellTolerance);
    EXPECT_EQ(blasts[0]->struckObject.get(), nullptr);
    EXPECT_NEAR(blasts[0]->direction.x, 1.0f, kShellTolerance);
}

TEST_F(ShellTest, AShellFiredAtATargetStrikesItImpactFirst) {
    HitLog log;
    auto* box = new zCollisionBox2(zVec2f(1.0f, 1.0f));
    box->tag = 3; // weak when struck from above
    // The box spans y from -7 to -5, so its near face is at y = -5.
    Target* target = world->place(new Target(kPlayerSide, &log), zVec2f(0.0f, -6.0f), {box});
    Target* shooter = world->addCircleTarget(kEnemySide, zVec2f(0.0f, 0.0f), 0.5f);
    auto* shell = new cEnemyShell(0.0f, 0);
    // The shell starts at the shooter's centre; the exception keeps it from striking its own
    // shooter, which the check on shooter->hits confirms.
    shell->getBody()->addCollisionException(shooter->getBody());
    fire(shell, kEnemySide, zVec2f(0.0f, 0.0f), shooter);
    // The loop stops at the first step with hits; both hits arrive in that step.
    for (int i = 0; i < 60 && target->hits.empty(); ++i)
        world->step();
    ASSERT_EQ(target->hits.size(), 2u);
    EXPECT_EQ(target->hits[0].flags, 10) << "the impact first";
    EXPECT_EQ(target->hits[1].flags, cEventTakeDamage::FLAG_DIRECT_HIT);
    EXPECT_TRUE(shooter->hits.empty());
    auto blasts = objectsOf<cExplosionShell>();
    ASSERT_EQ(blasts.size(), 1u);
    // 0.6 slack around the box face allows for where the step ends.
    EXPECT_NEAR(blasts[0]->getPosition().y, -5.0f, 0.6f);
    EXPECT_NEAR(blasts[0]->direction.y, -1.0f, kShellTolerance);
}

// Each level is checked for enemy and player shells alike.
TEST_F(ShellTest, ShellsShowTheirLevelsSpriteAndTrail) {
    struct Case {
        int32_t level;
        float width;
        size_t trailEntry;
    } cases[] = {{0, 0.125f, 2}, {1, 0.15625f, 1}, {2, 0.1875f, 0}, {3, 0.1875f, 0}};
    for (const Case& c : cases) {
        for (bool player : {false, true}) {
            cEnemyShell* shell = player ? new cPlayerShell(0.0f, c.level) : new cEnemyShell(0.0f, c.level);
            // The unique_ptr owns the shell until fire takes it over through release.
            std::unique_ptr<cShell> owned(shell);
            EXPECT_EQ(shell->getSprite()->getSprite(), resources().shellSprites[(size_t)c.level]);
            EXPECT_EQ(shell->getSprite()->getSortLayer(), 35);
            // Scale 1/32: 32 sprite pixels span one world unit.
            EXPECT_EQ(shell->getSprite()->getScale(), zVec2f(1.0f / 32.0f, 1.0f / 32.0f));
            zTracerSprite* trail = shell->getTrail();
            // The trail entry runs opposite to the level: 2, 1, 0, 0.
            EXPECT_EQ(trail->getTexture(), resources().fireTrailSprites[c.trailEntry]->getTexture()) << c.level;
            EXPECT_EQ(trail->getSortLayer(), 36);
            EXPECT_EQ(trail->getBlendMode(), BLEND_MODE_ADDITIVE);
            EXPECT_EQ(trail->getCornerColours()[0], zRGBA(255, 255, 255, 255));
            // The head corner is opaque and corner 3 is transparent.
            EXPECT_EQ(trail->getCornerColours()[3], zRGBA(255, 255, 255, 0));
            // The trail's width shows once it is stretched behind the moving shell.
            fire(static_cast<cShell*>(owned.release()), kEnemySide, zVec2f());
            world->step(3);
            const zVec2f* corners = trail->getCorners();
            // Widths grow by 1/32 per level up to level 2, and level 3 stays the same.
            EXPECT_NEAR((corners[0] - corners[1]).length(), c.width, kShellTolerance) << c.level;
        }
    }
}

TEST_F(ShellTest, TheHeavyShellTrailsEightFadingCopiesAndSetsOffARollingBombWithoutDirection) {
    auto* heavy = new cEnemyBigShell(0.0f, 2);
    const auto& sprites = heavy->getRenderables();
    // Eight fading copies and the shell sprite itself make nine renderables.
    ASSERT_EQ(sprites.size(), 9u);
    const uint8_t alphas[] = {0, 22, 43, 65, 86, 108, 129, 150};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(sprites[i]->getColour().a, alphas[i]) << i;
        // Copy i sits 0.5 × (7 − i) behind: the first copy is 3.5 units back and fully
        // transparent, the eighth is 0.5 back and most opaque.
        EXPECT_FLOAT_EQ(sprites[i]->getOffset().y, 0.5f * (float)(7 - i)) << i;
        EXPECT_EQ(sprites[i]->getSortLayer(), 35);
        EXPECT_EQ(static_cast<zRenderableSprite*>(sprites[i])->getSprite(), resources().heavyShellSprites[0])
            << "the one heavy shell serves every level";
    }
    // The ninth sprite is the shell itself, opaque and with no offset.
    EXPECT_EQ(sprites[8]->getColour(), zRGBA(255, 255, 255, 255));
    EXPECT_EQ(sprites[8]->getOffset(), zVec2f());

    Target* shooter = world->addCircleTarget(kPlayerSide, zVec2f(30.0f, 0.0f), 0.5f);
    fire(heavy, kPlayerSide, zVec2f(0.0f, 3.0f), shooter);
    sounds.played.clear();
    // explode is called directly with no struck object; the blast direction still comes out zero.
    heavy->explode(nullptr, zVec2f(1.0f, 2.0f), zVec2f(0.0f, -5.0f));
    auto bombs = objectsOf<cExplosionRollingBomb>();
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]->direction, zVec2f());
    EXPECT_EQ(bombs[0]->getTeam(), kPlayerSide) << "the shell's side, not the rolling bomb's";
    EXPECT_FLOAT_EQ(bombs[0]->damage, 40.0f);
    EXPECT_FLOAT_EQ(bombs[0]->outerRadius, 2.0f);
    EXPECT_FLOAT_EQ(bombs[0]->innerRadius, 1.2f);
    EXPECT_EQ(bombs[0]->owner.get(), shooter);
    ASSERT_GE(sounds.played.size(), 1u);
    EXPECT_TRUE(setOf(resources().heavyExplosionSounds).holds(sounds.played[0].sound));
    EXPECT_EQ(sounds.played[0].object, heavy);
    // The heavy shell plays its explosion at full volume, attached to the shell.
    EXPECT_FLOAT_EQ(sounds.played[0].volume, 1.0f);
    // Deleted at once after exploding.
    EXPECT_TRUE(heavy->isDeleted());
}

// Boost is read when the shell is built and still counts after it has ended.
TEST_F(ShellTest, APlayerShellFiredDuringABoostIsCriticalOnAnyShapeWhenItLands) {
    BoostingTank* tank = playerTank();
    struct Case {
        bool cannon, multi;
        int32_t tag;
        bool impact, critical;
    } cases[] = {
        {false, true, 0, true, true},
        {true, false, 1000, true, true},
        {false, false, 1, true, false},
        {false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        tank->cannonBoost = c.cannon;
        tank->multiBoost = c.multi;
        auto* shell = new cPlayerShell(0.0f, 1);
        EXPECT_EQ(shell->isBoosted(), c.cannon || c.multi);
        // Clearing both flags here proves the shell keeps the boost it had when built.
        tank->cannonBoost = tank->multiBoost = false; // the boost ends before it lands
        HitLog log;
        auto* box = new zCollisionBox2(zVec2f(1.0f, 1.0f));
        box->tag = c.tag;
        Target* struck = world->place(new Target(kEnemySide, &log), zVec2f(0.0f, 5.0f), {box});
        fire(shell, kPlayerSide, zVec2f(0.0f, 3.0f), tank);
        sounds.played.clear();
        zEventContact2 hit = contact(shell, struck, zVec2f(0.0f, 4.0f), zVec2f(0, 1), zVec2f(0, -11));
        shell->sendEvent(&hit);
        ASSERT_EQ(log.hits.size(), c.impact ? 2u : 1u) << c.tag;
        // The last hit is the explosion's, and it carries the critical flag only for boosted
        // shells.
        EXPECT_EQ(log.hits.back().event.flags & cEventTakeDamage::FLAG_CRITICAL,
                  c.critical ? cEventTakeDamage::FLAG_CRITICAL : 0)
            << c.tag;
        auto blasts = objectsOf<cExplosionShell>();
        ASSERT_EQ(blasts.size(), 1u);
        EXPECT_EQ(blasts.back()->critical, c.critical);
        EXPECT_FLOAT_EQ(blasts.back()->damage, 30.0f) << "the player cannon's level 1";
        ASSERT_EQ(sounds.played.size(), 1u);
        // The player shell plays a spawned sound from this set at volume 0.3.
        EXPECT_TRUE(setOf(resources().soldierGrenadeShoutSounds).holds(sounds.played[0].sound));
        EXPECT_FLOAT_EQ(sounds.played[0].volume, 0.3f);
        EXPECT_TRUE(sounds.played[0].spawned);
        // Removing the target and stepping 20 times clears the world for the next case, so each
        // case finds exactly one blast.
        struck->deleteObject();
        world->step(20);
    }
}

// Enemy shells play nothing when they explode, unlike heavy and player shells.
TEST_F(ShellTest, AnEnemyShellExplodesSilently) {
    auto* shell = fire(new cEnemyShell(0.0f, 0), kEnemySide, zVec2f());
    sounds.played.clear();
    shell->explode(nullptr, zVec2f(), zVec2f(0, -1));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(objectsOf<cExplosionShell>().size(), 1u);
}

} // namespace
