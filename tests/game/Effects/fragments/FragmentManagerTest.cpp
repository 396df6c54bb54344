// The level's debris maker: how a fragment state is cut into pieces (which
// zones count, where the pieces sit on the picture), which pieces of a
// destruction fly and how they are thrown, the cap on live pieces, the cache
// of cut states and the global manager.

#include "game/Base/support/ResourceTestSupport.h"
#include "game/Effects/support/EffectsTestSupport.h"
#include "support/LogCapture.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Effects/fragments/cFragmentRenderable.h"
#include "Game/Effects/fragments/cRigidFragment.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using effectstest::EffectsLayer;
using effectstest::FragmentStateBuilder;
using effectstest::SizedTexture;

// Puts the corners evenly on a circle of the given radius, starting at (radius, 0) and all turning
// the same way, so the polygon is convex for any count.
std::vector<zVec2f> regularPolygon(int corners, float radius) {
    std::vector<zVec2f> points;
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.0f * Z_PI * (float)i / (float)corners;
        points.push_back(zVec2f(radius * std::cos(angle), radius * std::sin(angle)));
    }
    return points;
}

TEST(FragmentCut, OnlyConvexZonesOfThreeToEightCornersBecomePieces) {
    // Convex zones of 3 to 8 corners give one piece each. Nine corners, a concave outline, two
    // points or no points give none.
    struct Case {
        const char* what;
        std::vector<zVec2f> points;
        size_t pieces;
    } cases[] = {
        {"triangle", {zVec2f(0, 0), zVec2f(1, 0), zVec2f(0, 1)}, 1},
        {"square", gametest::DefinitionBuilder::square(0.5f), 1},
        {"octagon", regularPolygon(8, 1.0f), 1},
        {"nine corners", regularPolygon(9, 1.0f), 0},
        {"concave arrow", {zVec2f(0, 0), zVec2f(2, 0), zVec2f(2, 2), zVec2f(1, 1), zVec2f(0, 2)}, 0},
        {"two points", {zVec2f(0, 0), zVec2f(1, 0)}, 0},
        {"no points", {}, 0},
    };
    // Every case has the same full 64 x 64 picture, so only the zone decides the outcome.
    SizedTexture texture(64, 64);
    for (const Case& c : cases) {
        FragmentStateBuilder fragments;
        fragments.addPicture(texture.texture, 0, 0, 64, 64);
        fragments.addZone(c.points);
        EXPECT_EQ(cutFragmentState(*fragments.state).size(), c.pieces) << c.what;
    }
}

TEST(FragmentCut, AStateWithoutAPictureGivesNoPiece) {
    // This state has a zone but no picture element.
    FragmentStateBuilder noSprite;
    noSprite.addSquare(zVec2f(), 0.5f);
    EXPECT_TRUE(cutFragmentState(*noSprite.state).empty());

    FragmentStateBuilder emptySprite;
    // Here a sprite element with a position key but no sprite is given instead.
    auto* element = glatest::SceneBuilder::add<cGlaElementSprite>(*emptySprite.state, u"Picture");
    element->position.addKey(0, zVec2f());
    emptySprite.addSquare(zVec2f(), 0.5f);
    EXPECT_TRUE(cutFragmentState(*emptySprite.state).empty()) << "a sprite element without a sprite";
}

TEST(FragmentCut, PiecesSitAroundTheirBoxCentresAndTakeTheirPartOfThePicture) {
    // The picture: pixels 32..95 x 0..63 of a 128 x 64 texture, 2 x 2 units,
    // centred at (1, 0.5); the first stored corner is (0.25, 1), the
    // differences to the opposite one (0.5, -1).
    SizedTexture texture(128, 64);
    FragmentStateBuilder fragments;
    fragments.addPicture(texture.texture, 32, 0, 64, 64, zVec2f(1.0f, 0.5f));
    // The square zone 0..1, shifted by (0.5, 0), covers 0.5..1.5 x 0..1. Its box centre is (1,
    // 0.5), so its points are ±0.5 around that centre.
    fragments.addZone({zVec2f(0, 0), zVec2f(1, 0), zVec2f(1, 1), zVec2f(0, 1)}, zVec2f(0.5f, 0.0f));
    fragments.addZone({zVec2f(0, 0), zVec2f(0.5f, 0), zVec2f(0, 1)}, zVec2f(0.0f, -0.5f));

    const cFragmentPieceList pieces = cutFragmentState(*fragments.state);
    ASSERT_EQ(pieces.size(), 2u);
    const cFragmentPiece& square = *pieces[0];
    EXPECT_EQ(square.texture, texture.texture);
    EXPECT_EQ(square.centre, zVec2f(1.0f, 0.5f));
    EXPECT_EQ(square.bounds.minX, -0.5f);
    EXPECT_EQ(square.bounds.minY, -0.5f);
    EXPECT_EQ(square.bounds.maxX, 0.5f);
    EXPECT_EQ(square.bounds.maxY, 0.5f);
    const zVec2f points[] = {zVec2f(-0.5f, -0.5f), zVec2f(0.5f, -0.5f), zVec2f(0.5f, 0.5f), zVec2f(-0.5f, 0.5f)};
    // The picture spans x 0..2 and y -0.5..1.5, so u = 0.25 + 0.5 x x / 2 and v = 1 - (y + 0.5) /
    // 2. For example, corner (0.5, 0) maps to (0.375, 0.75), and v falls as y grows.
    const zVec2f uvs[] = {zVec2f(0.375f, 0.75f), zVec2f(0.625f, 0.75f), zVec2f(0.625f, 0.25f), zVec2f(0.375f, 0.25f)};
    ASSERT_EQ(square.points.size(), 4u);
    ASSERT_EQ(square.uvs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(square.points[i], points[i]) << i;
        EXPECT_FLOAT_EQ(square.uvs[i].x, uvs[i].x) << i;
        EXPECT_FLOAT_EQ(square.uvs[i].y, uvs[i].y) << i;
    }

    // The triangle's box is 0..0.5 x -0.5..0.5: the centre need not be a corner's average.
    const cFragmentPiece& triangle = *pieces[1];
    EXPECT_EQ(triangle.centre, zVec2f(0.25f, 0.0f));
    // The triangle zone shifted by (0, -0.5) has corners (0, -0.5), (0.5, -0.5) and (0, 0.5).
    // Around the centre (0.25, 0) its first point is (-0.25, -0.5), and its first uv is (0.25, 1).
    EXPECT_EQ(triangle.points[0], zVec2f(-0.25f, -0.5f));
    EXPECT_EQ(triangle.points[2], zVec2f(-0.25f, 0.5f));
    EXPECT_FLOAT_EQ(triangle.uvs[0].x, 0.25f);
    EXPECT_FLOAT_EQ(triangle.uvs[0].y, 1.0f);
    EXPECT_FLOAT_EQ(triangle.uvs[1].x, 0.375f);
}

// A manager in a layer and a destroyed object at (10, 5) in it.
class FragmentManagerTest : public ::testing::Test {
protected:
    // Tests also call SetUp again after clearing the layer, which gives a fresh manager, victim
    // and builder each time.
    void SetUp() override {
        manager = new cFragmentManager();
        world.layer.addObject(manager);
        victim = new cVorlashObject();
        victim->setTransform(zVec2f(10.0f, 5.0f), 0.0f);
        world.layer.addObject(victim);
        fragments.reset(new FragmentStateBuilder());
        fragments->addPicture(texture.texture, 0, 0, 64, 64);
    }
    void TearDown() override { world.layer.clear(); }

    // Zones of unit squares one unit apart along x.
    void addSquares(int count) {
        for (int i = 0; i < count; ++i)
            fragments->addSquare(zVec2f((float)i, 0.0f), 0.25f);
    }
    // The cut index of every flying piece, in launch order.
    std::vector<size_t> flyingIndices() {
        // Matches each live rigid fragment to its index in this state's cached cut by comparing
        // piece pointers. Fragments whose piece is not in that cut are left out.
        std::vector<size_t> indices;
        const cFragmentPieceList* cut = manager->findCut(fragments->state);
        for (cRigidFragment* fragment : world.objectsOf<cRigidFragment>())
            for (size_t i = 0; cut && i < cut->size(); ++i)
                if ((*cut)[i].get() == fragment->getPieceRenderable()->getPiece())
                    indices.push_back(i);
        return indices;
    }
    void destroyVictim(const zVec2f& direction = zVec2f(0.0f, -1.0f)) {
        manager->createFragments(victim, fragments->state, direction);
    }

    EffectsLayer world;
    SizedTexture texture{64, 64};
    std::unique_ptr<FragmentStateBuilder> fragments;
    cFragmentManager* manager = nullptr;
    cVorlashObject* victim = nullptr;
};

TEST_F(FragmentManagerTest, EveryOtherPieceFliesStartingWithTheFirstOrTheSecondAtEvenChance) {
    // Each seed clears and rebuilds the world, since the manager keeps both the cut cache and the
    // live count.
    std::set<std::vector<size_t>> seen;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        world.layer.clear();
        SetUp();
        addSquares(5);
        seedRandom(seed);
        destroyVictim();
        const std::vector<size_t> flying = flyingIndices();
        // With five pieces, taking every other from the first gives 0, 2, 4, and from the second
        // gives 1, 3. The live count must equal the number flying.
        EXPECT_TRUE(flying == std::vector<size_t>({0, 2, 4}) || flying == std::vector<size_t>({1, 3}))
            << "seed " << seed;
        EXPECT_EQ(manager->getLiveCount(), (int32_t)flying.size());
        seen.insert(flying);
    }
    EXPECT_EQ(seen.size(), 2u) << "both parities occur";
}

TEST_F(FragmentManagerTest, NoMoreThanTwentyPiecesFlyAtOnce) {
    // Six pieces mean three fly per destruction, so six destructions reach 18 of the cap of 20.
    addSquares(6);
    for (int i = 0; i < 6; ++i)
        destroyVictim();
    ASSERT_EQ(manager->getLiveCount(), 18);
    // Only two of the seventh destruction's three pieces fit, and the eighth throws none.
    destroyVictim();
    EXPECT_EQ(manager->getLiveCount(), 20) << "two of the three";
    destroyVictim();
    EXPECT_EQ(manager->getLiveCount(), 20);
    EXPECT_EQ(world.objectsOf<cRigidFragment>().size(), 20u);
}

TEST_F(FragmentManagerTest, AStateIsCutOnceAndItsPiecesAreSharedByLaterDestructions) {
    addSquares(2);
    EXPECT_EQ(manager->findCut(fragments->state), nullptr);
    destroyVictim();
    const cFragmentPieceList* cut = manager->findCut(fragments->state);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->size(), 2u);
    const cFragmentPiece* first = (*cut)[0].get();

    // This zone is added after the state was first cut.
    fragments->addSquare(zVec2f(5.0f, 0.0f), 0.25f);
    destroyVictim();
    EXPECT_EQ(manager->getCutCount(), 1u);
    EXPECT_EQ(manager->findCut(fragments->state), cut);
    EXPECT_EQ(cut->size(), 2u) << "a zone added later is not cut";
    EXPECT_EQ((*cut)[0].get(), first);

    // A state with nothing to cut is remembered as such.
    FragmentStateBuilder bare;
    // A state with nothing to cut is cached as an empty list and raises the cut count to 2.
    manager->createFragments(victim, bare.state, zVec2f(1.0f, 0.0f));
    ASSERT_NE(manager->findCut(bare.state), nullptr);
    EXPECT_TRUE(manager->findCut(bare.state)->empty());
    EXPECT_EQ(manager->getCutCount(), 2u);
}

TEST_F(FragmentManagerTest, NothingFliesWithoutAStateOrOutsideALayer) {
    addSquares(4);
    // A null state is ignored before any cut is cached.
    manager->createFragments(victim, nullptr, zVec2f(1.0f, 0.0f));
    EXPECT_EQ(manager->getCutCount(), 0u);

    cVorlashObject outside;
    // The victim here is in no layer, so no piece flies and the live count stays 0.
    manager->createFragments(&outside, fragments->state, zVec2f(1.0f, 0.0f));
    EXPECT_EQ(manager->getLiveCount(), 0);
    EXPECT_TRUE(world.objectsOf<cRigidFragment>().empty());
}

TEST_F(FragmentManagerTest, PiecesAreThrownOutwardAndAlongTheBlastAndSpinByTheCrossProduct) {
    // The object turned a quarter: a piece centred one unit along its x
    // starts one unit below it on the screen (y grows down), moving outward
    // (0, 1); a blast (2, 0) makes it spin at 2 x 4 pi.
    struct Case {
        const char* what;
        zVec2f pieceCentre;
        zVec2f spawn;
        zVec2f velocityPerK; // the velocity divided by the speed factor
        float spin;
    } cases[] = {
        {"off centre", zVec2f(1.0f, 0.0f), zVec2f(10.0f, 6.0f), zVec2f(10.0f, 5.0f), 8.0f * Z_PI},
        {"on the centre", zVec2f(0.0f, 0.0f), zVec2f(10.0f, 5.0f), zVec2f(10.0f, 0.0f), 0.0f},
        {"along the blast", zVec2f(0.0f, -2.0f), zVec2f(12.0f, 5.0f), zVec2f(15.0f, 0.0f), 0.0f},
    };
    // The velocity per k has a blast part of (10, 0) in every case plus 5 along the unit outward
    // offset. That is (0, 5) off centre, (5, 0) for the piece two units along the blast, and
    // nothing on the centre. The spin is 0 whenever the offset is zero or parallel to the blast.
    for (const Case& c : cases) {
        world.layer.clear();
        SetUp();
        // The victim is turned a quarter, so each piece's local offset is rotated before spawning.
        victim->setAngle(Z_PI / 2.0f);
        // Two equal zones: whichever parity is drawn, this piece flies.
        fragments->addSquare(c.pieceCentre, 0.25f);
        fragments->addSquare(c.pieceCentre, 0.25f);
        destroyVictim(zVec2f(2.0f, 0.0f));
        const std::vector<cRigidFragment*> flying = world.objectsOf<cRigidFragment>();
        ASSERT_EQ(flying.size(), 1u) << c.what;
        const cRigidFragment& piece = *flying[0];
        EXPECT_NEAR(piece.getPosition().x, c.spawn.x, 1e-5f) << c.what;
        EXPECT_NEAR(piece.getPosition().y, c.spawn.y, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(piece.getAngle(), Z_PI / 2.0f) << c.what;
        const zRigidBody2* body = piece.getBody();
        ASSERT_NE(body, nullptr);
        const zVec2f velocity = body->getLinearVelocity();
        // k is read from the x velocity; it must lie in 0.5..1 and scale the y velocity by the
        // same amount.
        const float k = velocity.x / c.velocityPerK.x;
        EXPECT_GE(k, 0.5f) << c.what;
        EXPECT_LE(k, 1.0f) << c.what;
        EXPECT_NEAR(velocity.y, c.velocityPerK.y * k, 1e-4f) << c.what;
        EXPECT_NEAR(body->getAngularVelocity(), c.spin, 1e-4f) << c.what;
    }
}

TEST_F(FragmentManagerTest, APieceWithoutAreaFliesWithoutAShapeForThePhysicsToRefuse) {
    // Three corners on a line turn one way only, but outline nothing.
    testsupport::LogCapture log;
    // Three corners on a line pass the corner-count and turning checks, so a piece is cut.
    const std::vector<zVec2f> flat = {zVec2f(0, 0), zVec2f(1, 0), zVec2f(2, 0)};
    fragments->addZone(flat);
    fragments->addZone(flat);
    destroyVictim();
    const std::vector<cRigidFragment*> flying = world.objectsOf<cRigidFragment>();
    ASSERT_EQ(flying.size(), 1u);
    // Ten steps let the physics set the piece's shape up.
    world.step(10);
    const zRigidBody2* body = flying[0]->getBody();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getShapes().size(), 1u);
    EXPECT_TRUE(body->getShapes()[0]->getFixtures().empty());
    // The refused polygon is logged exactly once.
    EXPECT_EQ(log.countStartingWith("Degenerate or far collision polygon"), 1);
}

TEST(FragmentManagerGlobal, TheManagerIsTheGlobalOneWhileItLivesUnlessAnotherTookOver) {
    EXPECT_EQ(gFragmentManager, nullptr);
    {
        cFragmentManager first;
        // Constructing a manager makes it the global one; it starts with a cap of 20 and no live
        // pieces.
        EXPECT_EQ(gFragmentManager, &first);
        EXPECT_EQ(first.getCap(), 20);
        EXPECT_EQ(first.getLiveCount(), 0);
    }
    // Destroying it clears the global.
    EXPECT_EQ(gFragmentManager, nullptr);

    // The next level's manager is made before the last level's goes.
    std::unique_ptr<cFragmentManager> old(new cFragmentManager());
    cFragmentManager next;
    old.reset();
    // Deleting the older manager after the next one was made leaves the next one as the global.
    EXPECT_EQ(gFragmentManager, &next);
}

// With the display settings of a doubled device no debris is made.
class FragmentManagerOnSmallDevice : public resourcetest::ResourceFixture {};

TEST_F(FragmentManagerOnSmallDevice, ThrowsNothingAndCutsNothing) {
    // Device 8 in the handheld family turns doubleScale on, as the assertion checks.
    useDevice(8, resourcetest::kHandheldFamily);
    ASSERT_TRUE(gDisplaySettings->doubleScale);
    EffectsLayer world;
    auto* manager = new cFragmentManager();
    world.layer.addObject(manager);
    auto* victim = new cVorlashObject();
    world.layer.addObject(victim);
    SizedTexture texture(64, 64);
    FragmentStateBuilder fragments;
    fragments.addPicture(texture.texture, 0, 0, 64, 64);
    fragments.addSquare(zVec2f(), 0.5f);
    fragments.addSquare(zVec2f(1.0f, 0.0f), 0.5f);

    manager->createFragments(victim, fragments.state, zVec2f(1.0f, 0.0f));
    EXPECT_EQ(manager->getLiveCount(), 0);
    EXPECT_EQ(manager->getCutCount(), 0u);
    EXPECT_TRUE(world.objectsOf<cRigidFragment>().empty());

    // With doubleScale off, the same state is cut and one of its two squares flies, taking every
    // other piece.
    gDisplaySettings->doubleScale = false;
    manager->createFragments(victim, fragments.state, zVec2f(1.0f, 0.0f));
    EXPECT_EQ(manager->getLiveCount(), 1);
    // The layer is cleared while the texture and builder it uses still exist.
    world.layer.clear();
}

} // namespace
