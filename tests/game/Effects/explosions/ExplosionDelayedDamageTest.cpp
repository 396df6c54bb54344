// The delayed area pass: who in reach is alerted and damaged, by how much and
// when, what stops the blast, and which objects it passes by.

#include "game/Effects/support/ExplosionTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/explosions/cExplosionDamageComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using explosiontest::BlastWorld;
using explosiontest::StandIn;
using explosiontest::Target;
using explosiontest::TestBlast;

// The blast side and the victims' side differ, so the same-side rule spares nobody unless a test
// sets that up.
constexpr int32_t kBlastTeam = cVorlashObject::TEAM_PLAYER;
constexpr int32_t kOtherTeam = cVorlashObject::TEAM_ENEMY;

using explosiontest::componentsOn;

// Every test gets a fresh world and a source at (100, 100), outside every blast here, so the
// source rule never acts unless a test places its own shooter.
class DelayedDamageTest : public ::testing::Test {
protected:
    // A delayed-pass explosion of the player's side, its source far away.
    TestBlast* blast(bool hitOwnTeam = false, bool reducePlayer = false) {
        // The constructor takes the pass, whether the blast hits its own team, and whether the
        // player's damage is reduced. The blast is returned unexploded so a test can still set
        // damage, radius or direction.
        auto* explosion = new TestBlast(TestBlast::DELAYED, hitOwnTeam, reducePlayer);
        explosion->setTeam(kBlastTeam);
        explosion->owner = source;
        return explosion;
    }

    BlastWorld world;
    // This is initialised from world, so world must stay declared above it.
    Target* source = world.addCircleTarget(kBlastTeam, zVec2f(100.0f, 100.0f), 0.5f);
};

TEST_F(DelayedDamageTest, EachObjectInReachTakesItsFallOffAfterItsDelayAndOthersAreOnlyAlerted) {
    // Radius 6 (inner 3.6), damage 20; nearest surfaces at 4.8, 6, 7 and 12.
    Target* near = world.addBoxTarget(kOtherTeam, zVec2f(6.0f, 0.0f), zVec2f(1.2f, 1.2f));
    // The near box spans x 4.8 to 7.2, so 4.8 away. This box spans y -6 to -18: exactly on the
    // radius, so it is alerted but not damaged.
    Target* atTheEdge = world.addBoxTarget(kOtherTeam, zVec2f(0.0f, -12.0f), zVec2f(6.0f, 6.0f));
    Target* beyond = world.addBoxTarget(kOtherTeam, zVec2f(0.0f, 8.0f), zVec2f(1.0f, 1.0f));
    // This box spans x -20 to -12, so 12 away, twice the radius. No alert is expected, so alert
    // reach stops short of 2 × 6.
    Target* alertReach = world.addBoxTarget(kOtherTeam, zVec2f(-16.0f, 0.0f), zVec2f(4.0f, 4.0f));
    // The beyond object's parent hears the alert with it.
    auto* parent = new Target(kOtherTeam);
    // Only the child has a shape; the parent is alerted through it.
    parent->addChild(beyond, true);
    world.layer().addObject(parent);

    TestBlast* explosion = blast();
    explosion->setDamageAndRadius(20.0f, 6.0f);
    // (3, 4) has length 5, so the event carries the unit direction (0.6, 0.8).
    explosion->setDirection(zVec2f(3.0f, 4.0f));
    world.explode(explosion, zVec2f());
    ASSERT_EQ(explosion->passesRun, 1);
    // The inner radius is 0.6 × 6 = 3.6.
    EXPECT_FLOAT_EQ(explosion->innerRadius, 3.6f);

    for (Target* alerted : {near, atTheEdge, beyond, parent})
        EXPECT_EQ(alerted->alerts, std::vector<zWorld2Obj*>{source});
    EXPECT_TRUE(alertReach->alerts.empty()) << "exactly twice the radius away";
    EXPECT_TRUE(source->alerts.empty());
    // At explode time only the near box gets a pending component; the others are only alerted.
    EXPECT_EQ(componentsOn(near), 1u);

    // Delay 23.04 / 36 x 0.5 = 0.32 s: the 20th update at 1/60 s.
    world.step(19);
    EXPECT_TRUE(near->hits.empty());
    world.step();
    ASSERT_EQ(near->hits.size(), 1u);
    const cEventTakeDamage& hit = near->hits[0];
    // Fall-off works on squared distances between the inner and outer radius: 1 - (23.04 - 12.96)
    // / (36 - 12.96) = 1 - 10.08 / 23.04 = 0.5625, times 20 is 11.25.
    EXPECT_NEAR(hit.amount, 11.25f, 1e-4f);
    EXPECT_EQ(hit.damageKind, cEventTakeDamage::KIND_EXPLOSION);
    EXPECT_EQ(hit.flags, cEventTakeDamage::FLAG_FALL_OFF);
    EXPECT_EQ(hit.hitPosition, zVec2f()) << "the centre, not the object";
    EXPECT_NEAR(hit.direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(hit.direction.y, 0.8f, 1e-6f);
    EXPECT_EQ(hit.extra1, 0.0f);
    EXPECT_EQ(hit.extra2, 0.0f);

    world.step(60);
    EXPECT_EQ(near->hits.size(), 1u) << "one event, then the component is gone";
    EXPECT_EQ(componentsOn(near), 0u);
    // The box on the radius, the one beyond it, the parent, the far box and the source all take
    // nothing.
    for (Target* spared : {atTheEdge, beyond, alertReach, parent, source})
        EXPECT_TRUE(spared->hits.empty());
}

TEST_F(DelayedDamageTest, TheNearestSurfacePointAlongTheLineCountsNotTheOriginNorTheShapeOrder) {
    // A bar 12 long on the line to the centre: origin 8 away, near end 2 away.
    Target* bar = world.addBoxTarget(kOtherTeam, zVec2f(8.0f, 0.0f), zVec2f(6.0f, 0.5f));
    // Two squares on one body, 4.5 and 8.5 away, added in both orders.
    auto squareAt = [](float y) {
        auto* square = new zCollisionBox2(zVec2f(0.5f, 0.5f));
        square->setOffset(zVec2f(0.0f, y));
        return square;
    };
    // nearFirst's squares are centred at y 5 and 9, and farFirst's at -9 and -5. Each body's
    // nearest surface is 4.5 away, whichever shape was added first.
    Target* nearFirst = world.addTarget(kOtherTeam, zVec2f(0.0f, 9.0f), {squareAt(-4.0f), squareAt(0.0f)});
    Target* farFirst = world.addTarget(kOtherTeam, zVec2f(0.0f, -9.0f), {squareAt(0.0f), squareAt(4.0f)});

    // The bar spans x 2 to 14. Its near end, 2 away, is inside the 3.6 inner radius, even though
    // its origin at 8 lies beyond the 6 radius.
    TestBlast* explosion = blast();
    explosion->setDamageAndRadius(20.0f, 6.0f);
    world.explode(explosion, zVec2f());
    // Delay 4 / 36 x 0.5 s: the 4th update.
    world.step(3);
    EXPECT_TRUE(bar->hits.empty());
    world.step();
    ASSERT_EQ(bar->hits.size(), 1u);
    // 2 is within the inner radius, so there is no fall-off.
    EXPECT_FLOAT_EQ(bar->hits[0].amount, 20.0f);
    world.step(30);
    // 4.5 away: 1 - (20.25 - 12.96) / 23.04 of 20.
    for (Target* twoSquares : {nearFirst, farFirst}) {
        ASSERT_EQ(twoSquares->hits.size(), 1u);
        // 7.29 / 23.04 = 0.31640625, and (1 - 0.31640625) × 20 = 13.671875.
        EXPECT_NEAR(twoSquares->hits[0].amount, 13.671875f, 1e-4f);
    }
}

TEST(DelayedDamageWalls, LevelWallsAndNoPlayerZonesStopTheBlastOtherShapesDoNot) {
    struct Case {
        const char* wall;
        int32_t group;
        bool blocks;
    } cases[] = {
        {"level collision", GROUP_LEVEL_COLLISION, true},
        {"no-player zone", GROUP_NO_PLAYER_ZONE, true},
        {"half-height wall", GROUP_HALF_HEIGHT, false},
        {"structure", GROUP_STRUCTURE, false},
        {"ground unit", GROUP_GROUND_OTHER, false},
    };
    // Each wall group is tried with both passes, each in a fresh world. The wall at x 2,
    // half-width 0.2, stands between the centre and a circle at x 4.
    for (const Case& c : cases) {
        for (TestBlast::Pass pass : {TestBlast::DELAYED, TestBlast::SHARED}) {
            BlastWorld world;
            Target* source = world.addCircleTarget(kBlastTeam, zVec2f(50.0f, 0.0f), 0.5f);
            Target* behind = world.addCircleTarget(kOtherTeam, zVec2f(4.0f, 0.0f), 0.5f);
            world.addWall(c.group, zVec2f(2.0f, 0.0f), zVec2f(0.2f, 3.0f));
            auto* explosion = new TestBlast(pass);
            explosion->setTeam(kBlastTeam);
            explosion->owner = source;
            world.explode(explosion, zVec2f());
            world.step(60);
            // The shared pass ignores walls.
            const bool stopped = pass == TestBlast::DELAYED && c.blocks;
            EXPECT_EQ(behind->hits.size(), stopped ? 0u : 1u) << c.wall << " pass " << pass;
            // A blocked object gets neither alert nor damage; an unblocked one gets both.
            EXPECT_EQ(behind->alerts.empty(), stopped) << c.wall << " pass " << pass;
        }
    }
}

TEST_F(DelayedDamageTest, ABodyHoldingTheCentreIsHitOnTheFirstUpdateWithoutSightOrAlert) {
    struct Case {
        bool directHits, heavyBlast, critical;
        int32_t flags;
    } cases[] = {
        {true, false, false, 2}, {true, true, false, 6}, {true, false, true, 10},
        {false, false, false, 16}, {false, true, true, 28},
    };
    for (const Case& c : cases) {
        BlastWorld local;
        // A circle of radius 1 at x 0.5 covers the centre.
        Target* holder = local.addCircleTarget(kOtherTeam, zVec2f(0.5f, 0.0f), 1.0f);
        // A level wall between the centre and the holder's origin changes nothing.
        local.addWall(GROUP_LEVEL_COLLISION, zVec2f(0.25f, 0.0f), zVec2f(0.05f, 2.0f));
        auto* explosion = new TestBlast(TestBlast::DELAYED);
        explosion->setTeam(kBlastTeam);
        explosion->owner = source;
        explosion->directHits = c.directHits;
        explosion->heavyBlast = c.heavyBlast;
        explosion->critical = c.critical;
        local.explode(explosion, zVec2f());
        EXPECT_TRUE(holder->hits.empty()) << "not during the explosion's initialisation";
        local.step();
        ASSERT_EQ(holder->hits.size(), 1u) << c.flags;
        EXPECT_EQ(holder->hits[0].flags, c.flags);
        // The holder takes the full damage, with no fall-off and no alert.
        EXPECT_FLOAT_EQ(holder->hits[0].amount, cExplosion::DEFAULT_DAMAGE);
        EXPECT_TRUE(holder->alerts.empty());
    }
}

// Sets an explosion off from inside the layer's update pass, as shots do
// (not from the update its own addition brings).
class Launcher : public zWorld2Obj {
public:
    explicit Launcher(cExplosion* explosion) : m_explosion(explosion) {
        registerEventHandler(addEventHandler(new zEventHandlerT<Launcher, zEventUpdate>(this, &Launcher::onUpdate)));
    }
    // The launcher owns the explosion until it hands it to the layer, so a launcher that dies
    // first deletes it. After the handoff the pointer is null, and nothing is deleted twice.
    ~Launcher() override { delete m_explosion; }

private:
    void onUpdate(zEventUpdate*) {
        // This skips any update sent outside the layer's iteration, and does nothing once the
        // explosion is handed off.
        if (!m_explosion || !getLayer()->isIterating())
            return;
        getLayer()->addObject(m_explosion);
        m_explosion = nullptr;
    }
    cExplosion* m_explosion;
};

TEST_F(DelayedDamageTest, AnExplosionSetOffDuringAnUpdateDeliversFromTheNextUpdateOn) {
    Target* holder = world.addCircleTarget(kOtherTeam, zVec2f(0.5f, 0.0f), 1.0f);
    Target* near = world.addCircleTarget(kOtherTeam, zVec2f(-1.5f, 0.0f), 0.5f);
    TestBlast* explosion = blast();
    explosion->directHits = true;
    world.layer().addObject(new Launcher(explosion));
    // Nothing runs at addObject time; the pass runs inside the first step.
    EXPECT_EQ(explosion->passesRun, 0);
    world.step();
    ASSERT_EQ(explosion->passesRun, 1);
    // Even the holder waits until the update after the one that set the explosion off.
    EXPECT_TRUE(holder->hits.empty());
    world.step();
    ASSERT_EQ(holder->hits.size(), 1u);
    EXPECT_EQ(holder->hits[0].flags, cEventTakeDamage::FLAG_DIRECT_HIT);
    // One unit away: 1 / 25 x 0.5 = 0.02 s, the second update after attachment.
    EXPECT_TRUE(near->hits.empty());
    world.step();
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].amount, cExplosion::DEFAULT_DAMAGE);
}

TEST_F(DelayedDamageTest, TheSameSideNonGameObjectsDebrisAndDeletedObjectsArePassedBy) {
    Target* ally = world.addCircleTarget(kBlastTeam, zVec2f(3.0f, 0.0f), 0.5f);
    auto* fragment = world.place(new StandIn(u"cRigidFragment", kOtherTeam), zVec2f(0.0f, 3.0f),
                                 {new zCollisionSphere2(0.5f)});
    zWorld2Obj* plain = world.physics.addBox("Crate", zVec2f(-3.0f, 0.0f), zVec2f(0.5f, 0.5f),
                                             zRigidBody2::BODY_STATIC);
    Target* bodiless = world.addTarget(kOtherTeam, zVec2f(0.0f, -1.0f), {});
    Target* deleted = world.addCircleTarget(kOtherTeam, zVec2f(0.0f, -3.0f), 0.5f);
    Target* enemy = world.addCircleTarget(kOtherTeam, zVec2f(2.0f, 2.0f), 0.5f);
    // The object is deleted before the explosion, so the pass must already see it as gone.
    deleted->deleteObject();

    world.explode(blast(), zVec2f());
    const std::vector<const zWorld2Obj*> passedBy = {ally, fragment, plain, bodiless, deleted};
    for (const zWorld2Obj* object : passedBy)
        EXPECT_EQ(componentsOn(object), 0u) << toNarrow(object->getClass()->getName());
    EXPECT_EQ(componentsOn(enemy), 1u);
    // The crate and the deleted object are left out here.
    for (Target* spared : std::vector<Target*>{ally, fragment, bodiless})
        EXPECT_TRUE(spared->alerts.empty());
    world.step(60);
    EXPECT_TRUE(ally->hits.empty());
    EXPECT_TRUE(fragment->hits.empty());
    EXPECT_EQ(enemy->hits.size(), 1u);

    // Told to, it hits its own side too.
    world.explode(blast(true), zVec2f());
    world.step(60);
    EXPECT_EQ(ally->hits.size(), 1u);
    EXPECT_TRUE(fragment->hits.empty());
    EXPECT_EQ(enemy->hits.size(), 2u);
}

TEST_F(DelayedDamageTest, TheSourceIsHitOnlyWhenItsBodyHoldsTheCentre) {
    for (bool holdsCentre : {false, true}) {
        BlastWorld local;
        // Of the other side, so that only the source rule can spare it.
        Target* shooter = local.addCircleTarget(kOtherTeam, zVec2f(holdsCentre ? 0.5f : 3.0f, 0.0f), 1.0f);
        Target* bystander = local.addCircleTarget(kOtherTeam, zVec2f(0.0f, 3.0f), 0.5f);
        auto* explosion = new TestBlast(TestBlast::DELAYED);
        explosion->setTeam(kBlastTeam);
        explosion->owner = shooter;
        local.explode(explosion, zVec2f());
        local.step(60);
        EXPECT_EQ(shooter->hits.size(), holdsCentre ? 1u : 0u) << holdsCentre;
        // The shooter is never alerted, hit or not.
        EXPECT_TRUE(shooter->alerts.empty()) << holdsCentre;
        // The bystander's alert names the shooter, the explosion's owner.
        EXPECT_EQ(bystander->alerts, std::vector<zWorld2Obj*>{shooter});
        EXPECT_EQ(bystander->hits.size(), 1u);
    }
}

// The player tank takes a share of explosions that spare it, by difficulty.
class PlayerShareTest : public DelayedDamageTest {
protected:
    void SetUp() override {
        // This swaps the global stats for the fixture's own, so each case can set the difficulty.
        m_previousStats = gPlayerStats;
        gPlayerStats = &stats;
    }
    void TearDown() override {
        gPlayerStats = m_previousStats;
        // gPlayerTank is cleared because each case points it at an object of a world that ends
        // with the loop pass.
        gPlayerTank = nullptr;
    }

    cPlayerStats stats;

private:
    cPlayerStats* m_previousStats = nullptr;
};

// Both the tank (x 1.5, radius 1) and the other circle (x -1.5) are 0.5 from the centre, inside
// the inner radius, so unreduced damage is the full 10.
TEST_F(PlayerShareTest, HardTakesThreeTenthsEasyOneTenthAndOnlyWhenAskedAndOnlyTheTank) {
    enum Player { TANK, OTHER_CLASS, NONE };
    struct Case {
        bool reducePlayer;
        int32_t difficulty;
        Player player;
        bool holdsCentre;
        float amount;
    } cases[] = {
        {true, 1, TANK, false, 3.0f},   {true, 0, TANK, false, 1.0f},    {false, 1, TANK, false, 10.0f},
        {true, 1, OTHER_CLASS, false, 10.0f}, {true, 1, NONE, false, 10.0f}, {true, 1, TANK, true, 3.0f},
        {true, 0, TANK, true, 1.0f},    {false, 0, TANK, true, 10.0f},
    };
    for (const Case& c : cases) {
        BlastWorld local;
        stats.difficulty = c.difficulty;
        const zVec2f at(c.holdsCentre ? 0.5f : 1.5f, 0.0f);
        Target* tank = c.player == OTHER_CLASS
                           ? local.addCircleTarget(kOtherTeam, at, 1.0f)
                           : local.place(new StandIn(u"cPlayerTank", kOtherTeam), at, {new zCollisionSphere2(1.0f)});
        gPlayerTank = c.player == NONE ? nullptr : tank;
        Target* other = local.addCircleTarget(kOtherTeam, zVec2f(-1.5f, 0.0f), 1.0f);
        auto* explosion = new TestBlast(TestBlast::DELAYED, false, c.reducePlayer);
        explosion->setTeam(kBlastTeam);
        explosion->directHits = true;
        local.explode(explosion, zVec2f());
        local.step(30);
        ASSERT_EQ(tank->hits.size(), 1u);
        // The shares are 0.3 × 10 = 3 at difficulty 1 and 0.1 × 10 = 1 at difficulty 0, whether or
        // not the body holds the centre.
        EXPECT_NEAR(tank->hits[0].amount, c.amount, 1e-5f)
            << "reduce " << c.reducePlayer << " difficulty " << c.difficulty << " player " << c.player;
        EXPECT_EQ(tank->hits[0].flags, c.holdsCentre ? cEventTakeDamage::FLAG_DIRECT_HIT : cEventTakeDamage::FLAG_FALL_OFF);
        ASSERT_EQ(other->hits.size(), 1u);
        // The other body is never reduced, in any case.
        EXPECT_FLOAT_EQ(other->hits[0].amount, 10.0f);
    }
}

TEST_F(DelayedDamageTest, WithoutDamageOnlyDirectHitsAreServedAndAZeroRadiusStillHitsTheHolder) {
    for (float amount : {0.0f, -5.0f}) {
        BlastWorld local;
        Target* holder = local.addCircleTarget(kOtherTeam, zVec2f(0.5f, 0.0f), 1.0f);
        Target* near = local.addCircleTarget(kOtherTeam, zVec2f(2.5f, 0.0f), 0.5f);
        auto* explosion = new TestBlast(TestBlast::DELAYED);
        explosion->setTeam(kBlastTeam);
        explosion->owner = source;
        explosion->directHits = true;
        explosion->damage = amount;
        local.explode(explosion, zVec2f());
        local.step(60);
        ASSERT_EQ(holder->hits.size(), 1u) << amount;
        // The holder gets the amount exactly as set, even when it is negative.
        EXPECT_EQ(holder->hits[0].amount, amount);
        // With no positive damage, objects in fall-off reach get no damage.
        EXPECT_TRUE(near->hits.empty()) << amount;
        EXPECT_EQ(near->alerts.size(), 1u) << "alerted all the same";
    }

    // No reach at all: the holder takes the whole damage at once, a number.
    BlastWorld local;
    Target* holder = local.addCircleTarget(kOtherTeam, zVec2f(0.5f, 0.0f), 1.0f);
    TestBlast* explosion = blast();
    // A zero radius leaves only a body that holds the centre in reach.
    explosion->setDamageAndRadius(10.0f, 0.0f);
    local.explode(explosion, zVec2f());
    local.step();
    ASSERT_EQ(holder->hits.size(), 1u);
    EXPECT_EQ(holder->hits[0].amount, 10.0f);
    // The flags are not a direct hit, since directHits is left off here.
    EXPECT_EQ(holder->hits[0].flags, cEventTakeDamage::FLAG_FALL_OFF);
}

TEST_F(DelayedDamageTest, OneComponentPerObjectAndExplosionWhateverItsShapes) {
    Target* threeShapes = world.addTarget(
        kOtherTeam, zVec2f(2.0f, 0.0f),
        {new zCollisionSphere2(0.3f), new zCollisionBox2(zVec2f(0.2f, 0.2f)), new zCollisionSphere2(0.4f)});
    world.explode(blast(), zVec2f());
    // Three shapes on one body still get a single pending component.
    EXPECT_EQ(componentsOn(threeShapes), 1u);
    EXPECT_EQ(threeShapes->alerts.size(), 1u);
    // A second explosion adds its own component; both deliver.
    world.explode(blast(), zVec2f(0.0f, 0.5f));
    // A second blast from another centre attaches its own component rather than merging with the
    // first.
    EXPECT_EQ(componentsOn(threeShapes), 2u);
    world.step(60);
    EXPECT_EQ(threeShapes->hits.size(), 2u);
    EXPECT_EQ(componentsOn(threeShapes), 0u);
    // Alerts count once per explosion, not once per shape.
    EXPECT_EQ(threeShapes->alerts.size(), 2u);
}

} // namespace
