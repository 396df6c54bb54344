// The immediate shared pass: the struck object's full hit, then one damage
// budget shared out nearest first with a linear fall-off by origin distance.

#include "game/Effects/support/ExplosionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using explosiontest::BlastWorld;
using explosiontest::HitLog;
using explosiontest::Target;
using explosiontest::TestBlast;

// Targets on kBlastTeam are the blast's own side. The ally below gets no alert and no share, and
// the struck object on this side is skipped by the search. Targets on kOtherTeam are found by the
// search.
constexpr int32_t kBlastTeam = cVorlashObject::TEAM_PLAYER;
constexpr int32_t kOtherTeam = cVorlashObject::TEAM_ENEMY;

class SharedDamageTest : public ::testing::Test {
protected:
    // A shell explosion of the player's side at the centre, damage 9, radius 5 (inner 3).
    TestBlast* blast() {
        // Each call builds a new blast. Its owner is the fixture's source at (100, 100), far out
        // of reach, so the owner plays no part unless a test replaces it.
        auto* explosion = new TestBlast(TestBlast::SHARED);
        explosion->setTeam(kBlastTeam);
        explosion->owner = source;
        // With damage 9 and radius 5 the inner radius comes out at 3, which is 0.6 of the radius.
        // The first test asserts this before relying on it.
        explosion->setDamageAndRadius(9.0f, 5.0f);
        // setDirection normalises (0, -2) to (0, -1), the direction every hit event below carries.
        explosion->setDirection(zVec2f(0.0f, -2.0f));
        return explosion;
    }
    // Small circles of radius 0.2 that all log into the one HitLog, so hits from every target land
    // in a single ordered list.
    Target* add(int32_t team, const zVec2f& position) { return world.addCircleTarget(team, position, 0.2f, &log); }

    BlastWorld world;
    HitLog log;
    Target* source = world.addCircleTarget(kBlastTeam, zVec2f(100.0f, 100.0f), 0.5f);
};

TEST_F(SharedDamageTest, TheStruckObjectTakesTheWholeHitThenTheOthersShareNearestFirst) {
    Target* far = add(kOtherTeam, zVec2f(4.5f, 0.0f));
    Target* nearest = add(kOtherTeam, zVec2f(0.0f, 1.0f));
    Target* second = add(kOtherTeam, zVec2f(-2.0f, 0.0f));
    Target* struck = add(kBlastTeam, zVec2f(0.0f, -0.5f));
    // outside at 7 is beyond the radius of 5, so it gets no hit but is still alerted. alertEdge at
    // 10 is not alerted.
    Target* outside = add(kOtherTeam, zVec2f(0.0f, 7.0f));
    Target* alertEdge = add(kOtherTeam, zVec2f(-10.0f, 0.0f));
    Target* ally = add(kBlastTeam, zVec2f(1.0f, 1.0f));

    TestBlast* explosion = blast();
    ASSERT_FLOAT_EQ(explosion->innerRadius, 3.0f);
    explosion->struckObject = struck;
    world.explode(explosion, zVec2f());

    // The struck object takes the whole 9 first as a shell impact. The other amounts fit the
    // budget of 9 split over three sharers (3 each), scaled by (5 - d) / (5 - 3) past the inner
    // radius. nearest at 1 and second at 2 keep 3. far at 4.5 gets 3 x 0.25 = 0.75.
    struct Expected {
        const Target* target;
        float amount;
        int32_t kind, flags;
    } expected[] = {
        {struck, 9.0f, cEventTakeDamage::KIND_SHELL_IMPACT, cEventTakeDamage::FLAG_DIRECT_HIT},
        {nearest, 3.0f, cEventTakeDamage::KIND_EXPLOSION, 0},
        {second, 3.0f, cEventTakeDamage::KIND_EXPLOSION, 0},
        {far, 0.75f, cEventTakeDamage::KIND_EXPLOSION, 0},
    };
    ASSERT_EQ(log.hits.size(), 4u) << "sent at once, during the explosion's initialisation";
    for (size_t i = 0; i < log.hits.size(); ++i) {
        const cEventTakeDamage& hit = log.hits[i].event;
        EXPECT_EQ(log.hits[i].target, expected[i].target) << i;
        EXPECT_NEAR(hit.amount, expected[i].amount, 1e-5f) << i;
        EXPECT_EQ(hit.damageKind, expected[i].kind) << i;
        EXPECT_EQ(hit.flags, expected[i].flags) << i;
        // Every hit, the struck object's included, carries the explosion's origin as its position.
        EXPECT_EQ(hit.hitPosition, zVec2f()) << i;
        EXPECT_EQ(hit.direction, zVec2f(0.0f, -1.0f)) << i;
        EXPECT_EQ(hit.extra1, 0.0f) << i;
        EXPECT_EQ(hit.extra2, 0.0f) << i;
    }
    // Sharers hear the alert in the search and again before their hit; the
    // struck object, spared by the search for its side, once before its hit.
    for (Target* sharer : {far, nearest, second})
        EXPECT_EQ(sharer->alerts, (std::vector<zWorld2Obj*>{source, source}));
    EXPECT_EQ(struck->alerts, std::vector<zWorld2Obj*>{source});
    EXPECT_EQ(outside->alerts, std::vector<zWorld2Obj*>{source});
    EXPECT_TRUE(alertEdge->alerts.empty()) << "exactly twice the radius away";
    EXPECT_TRUE(ally->alerts.empty());
    // Sixty more steps check that no share arrives late.
    world.step(60);
    EXPECT_EQ(log.hits.size(), 4u) << "nothing comes later";
}

TEST_F(SharedDamageTest, OriginsCountNotSurfacesAndTheSourceAndTheStruckObjectNeverShare) {
    // Its surface is 1 away, its origin 11.
    Target* wide = world.addBoxTarget(kOtherTeam, zVec2f(11.0f, 0.0f), zVec2f(10.0f, 1.0f), &log);
    // The shooter is on the other side and only 2 away, yet as owner it is neither hit nor
    // alerted.
    Target* shooter = add(kOtherTeam, zVec2f(0.0f, 2.0f));
    Target* struck = add(kOtherTeam, zVec2f(0.0f, -2.0f));
    Target* sharer = add(kOtherTeam, zVec2f(-4.0f, 0.0f));
    TestBlast* explosion = blast();
    explosion->owner = shooter;
    explosion->struckObject = struck;
    // heavyBlast and critical change only the flags, compared below as whole numbers; the amounts
    // stay 9 and 4.5.
    explosion->heavyBlast = true;
    explosion->critical = true;
    world.explode(explosion, zVec2f());

    EXPECT_TRUE(wide->hits.empty());
    EXPECT_TRUE(wide->alerts.empty());
    EXPECT_TRUE(shooter->hits.empty());
    EXPECT_TRUE(shooter->alerts.empty());
    ASSERT_EQ(struck->hits.size(), 1u);
    EXPECT_EQ(struck->hits[0].flags, 14);
    EXPECT_FLOAT_EQ(struck->hits[0].amount, 9.0f);
    EXPECT_EQ(struck->alerts.size(), 2u) << "in the search and before its hit";
    // The only sharer takes the whole budget, 4 away: half of it.
    ASSERT_EQ(sharer->hits.size(), 1u);
    EXPECT_EQ(sharer->hits[0].flags, 12);
    EXPECT_FLOAT_EQ(sharer->hits[0].amount, 4.5f);
}

TEST_F(SharedDamageTest, AGoneStruckObjectGetsNothingAndWithoutDamageNothingIsShared) {
    Target* sharer = add(kOtherTeam, zVec2f(1.0f, 0.0f));
    {
        auto* struck = add(kOtherTeam, zVec2f(0.0f, -1.0f));
        TestBlast* explosion = blast();
        explosion->struckObject = struck;
        struck->deleteObject();
        // One step lets the deleted object go, which clears the explosion's weak reference before
        // it explodes.
        world.step();
        EXPECT_EQ(explosion->struckObject.get(), nullptr);
        world.explode(explosion, zVec2f());
    }
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].target, sharer);
    // With no struck object, the lone sharer, 1 away and inside the inner radius of 3, takes the
    // whole budget of 9.
    EXPECT_FLOAT_EQ(log.hits[0].event.amount, 9.0f);

    log.hits.clear();
    Target* struck = add(kBlastTeam, zVec2f(0.0f, -1.0f));
    TestBlast* harmless = blast();
    // At zero damage the struck object still gets its hit, of 0, while the sharer gets no hit at
    // all.
    harmless->damage = 0.0f;
    harmless->struckObject = struck;
    world.explode(harmless, zVec2f());
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_EQ(log.hits[0].target, struck);
    EXPECT_EQ(log.hits[0].event.amount, 0.0f);
    // Worked count of 3: the first blast's search and its pre-hit alert, then the second blast's
    // search.
    EXPECT_EQ(sharer->alerts.size(), 3u) << "alerted by both, and before its one hit";
}

} // namespace
