// Flame streams: the ramp samplers, the four ribbons' set-up, a ribbon's
// particle lists and the strip it draws, and the effect's hit test, fire
// damage, cuts, bursts and end.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Effects/fire/cFireStream.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "gfx2d/zParticle.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zVertexFormat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using explosiontest::HitLog;
using explosiontest::Target;

using effectstest::kPlayerSide;
using effectstest::kEnemySide;
constexpr float kFireStreamTolerance = 1e-4f;

TEST(FlameRamps, BothSamplersEndOnTheirLastEntryTheColourStartsOnItsFirstAndEqualWidthsStay) {
    const std::vector<zRGBA> colours = {zRGBA(10, 20, 30, 40), zRGBA(200, 100, 50, 255), zRGBA(1, 2, 3, 4)};
    // The colour sampler gives the last entry at t of 1 or more and starts exactly on the first at
    // 0. With three entries it passes through the middle one at 0.5.
    EXPECT_EQ(sampleColourRamp(colours, 1.0f), colours[2]);
    EXPECT_EQ(sampleColourRamp(colours, 1.5f), colours[2]);
    EXPECT_EQ(sampleColourRamp(colours, 0.0f), colours[0]);
    EXPECT_EQ(sampleColourRamp(colours, 0.5f), colours[1]) << "the curve passes through the entries";
    const std::vector<float> widths = {0.01f, 0.3f};
    EXPECT_FLOAT_EQ(sampleFloatRamp(widths, 1.0f), 0.3f);
    EXPECT_FLOAT_EQ(sampleFloatRamp(widths, 2.0f), 0.3f);
    // The float sampler does not start on its first entry. With 0.01 and 0.3 it gives (5 x 0.01 +
    // 0.3) / 6, about 0.0583, at t = 0, and past 1 it holds the last entry.
    EXPECT_NEAR(sampleFloatRamp(widths, 0.0f), (5.0f * 0.01f + 0.3f) / 6.0f, 1e-6f);
    // Equal entries must give the same value for every t, so the curve adds no swing between them.
    const std::vector<float> even = {0.7f, 0.7f, 0.7f};
    for (float t : {0.0f, 0.2f, 0.5f, 0.77f, 0.999f, 1.0f})
        EXPECT_NEAR(sampleFloatRamp(even, t), 0.7f, 1e-6f) << t;
}

class FireStreamTest : public effectstest::ExplosionLevelFixture {
protected:
    // Each flamer texture is a distinct one-pixel texture, so the material checks can compare
    // pointers. The shooter at (0, 5) on the player side owns every effect lit here.
    void SetUp() override {
        ExplosionLevelFixture::SetUp();
        cLevelResources& level = resources();
        level.flamerRedTexture = textureOf(1, 1, {zRGBA(255, 0, 0)});
        level.flamerYellowTexture = textureOf(1, 1, {zRGBA(255, 255, 0)});
        level.flamerWhiteTexture = textureOf(1, 1, {zRGBA(255, 255, 255)});
        level.flamerGlowTexture = textureOf(1, 1, {zRGBA(255, 64, 0)});
        shooter = world->addCircleTarget(kPlayerSide, zVec2f(0.0f, 5.0f), 0.3f);
    }
    // The owner is set before addObject, because the effect takes its side from the owner and one
    // added with no owner is deleted (see the last test).
    cFireStreamEffect* light(int32_t kind, bool piercing = false) {
        auto* effect = new cFireStreamEffect(kind, piercing);
        effect->owner = shooter;
        world->layer().addObject(effect);
        return effect;
    }
    // One step of a flame held on: a particle from the origin flying up at 40 per second.
    void hold(cFireStreamEffect* effect, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            effect->emit(zVec2f(0.0f, -20.0f), zVec2f());
            world->step();
        }
    }
    // Unpacks a vertex's packed colour so that its alpha can be compared.
    static zRGBA colourOf(const zVertex2D& vertex) { return zRGBA::fromPacked(vertex.colour); }

    Target* shooter = nullptr;
};

TEST_F(FireStreamTest, TheFourRibbonsAreSetUpByKind) {
    struct Case {
        int32_t kind;
        float w, damage;
    } cases[] = {{0, 1.0f, 0.1f}, {1, 1.25f, 0.15f}, {2, 1.75f, 0.25f}, {3, 2.0f, 0.35f}, {5, 0.25f, 0.35f}};
    for (const Case& c : cases) {
        cFireStreamEffect effect(c.kind, false);
        EXPECT_FLOAT_EQ(effect.damage, c.damage) << c.kind;
        cFireStream* red = effect.getRed();
        cFireStream* yellow = effect.getYellow();
        cFireStream* white = effect.getWhite();
        cFireStream* glow = effect.getGlow();
        EXPECT_FLOAT_EQ(red->getBaseWidth(), 0.3f * c.w) << c.kind;
        EXPECT_FLOAT_EQ(yellow->getBaseWidth(), 0.2f * c.w) << c.kind;
        // The white and glow base widths are the same for every kind.
        EXPECT_FLOAT_EQ(white->getBaseWidth(), 0.3f);
        EXPECT_FLOAT_EQ(glow->getBaseWidth(), 20.0f);
        EXPECT_FLOAT_EQ(red->getLifetime(), 0.25f);
        EXPECT_FLOAT_EQ(glow->getLifetime(), 0.25f);
        EXPECT_FLOAT_EQ(white->getLifetime(), 0.05f);
        EXPECT_EQ(red->getColour(), zRGBA(255, 0, 0, 255));
        EXPECT_EQ(glow->getColour(), zRGBA(255, 64, 0, 128));
        EXPECT_EQ(glow->getSortLayer(), 57);
        EXPECT_EQ(white->getSortLayer(), 35);
        ASSERT_EQ(red->getColourRamp().size(), 7u);
        EXPECT_EQ(red->getColourRamp()[0], zRGBA(255, 0, 0, 0));
        EXPECT_EQ(red->getColourRamp()[3], zRGBA(255, 0, 0, 255));
        EXPECT_EQ(glow->getColourRamp()[2], zRGBA(128, 32, 0, 196));
        EXPECT_EQ(white->getColourRamp().size(), 4u);
        EXPECT_TRUE(red->getWidthRamp().empty());
        ASSERT_EQ(white->getWidthRamp().size(), 2u);
        EXPECT_FLOAT_EQ(white->getWidthRamp()[0], 0.01f * c.w);
        ASSERT_EQ(glow->getWidthRamp().size(), 7u);
        EXPECT_FLOAT_EQ(glow->getWidthRamp()[3], 1.125f * c.w);
        EXPECT_TRUE(glow->isPulsing());
        EXPECT_FALSE(red->isPulsing());
        EXPECT_FLOAT_EQ(glow->getScrollSpeed(), 2.0f);
        EXPECT_TRUE(red->getScrollSpeed() >= 2.0f && red->getScrollSpeed() <= 4.0f);
        EXPECT_EQ(red->getMaterial().getTexture(0), resources().flamerRedTexture);
        EXPECT_EQ(glow->getMaterial().getTexture(0), resources().flamerGlowTexture);
        EXPECT_EQ(red->getMaterial().getBlendMode(), BLEND_MODE_ADDITIVE);
        EXPECT_TRUE(red->isWorldSpace());
        const auto& renderables = effect.getRenderables();
        // Five renderables: the glow at index 1, the red at 2 and the white at 4.
        ASSERT_EQ(renderables.size(), 5u);
        EXPECT_EQ(renderables[1], glow);
        EXPECT_EQ(renderables[2], red);
        EXPECT_EQ(renderables[4], white);
    }
}

TEST_F(FireStreamTest, ARibbonDrawsTwoVerticesPerPointWithClearEndsAndNeverMoreThanTheMeshHolds) {
    struct Case {
        int particles;
        // Each point gives two vertices, and each pair of neighbouring points a quad of 6 indices.
        // So 2 particles give 4 and 6, 3 give 6 and 12, and one particle draws nothing. 100
        // particles are capped at 172 vertices, 86 points, with (86 - 1) x 6 = 510 indices.
        int vertices, indices;
    } cases[] = {{1, 0, 0}, {2, 4, 6}, {3, 6, 12}, {100, 172, 510}};
    for (const Case& c : cases) {
        cFireStream stream(0.3f);
        stream.setLifetime(0.25f);
        stream.setColour(zRGBA(255, 0, 0, 200));
        for (int i = 0; i < c.particles; ++i)
            stream.addParticle(zVec2f(0.0f, -0.1f * (float)i), zVec2f());
        zEventUpdate step = effectstest::stepEvent();
        stream.onUpdate(&step);
        ASSERT_EQ(stream.getParticles().size(), (size_t)c.particles);
        gfx->draws.clear();
        stream.render(gfx.get());
        const zMesh* mesh = stream.getMesh();
        EXPECT_EQ(mesh->getVertexCount(), c.vertices) << c.particles;
        EXPECT_EQ(mesh->getIndexCount(), c.indices) << c.particles;
        if (c.vertices == 0) {
            EXPECT_TRUE(gfx->draws.empty());
            continue;
        }
        ASSERT_EQ(gfx->draws.size(), 1u);
        EXPECT_EQ(gfx->draws[0].layer, 35);
        const zVertex2D* vertices = reinterpret_cast<const zVertex2D*>(mesh->getVertexData());
        const int points = c.vertices / 2;
        for (int i = 0; i < points; ++i) {
            const bool end = i == 0 || i == points - 1;
            // The first and last points are drawn at alpha 0 and the inner ones at the set 200, so
            // the strip fades out at both ends.
            EXPECT_EQ(colourOf(vertices[2 * i]).a, end ? 0 : 200) << c.particles << " " << i;
            EXPECT_EQ(colourOf(vertices[2 * i + 1]).a, end ? 0 : 200);
            EXPECT_NEAR(std::fabs(vertices[2 * i].x - vertices[2 * i + 1].x), 0.6f, kFireStreamTolerance) << "2 x half-width";
            EXPECT_NEAR(vertices[2 * i].y, -0.1f * (float)i, kFireStreamTolerance) << "newest first";
            EXPECT_EQ(vertices[2 * i].u, 0.0f);
            EXPECT_EQ(vertices[2 * i + 1].u, 1.0f);
        }
        const uint16_t* indices = mesh->getIndexData();
        // The first quad is the two triangles 0, 1, 2 and 1, 3, 2 over the first two points. The
        // last index must stay below the vertex count.
        const uint16_t first[6] = {0, 1, 2, 1, 3, 2};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(indices[k], first[k]);
        EXPECT_LT(indices[c.indices - 1], (uint16_t)c.vertices);
    }
}

TEST_F(FireStreamTest, ACutNeverLengthensARibbonWithEmptyParticles) {
    cFireStream stream(0.3f);
    // A lifetime of 0.01 is shorter than one step, so the second update finds all six dead.
    stream.setLifetime(0.01f);
    for (int i = 0; i < 6; ++i)
        stream.addParticle(zVec2f(1.0f, -0.5f * (float)i), zVec2f(0.0f, -1.0f));
    // The first update takes them in, the second finds their life over.
    zEventUpdate step = effectstest::stepEvent();
    stream.onUpdate(&step);
    stream.onUpdate(&step);
    ASSERT_EQ(stream.getParticles().size(), 6u);
    EXPECT_TRUE(stream.getParticles().back().dead);
    // Cut to 5 while every particle is about to be dropped.
    stream.requestCut(5);
    stream.onUpdate(&step);
    EXPECT_TRUE(stream.getParticles().empty());
    EXPECT_FALSE(stream.isActive());
    gfx->draws.clear();
    stream.render(gfx.get());
    EXPECT_TRUE(gfx->draws.empty()) << "nothing drawn to the origin";
}

TEST_F(FireStreamTest, ASteadyFlameHoldsAboutFifteenRedParticlesAndADeadOneIsDrawnOnceMore) {
    cFireStreamEffect* effect = light(0);
    // Sixty held steps at 60 a second. With red living 0.25 s and white 0.05 s the steady counts
    // are about 15 and 3, and the checks allow a few more.
    hold(effect, 60);
    const size_t red = effect->getRed()->getParticles().size();
    EXPECT_TRUE(red >= 14 && red <= 17) << red;
    const size_t white = effect->getWhite()->getParticles().size();
    EXPECT_TRUE(white >= 3 && white <= 5) << white;
    EXPECT_TRUE(effect->getRed()->getParticles().back().dead) << "kept for one more draw";
    EXPECT_EQ(effect->getTeam(), kPlayerSide);
    EXPECT_EQ(effect->getPosition(), zVec2f());
    // The tip puffs where the flame dies out.
    EXPECT_GT(effect->getBurstParticles()->getSystem()->getLiveCount(), 0);
}

TEST_F(FireStreamTest, AShortBurstShowsNoTipPuffAndAnEffectThatNeverEmitsStays) {
    cFireStreamEffect* effect = light(1);
    // Three held steps, then eight idle ones, are too short for a tip puff. The 30 later steps let
    // this burst end before the idle effect is added.
    hold(effect, 3);
    world->step(8);
    EXPECT_EQ(effect->getBurstParticles()->getSystem()->getLiveCount(), 0);
    world->step(30);
    cFireStreamEffect* idle = light(1);
    // An effect that never emitted is still there after 100 steps.
    world->step(100);
    EXPECT_EQ(objectsOf<cFireStreamEffect>().size(), 1u) << "the short burst is gone, the idle one stays";
    EXPECT_EQ(objectsOf<cFireStreamEffect>()[0], idle);
}

TEST_F(FireStreamTest, AFlameCrossingAGameObjectBurnsItCutsTheRibbonsAndAlertsForTheShooter) {
    for (bool piercing : {false, true}) {
        // freshWorld rebuilds the world, so the shooter is placed again for each mode.
        freshWorld();
        shooter = world->addCircleTarget(kPlayerSide, zVec2f(0.0f, 5.0f), 0.3f);
        HitLog log;
        auto* box = new zCollisionBox2(zVec2f(1.0f, 0.5f));
        // Half extents (1, 0.5) centred at (0, -3) put the box's near face at y = -2.5, across the
        // flame's path, with outward normal (0, 1).
        Target* target = world->place(new Target(kEnemySide, &log), zVec2f(0.0f, -3.0f), {box});
        box->setGroup(1);
        cFireStreamEffect* effect = light(2, piercing);
        size_t steps = 0;
        // This holds the flame until the first burn and gives up after 30 steps.
        while (target->hits.empty() && steps++ < 30)
            hold(effect);
        ASSERT_EQ(target->hits.size(), 1u);
        const cEventTakeDamage& burn = target->hits[0];
        // Kind 2 burns for 0.25, and piercing only adds the critical flag.
        EXPECT_FLOAT_EQ(burn.amount, 0.25f);
        EXPECT_EQ(burn.damageKind, cEventTakeDamage::KIND_FIRE);
        EXPECT_EQ(burn.flags, piercing ? cEventTakeDamage::FLAG_CRITICAL : 0);
        EXPECT_NEAR(burn.hitPosition.y, -2.5f, kFireStreamTolerance);
        EXPECT_EQ(burn.direction, zVec2f(0.0f, 1.0f)) << "the surface normal";
        // The target is alerted once, with the shooter named.
        EXPECT_EQ(target->alerts, std::vector<zWorld2Obj*>{shooter});
        const int32_t cut = effect->getRed()->getCutIndex();
        ASSERT_GT(cut, 0);
        // The red ribbon keeps the particle just past the obstacle, behind this step's new one.
        EXPECT_EQ(effect->getRed()->getParticles().size(), (size_t)cut + 2);
        // The others are cut to the same index by their own update of the step.
        for (cFireStream* other : {effect->getYellow(), effect->getGlow()}) {
            EXPECT_FALSE(other->isCutPending());
            EXPECT_EQ(other->getParticles().size(), (size_t)cut);
        }

        // One more held step while the flame still touches burns again.
        hold(effect);
        EXPECT_EQ(target->hits.size(), 2u) << "every update while it touches";

        // Released: everything dies out and the effect goes.
        zWeakRefT<cFireStreamEffect> gone(effect);
        // With no more emit calls the ribbons die out; up to 200 steps are allowed for the effect
        // to go.
        for (int i = 0; i < 200 && gone.get(); ++i)
            world->step();
        EXPECT_EQ(gone.get(), nullptr);
    }
}

TEST_F(FireStreamTest, ADirectTargetIsBurntWithoutTheRayAndNeverCritical) {
    HitLog log;
    // The blocker is 20 units off the flame's path, so only the direct target fields can reach it.
    Target* blocker = world->addCircleTarget(kEnemySide, zVec2f(20.0f, 0.0f), 0.3f, &log);
    cFireStreamEffect* effect = light(3, true);
    hold(effect, 5);
    // The four direct fields are set between steps. The next update burns the target at
    // directPoint, clears the fields and cuts the ribbons.
    effect->directTargetSet = true;
    effect->directTarget = blocker;
    effect->directPoint = zVec2f(1.0f, 2.0f);
    effect->directNormal = zVec2f(0.0f, 1.0f);
    hold(effect);
    ASSERT_EQ(blocker->hits.size(), 1u);
    // The flags are 0 although the effect is piercing, and the amount is kind 3's damage of 0.35.
    EXPECT_EQ(blocker->hits[0].flags, 0);
    EXPECT_FLOAT_EQ(blocker->hits[0].amount, 0.35f);
    EXPECT_EQ(blocker->hits[0].hitPosition, zVec2f(1.0f, 2.0f));
    EXPECT_FALSE(effect->directTargetSet);
    EXPECT_EQ(effect->directTarget.get(), nullptr);
    EXPECT_EQ(effect->getYellow()->getParticles().size(), 1u) << "cut to one particle";
    // With the fields cleared, the next step brings no second burn.
    hold(effect);
    EXPECT_EQ(blocker->hits.size(), 1u) << "once only";
}

TEST_F(FireStreamTest, TheEffectTakesItsOwnersSideOrGoesWithoutAnOwner) {
    Target* enemy = world->addCircleTarget(kEnemySide, zVec2f(3.0f, 3.0f), 0.3f);
    auto* effect = new cFireStreamEffect(0, false);
    effect->owner = enemy;
    world->layer().addObject(effect);
    // On addObject the effect takes the enemy owner's side for both its team and attackTeam.
    EXPECT_EQ(effect->getTeam(), kEnemySide);
    EXPECT_EQ(effect->attackTeam, kEnemySide);

    auto* orphan = new cFireStreamEffect(0, false);
    world->layer().addObject(orphan);
    // An effect added with no owner is deleted at once.
    EXPECT_TRUE(orphan->isDeleted());
}

} // namespace
