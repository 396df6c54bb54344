// A flying debris piece: how it is built, how it hops and bounces on its
// simulated height, where its shadow lies, how it fades, and how its life
// ends and gives its place back to the manager.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ExplosionTestSupport.h"
#include "world2D/support/WorldHost.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Effects/explosions/cExplosionDamageComponent.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Effects/fragments/cFragmentRenderable.h"
#include "Game/Effects/fragments/cRigidFragment.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using effectstest::stepEvent;

// A square piece of half size 0.25, not yet cut from any picture.
cFragmentPiece squarePiece() {
    // The piece has no texture, which is all the rigid fragment tests need.
    cFragmentPiece piece;
    piece.points = gametest::DefinitionBuilder::square(0.25f);
    piece.uvs = {zVec2f(0, 0), zVec2f(1, 0), zVec2f(1, 1), zVec2f(0, 1)};
    piece.bounds = zAABB2f(-0.25f, -0.25f, 0.25f, 0.25f);
    return piece;
}

class RigidFragmentTest : public ::testing::Test {
protected:
    // Tests that loop over cases call SetUp again, and the reset deletes the previous fragment so
    // each case starts fresh.
    void SetUp() override { fragment.reset(new cRigidFragment(new cFragmentRenderable(&piece))); }
    // The same event of the given length is sent the given number of times.
    void update(float seconds = effectstest::kStep, int times = 1) {
        zEventUpdate event = stepEvent(seconds);
        for (int i = 0; i < times; ++i)
            fragment->onUpdate(&event);
    }

    cFragmentPiece piece = squarePiece();
    std::unique_ptr<cRigidFragment> fragment;
};

TEST_F(RigidFragmentTest, IsBuiltAsALightBodyOfDebrisWithAPieceAndAWorldSpaceShadow) {
    // Only ranges are checked for lifetime and vertical speed, so these tests do not depend on one
    // fixed value.
    EXPECT_GE(fragment->getLifetime(), 2.0f);
    EXPECT_LE(fragment->getLifetime(), 2.5f);
    EXPECT_FLOAT_EQ(fragment->getFadeStart(), 0.75f * fragment->getLifetime());
    EXPECT_GE(fragment->getVerticalSpeed(), 1.0f);
    EXPECT_LE(fragment->getVerticalSpeed(), 6.0f);
    EXPECT_EQ(fragment->getHeight(), 0.0f);

    const cFragmentRenderable* body = fragment->getPieceRenderable();
    const cFragmentRenderable* shadow = fragment->getShadowRenderable();
    // The piece draws on layer 35 in the fragment's own space; the shadow draws on layer 52 in
    // world space, in half-transparent black, and uses the same piece and bounds.
    EXPECT_EQ(body->getSortLayer(), 35);
    EXPECT_FALSE(body->isWorldSpace());
    EXPECT_EQ(body->getColour(), zRGBA(255, 255, 255, 255));
    EXPECT_EQ(shadow->getSortLayer(), 52);
    EXPECT_TRUE(shadow->isWorldSpace());
    EXPECT_EQ(shadow->getColour(), zRGBA(0, 0, 0, 128));
    EXPECT_EQ(shadow->getPiece(), &piece);
    EXPECT_EQ(shadow->getLocalRect().maxX, 0.25f);
    EXPECT_FALSE(shadow->getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT);

    const zRigidBody2* rigid = fragment->getBody();
    ASSERT_NE(rigid, nullptr);
    EXPECT_EQ(rigid->getBodyType(), zRigidBody2::BODY_DYNAMIC);
    EXPECT_EQ(rigid->getLinearDamping(), 1.0f);
    EXPECT_EQ(rigid->getAngularDamping(), 1.0f);
    // The mass and inertia are set by hand rather than derived from the shape.
    EXPECT_TRUE(rigid->hasCustomMass());
    EXPECT_FLOAT_EQ(rigid->getMass(), 0.05f);
    EXPECT_FLOAT_EQ(rigid->getInertia(), 0.01f);
    ASSERT_EQ(rigid->getShapes().size(), 1u);
    auto* shape = dynamic_cast<const zCollisionPoly2*>(rigid->getShapes()[0]);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isSinglePolygon());
    EXPECT_EQ(shape->getPoints(), piece.points);
    EXPECT_EQ(shape->getRestitution(), 1.0f);
    EXPECT_EQ(shape->getGroup(), GROUP_DEBRIS);
}

// A lifetime of 2.0 starts fading at 1.5, so at age 1.75 half the fade remains and alpha is 128.
// The shadow's alpha is the piece's halved: 127 while opaque, 64 here, 82 and 10 in the 2.5 s
// cases.
TEST_F(RigidFragmentTest, FadesOverTheLastQuarterOfItsLifeWithAShadowAtHalfItsAlpha) {
    struct Case {
        float lifetime;
        float age;
        uint8_t alpha;
        uint8_t shadowAlpha;
    } cases[] = {
        {2.0f, 1.0f, 255, 127},  {2.0f, 1.5f, 255, 127},  {2.0f, 1.75f, 128, 64},
        {2.5f, 1.875f, 255, 127}, {2.5f, 2.1f, 164, 82}, {2.5f, 2.45f, 21, 10},
    };
    for (const Case& c : cases) {
        // Each case starts from a new fragment so that the age of earlier cases does not add up.
        SetUp();
        fragment->setLifetime(c.lifetime);
        // A single update spans the whole age of the case.
        update(c.age);
        EXPECT_EQ(fragment->getPieceRenderable()->getColour(), zRGBA(255, 255, 255, c.alpha))
            << c.lifetime << " s at " << c.age;
        EXPECT_EQ(fragment->getShadowRenderable()->getColour(), zRGBA(0, 0, 0, c.shadowAlpha))
            << c.lifetime << " s at " << c.age;
    }
}

TEST_F(RigidFragmentTest, LandsUnderGravityAndBouncesAtHalfSpeedHalvingItsBodysMotion) {
    struct Case {
        float throwSpeed;
        float landingTime;
    } cases[] = {{4.0f, 0.8f}, {6.0f, 1.2f}};
    for (const Case& c : cases) {
        SetUp();
        zRigidBody2* body = fragment->getBody();
        body->setLinearVelocity(zVec2f(3.0f, -4.0f));
        body->setAngularVelocity(2.0f);
        fragment->setVerticalSpeed(c.throwSpeed);
        int steps = 0;
        float highest = 0.0f;
        // The loop runs at least once, then stops on the first step that finds the fragment on the
        // ground and no longer falling, which is the bounce.
        while (fragment->getVerticalSpeed() < 0.0f || steps == 0 || fragment->getHeight() > 0.0f) {
            update();
            highest = std::max(highest, fragment->getHeight());
            ++steps;
            // The cap stops a fragment that never lands from hanging the test.
            ASSERT_LT(steps, 200) << c.throwSpeed;
        }
        EXPECT_NEAR((float)steps * effectstest::kStep, c.landingTime, 2.0f * effectstest::kStep) << c.throwSpeed;
        EXPECT_NEAR(highest, c.throwSpeed * c.throwSpeed / 20.0f, 0.1f) << c.throwSpeed;
        EXPECT_EQ(fragment->getHeight(), 0.0f);
        EXPECT_NEAR(fragment->getVerticalSpeed(), c.throwSpeed * 0.5f, 0.1f) << "up again at half its speed";
        // The bounce halves the body's planar motion as well: (3, -4) becomes (1.5, -2), and the
        // spin of 2 becomes 1.
        EXPECT_EQ(body->getLinearVelocity(), zVec2f(1.5f, -2.0f)) << c.throwSpeed;
        EXPECT_EQ(body->getAngularVelocity(), 1.0f) << c.throwSpeed;
        EXPECT_FLOAT_EQ(fragment->getPieceRenderable()->getScale().x, 1.0f) << "on the ground";
    }
}

// After ten steps of a throw at 3 the height is above 0.3; the piece is scaled by 1 + height and
// the shadow is pushed by the height along both axes, keeping the body's angle.
TEST_F(RigidFragmentTest, LooksLargerHigherUpWithItsShadowFartherOffAndAtLeastALittleOff) {
    fragment->setTransform(zVec2f(4.0f, -2.0f), 0.5f);
    fragment->setVerticalSpeed(3.0f);
    update(effectstest::kStep, 10);
    const float height = fragment->getHeight();
    ASSERT_GT(height, 0.3f);
    EXPECT_FLOAT_EQ(fragment->getPieceRenderable()->getScale().x, 1.0f + height);
    EXPECT_FLOAT_EQ(fragment->getPieceRenderable()->getScale().y, 1.0f + height);
    EXPECT_EQ(fragment->getShadowRenderable()->getOffset(), zVec2f(4.0f + height, -2.0f + height));
    EXPECT_EQ(fragment->getShadowRenderable()->getRotation(), 0.5f);

    SetUp();
    fragment->setTransform(zVec2f(4.0f, -2.0f), 0.0f);
    fragment->setVerticalSpeed(0.0f);
    update();
    EXPECT_EQ(fragment->getHeight(), 0.0f) << "resting";
    // A resting fragment still has its shadow 0.05 off along both axes, so the shadow never sits
    // exactly under the piece.
    EXPECT_FLOAT_EQ(fragment->getShadowRenderable()->getOffset().x, 4.05f);
    EXPECT_FLOAT_EQ(fragment->getShadowRenderable()->getOffset().y, -1.95f);
}

// The host's 30 steps per second set the height step: one update takes 10 / 30 off the speed first
// and then adds the new speed / 30 to the height, while the age grows by the full 0.25 s of the
// event.
TEST_F(RigidFragmentTest, TheHeightRunsOnTheEnginesFrameStepAndTheAgeOnTheUpdates) {
    worldtest::WorldHost host(nullptr);
    host.stepsPerSecond = 30.0f;
    fragment->setVerticalSpeed(3.0f);
    update(0.25f);
    EXPECT_FLOAT_EQ(fragment->getVerticalSpeed(), 3.0f - 10.0f / 30.0f);
    EXPECT_FLOAT_EQ(fragment->getHeight(), (3.0f - 10.0f / 30.0f) / 30.0f);
    EXPECT_FLOAT_EQ(fragment->getAge(), 0.25f);
}

TEST(RigidFragmentLife, LosesItsBodyAtTheEndOfItsLifeThenLeavesAndGivesItsPlaceBack) {
    effectstest::EffectsLayer world;
    auto* manager = new cFragmentManager();
    world.layer.addObject(manager);
    effectstest::SizedTexture texture(64, 64);
    effectstest::FragmentStateBuilder fragments;
    fragments.addPicture(texture.texture, 0, 0, 64, 64);
    fragments.addSquare(zVec2f(-1.0f, 0.0f), 0.25f);
    fragments.addSquare(zVec2f(1.0f, 0.0f), 0.25f);
    auto* victim = new cVorlashObject();
    world.layer.addObject(victim);
    manager->createFragments(victim, fragments.state, zVec2f(1.0f, 0.0f));
    // Of the two squares given, only one is expected to become a live fragment.
    ASSERT_EQ(manager->getLiveCount(), 1);
    cRigidFragment* fragment = world.objectsOf<cRigidFragment>().at(0);
    // The short lifetime ends the fragment within the 20-step cap.
    fragment->setLifetime(0.1f);

    int steps = 0;
    // The body goes first; the fragment object stays for one more step and only then leaves the
    // layer and lowers the manager's count.
    while (fragment->getBody()) {
        world.step();
        ++steps;
        ASSERT_LT(steps, 20);
    }
    EXPECT_GE(fragment->getAge(), 0.1f);
    EXPECT_EQ(world.objectsOf<cRigidFragment>().size(), 1u) << "grounded for one update";
    EXPECT_EQ(manager->getLiveCount(), 1);
    world.step();
    EXPECT_TRUE(world.objectsOf<cRigidFragment>().empty());
    EXPECT_EQ(manager->getLiveCount(), 0);
    // Further steps check that the place is given back once, not once per step.
    world.step(3);
    EXPECT_EQ(manager->getLiveCount(), 0) << "given back once";
    world.layer.clear();
}

// A delayed test blast at the origin reaches both the enemy-team fragment at (1, 0) and the enemy
// target at (-1, 0), but only the target gets a damage component.
TEST(RigidFragmentBlast, BlastsPassDebrisBy) {
    explosiontest::BlastWorld world;
    cFragmentPiece piece = squarePiece();
    auto* fragment = new cRigidFragment(new cFragmentRenderable(&piece));
    fragment->setTeam(cVorlashObject::TEAM_ENEMY);
    fragment->setPosition(zVec2f(1.0f, 0.0f));
    world.layer().addObject(fragment);
    explosiontest::Target* enemy = world.addCircleTarget(cVorlashObject::TEAM_ENEMY, zVec2f(-1.0f, 0.0f), 0.5f);

    world.explode(new explosiontest::TestBlast(explosiontest::TestBlast::DELAYED), zVec2f());
    std::vector<zComponent*> found;
    fragment->findComponents(cExplosionDamageComponent::getStaticClass(), found);
    EXPECT_TRUE(found.empty());
    // The list is still empty here, so the single entry found belongs to the enemy.
    enemy->findComponents(cExplosionDamageComponent::getStaticClass(), found);
    EXPECT_EQ(found.size(), 1u);
    world.layer().clear();
}

} // namespace
