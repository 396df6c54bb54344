// Track marks: the ring of segments and its quads, when a segment is laid
// and how transparent it is, how the oldest one ages, the texture cycle,
// the bounds, the drawing, and the fading marks of a destroyed vehicle.

#include "game/Effects/support/EffectsDrawSupport.h"
#include "game/Effects/support/EffectsTestSupport.h"

#include "Game/Effects/ground/cTankTrackDecal.h"
#include "Game/Effects/ground/cTankTrackDecalFading.h"
#include "assets/zAssetManager.h"
#include "core/math/zMathUtil.h"
#include "core/zEventWorld.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zVertexFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using effectstest::stepEvent;

const zRGBA kWhite(255, 255, 255, 255);

// The helpers read a slot's alpha, and a slot's pair of vertices (the two edges of the segment),
// straight from the ring.
uint8_t alphaOf(const cTankTrackDecal& decal, uint32_t slot) { return decal.getRing()->alphaOf(slot); }
const zVertex2D* slotOf(const cTrackRing& ring, uint32_t slot) { return ring.slot(slot); }

// A vehicle carrying a decal; updated by hand, outside any layer.
struct Vehicle {
    // The vehicle is in no layer, so its updates are sent by hand.
    explicit Vehicle(uint32_t capacity) : decal(new cTankTrackDecal(capacity)) { object.addComponent(decal); }
    void update(int times = 1) {
        zEventUpdate event = stepEvent();
        for (int i = 0; i < times; ++i)
            object.sendEvent(&event);
    }
    // Lays count segments straight across (1, 0), one unit apart along x.
    void lay(int count, uint8_t alpha = 255) {
        // Each segment sits at nextX with an across vector of (0.5, 0), so its two vertices land
        // at nextX - 0.5 and nextX + 0.5.
        for (int i = 0; i < count; ++i, nextX += 1.0f)
            decal->addSegment(zVec2f(nextX, 0.0f), zVec2f(0.5f, 0.0f), zRGBA(255, 255, 255, alpha));
    }

    zWorld2Obj object;
    float nextX = 0.0f;
    cTankTrackDecal* decal;
};

// The asked capacity is rounded up to a power of two, with at least 1 and at most 32768, so that
// the mask of capacity - 1 wraps slot numbers; the mesh holds 2 vertices and 6 indices for each
// slot.
TEST(TankTrackDecal, IsARingOfTransparentSlotsJoinedByQuadsOnLayerFiftySix) {
    const struct {
        uint32_t asked, capacity;
    } capacities[] = {{16, 16}, {128, 128}, {3, 4}, {100, 128}, {0, 1}, {1u << 20, 32768}};
    for (const auto& c : capacities) {
        cTankTrackDecal decal(c.asked);
        const cTrackRing& ring = *decal.getRing();
        EXPECT_EQ(ring.getCapacity(), c.capacity) << c.asked;
        EXPECT_EQ(ring.getMask(), c.capacity - 1) << c.asked;
        EXPECT_EQ(ring.getMesh()->getVertexCapacity(), (int32_t)(2 * c.capacity)) << c.asked;
        EXPECT_EQ(ring.getMesh()->getIndexCapacity(), (int32_t)(6 * c.capacity)) << c.asked;
    }

    cTankTrackDecal decal(4);
    EXPECT_EQ(decal.getSortLayer(), 56);
    EXPECT_TRUE(decal.isWorldSpace());
    EXPECT_EQ(decal.getCount(), 0u);
    EXPECT_EQ(decal.getHead(), 0u);
    EXPECT_FALSE(decal.isStarted());
    EXPECT_EQ(decal.getMaterial().getBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(decal.getMaterial().getRenderState(RENDER_STATE_BLEND), 1);
    const zMesh& mesh = *decal.getRing()->getMesh();
    const std::vector<uint16_t> indices(mesh.getIndexData(), mesh.getIndexData() + 24);
    // Slot i owns vertices 2i and 2i + 1, and two triangles join it to slot i + 1; the last quad
    // joins slot 3 back to slot 0 through vertices 6, 7, 0 and 1.
    EXPECT_EQ(indices, std::vector<uint16_t>({0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6, 6, 7, 0, 7, 1, 0}));
    // Every slot starts fully transparent, with u 0 and 1 on its two edges and v 0.
    for (uint32_t slot = 0; slot < 4; ++slot) {
        const zVertex2D* pair = slotOf(*decal.getRing(), slot);
        EXPECT_EQ(zRGBA::fromPacked(pair[0].colour), zRGBA(255, 255, 255, 0)) << slot;
        EXPECT_EQ(zRGBA::fromPacked(pair[1].colour), zRGBA(255, 255, 255, 0)) << slot;
        EXPECT_EQ(pair[0].u, 0.0f);
        EXPECT_EQ(pair[1].u, 1.0f);
        EXPECT_EQ(pair[0].v, 0.0f);
    }
}

TEST(TankTrackDecal, ASegmentSpansTheVehicleAndLeavesATransparentCopyAhead) {
    Vehicle vehicle(8);
    // The vertices are laid at the position minus and plus the across vector, so (3, 4) with (0,
    // 0.5) gives edges at y 3.5 and 4.5.
    vehicle.decal->addSegment(zVec2f(3, 4), zVec2f(0, 0.5f), zRGBA(255, 255, 255, 200));
    const cTrackRing& ring = *vehicle.decal->getRing();
    const zVertex2D* laid = slotOf(ring, 0);
    EXPECT_EQ(zVec2f(laid[0].x, laid[0].y), zVec2f(3, 3.5f));
    EXPECT_EQ(zVec2f(laid[1].x, laid[1].y), zVec2f(3, 4.5f));
    EXPECT_EQ(alphaOf(*vehicle.decal, 0), 200);
    EXPECT_EQ(laid[0].v, 0.0f);
    // A transparent copy of the newest segment is written into the next slot so that the last quad
    // fades to nothing; the head moves to that slot, but the count takes in only the real segment.
    const zVertex2D* copy = slotOf(ring, 1);
    EXPECT_EQ(zVec2f(copy[0].x, copy[0].y), zVec2f(3, 3.5f));
    EXPECT_EQ(zVec2f(copy[1].x, copy[1].y), zVec2f(3, 4.5f));
    EXPECT_EQ(alphaOf(*vehicle.decal, 1), 0);
    EXPECT_EQ(vehicle.decal->getHead(), 1u);
    EXPECT_EQ(vehicle.decal->getCount(), 1u);
    // Each segment moves the v coordinate on by 2.
    EXPECT_EQ(vehicle.decal->getVCoord(), 2.0f);
    EXPECT_TRUE(vehicle.decal->isStarted());

    vehicle.decal->addSegment(zVec2f(3, 5), zVec2f(0, 0.5f), kWhite);
    // The next segment lands on the copy's slot with the stored v of 2 and clears the slot after
    // it.
    EXPECT_EQ(slotOf(ring, 1)[0].v, 2.0f);
    EXPECT_EQ(alphaOf(*vehicle.decal, 2), 0) << "the slot ahead is cleared";
}

TEST(TankTrackDecal, AFullRingOverwritesItsOldestSlot) {
    Vehicle vehicle(4);
    // Six segments in a ring of 4: the head wraps to 6 & 3 = 2, the count stays at the capacity,
    // and slot 1 now holds the sixth segment.
    vehicle.lay(6);
    EXPECT_EQ(vehicle.decal->getCount(), 4u);
    EXPECT_EQ(vehicle.decal->getHead(), 2u);
    EXPECT_EQ(slotOf(*vehicle.decal->getRing(), 1)[0].x, 4.5f) << "the sixth segment, at x = 5";
}

// With capacity 128 the 64th segment is laid at v 126; it is then repeated in the next slot at v
// 0, so 64 laid give 65 segments and the next v is 2.
TEST(TankTrackDecal, EveryCycleOfTheTextureStartsWithASecondSegmentInTheSamePlace) {
    Vehicle vehicle(128);
    vehicle.lay(63);
    EXPECT_EQ(vehicle.decal->getVCoord(), 126.0f);
    vehicle.lay(1);
    EXPECT_EQ(vehicle.decal->getCount(), 65u);
    EXPECT_EQ(vehicle.decal->getVCoord(), 2.0f);
    const cTrackRing& ring = *vehicle.decal->getRing();
    EXPECT_EQ(slotOf(ring, 63)[0].v, 126.0f);
    EXPECT_EQ(slotOf(ring, 64)[0].v, 0.0f);
    EXPECT_EQ(slotOf(ring, 64)[0].x, slotOf(ring, 63)[0].x);
    EXPECT_EQ(alphaOf(*vehicle.decal, 64), 255);
}

// Entering the world lays two segments at the vehicle: a transparent one in slot 0 and an opaque
// one in slot 1.
TEST(TankTrackDecal, StartsWithTwoSegmentsWhereItsVehicleEntersTheWorld) {
    effectstest::EffectsLayer world;
    auto* object = new zWorld2Obj();
    object->setTransform(zVec2f(2, 3), Z_PI / 2.0f);
    world.layer.addObject(object);
    auto* decal = new cTankTrackDecal(16);
    object->addComponent(decal);
    EXPECT_EQ(decal->getCount(), 2u);
    EXPECT_EQ(decal->getHead(), 2u);
    EXPECT_EQ(alphaOf(*decal, 0), 0);
    EXPECT_EQ(alphaOf(*decal, 1), 255);
    const zVertex2D* pair = slotOf(*decal->getRing(), 1);
    EXPECT_NEAR(pair[0].x, 2.0f, 1e-6f);
    // (0.5, 0) turned a quarter becomes (0, 0.5), so the edges of the segment at (2, 3) lie at y
    // 2.5 and 3.5.
    EXPECT_NEAR(pair[0].y, 2.5f, 1e-6f) << "across the vehicle: (0.5, 0) turned a quarter";
    EXPECT_NEAR(pair[1].y, 3.5f, 1e-6f);
    world.step();
    EXPECT_EQ(decal->getCount(), 1u) << "the transparent first segment is the first to go";
    // The bounds cover only the live segment that remains.
    const zAABB2f& bounds = decal->getLocalRect();
    EXPECT_NEAR(bounds.minY, 2.5f, 1e-6f);
    EXPECT_NEAR(bounds.maxY, 3.5f, 1e-6f);
    world.layer.clear();
}

TEST(TankTrackDecal, ASegmentIsLaidPastTheSpacingTheMoreTransparentTheSharperTheTurn) {
    struct Case {
        const char* what;
        zVec2f to;
        float degreesFrom, degreesTo;
        bool laid;
        uint8_t alpha;
    } cases[] = {
        {"exactly the spacing", zVec2f(1.0f, 0.0f), 0.0f, 0.0f, false, 0},
        {"a little farther", zVec2f(1.01f, 0.0f), 0.0f, 0.0f, true, 255},
        {"diagonally", zVec2f(0.8f, 0.8f), 0.0f, 0.0f, true, 255},
        {"turned 22.5 degrees", zVec2f(0.0f, 2.0f), 0.0f, 22.5f, true, 127},
        {"turned back 22.5 degrees", zVec2f(0.0f, 2.0f), 0.0f, -22.5f, true, 127},
        {"turned 45 degrees", zVec2f(0.0f, 2.0f), 0.0f, 45.0f, true, 0},
        {"turned 90 degrees", zVec2f(0.0f, 2.0f), 0.0f, 90.0f, true, 0},
        {"across the wrap", zVec2f(0.0f, 2.0f), 350.0f, 12.5f, true, 127},
    };
    for (const Case& c : cases) {
        Vehicle vehicle(16);
        vehicle.object.setAngle(c.degreesFrom * Z_PI / 180.0f);
        // What world initialisation records, without its segments.
        zEventWorldInitialise initialise;
        vehicle.object.sendEvent(&initialise);
        // A segment was laid exactly when the head moved, and it sits in the slot the head was at
        // before.
        const uint32_t before = vehicle.decal->getHead();
        vehicle.object.setTransform(c.to, c.degreesTo * Z_PI / 180.0f);
        vehicle.update();
        EXPECT_EQ(vehicle.decal->getHead() != before, c.laid) << c.what;
        if (c.laid) {
            EXPECT_EQ(alphaOf(*vehicle.decal, before), c.alpha) << c.what;
        }
    }
}

// Each update fades the oldest segment by a step that grows with how full the ring is: 6 for 14 of
// 16, 4 for 64 of 128, 1 for 2 of 16 or 21 of 128. A first segment of alpha 1 is dropped at once.
TEST(TankTrackDecal, TheOldestSegmentFadesFasterTheFullerTheRing) {
    struct Case {
        uint32_t capacity;
        int laid;
        uint8_t firstAlpha; // an oldest segment this faint is dropped on the first update
        int updates;
        uint32_t count;
        uint8_t oldestAlpha;
    } cases[] = {
        // The last two slots of a ring hold the copy ahead and the cleared slot.
        {16, 14, 255, 1, 14, 249},
        {16, 2, 255, 1, 2, 254},
        {128, 21, 255, 1, 21, 254},
        {128, 64, 1, 2, 64, 251}, // 64 laid are 65 segments with the new texture cycle
        {128, 3, 255, 10, 3, 245},
    };
    for (const Case& c : cases) {
        Vehicle vehicle(c.capacity);
        vehicle.lay(1, c.firstAlpha);
        vehicle.lay(c.laid - 1);
        vehicle.update(c.updates);
        EXPECT_EQ(vehicle.decal->getCount(), c.count) << c.capacity << "/" << c.laid;
        const uint32_t oldest = vehicle.decal->getRing()->oldest(vehicle.decal->getHead(), c.count);
        EXPECT_EQ(alphaOf(*vehicle.decal, oldest), c.oldestAlpha) << c.capacity << "/" << c.laid;
    }

    // A segment fainter than the step is dropped, and the bounds follow the live ones.
    Vehicle vehicle(16);
    vehicle.lay(1, 5);
    vehicle.lay(1);
    vehicle.update(5);
    EXPECT_EQ(vehicle.decal->getCount(), 1u);
    EXPECT_EQ(vehicle.decal->getLocalRect().minX, 0.5f);
    EXPECT_EQ(vehicle.decal->getLocalRect().maxX, 1.5f);
    vehicle.update(255);
    EXPECT_EQ(vehicle.decal->getCount(), 0u);
    // An empty ring leaves the bounds inverted, with min above max.
    EXPECT_GT(vehicle.decal->getLocalRect().minX, vehicle.decal->getLocalRect().maxX) << "an empty ring bounds nothing";
}

// The fading decal takes the ring from the vehicle's decal with its count, head and bounds; each
// layer step then fades every segment by 1, so the holder goes after as many steps as the
// strongest alpha, or after one step when nothing is left.
TEST(TankTrackDecalFading, TakesTheRingAndFadesEverySegmentThenDeletesItsHolder) {
    struct Case {
        int laid;
        uint8_t alpha;
        uint32_t count; // after the decal's last update
        int updates;    // until the holder goes
    } cases[] = {{3, 255, 3, 255}, {5, 200, 5, 200}, {2, 1, 1, 1}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        Vehicle source(16);
        source.lay(c.laid, c.alpha);
        source.update();
        ASSERT_EQ(source.decal->getCount(), c.count) << c.laid;
        const zAABB2f bounds = source.decal->getLocalRect();

        auto* fading = new cTankTrackDecalFading(*source.decal);
        EXPECT_EQ(source.decal->getRing(), nullptr) << "the ring moved";
        ASSERT_NE(fading->getRing(), nullptr);
        EXPECT_EQ(fading->getCount(), c.count);
        EXPECT_EQ(fading->getHead(), source.decal->getHead());
        EXPECT_EQ(fading->getSortLayer(), 56);
        EXPECT_TRUE(fading->isWorldSpace());
        EXPECT_EQ(fading->getLocalRect().minX, bounds.minX);
        EXPECT_EQ(fading->getLocalRect().maxY, bounds.maxY);
        EXPECT_EQ(fading->getMaterial().getRenderState(RENDER_STATE_BLEND), 1);

        effectstest::EffectsLayer world;
        auto* holder = new zWorld2Obj();
        world.layer.addObject(holder);
        holder->addComponent(fading);
        int updates = 0;
        while (!world.objectsOf<zWorld2Obj>().empty()) {
            world.step();
            ++updates;
            ASSERT_LE(updates, 300) << c.laid;
        }
        EXPECT_EQ(updates, c.updates) << c.laid << " at " << (int)c.alpha;

        // The source decal keeps its count after losing the ring, however many updates follow.
        source.update(3);
        EXPECT_EQ(source.decal->getCount(), c.count) << "a decal without its ring stands still";
    }
}

TEST(TankTrackDecalFading, WithoutARingItDeletesItsHolderAtOnce) {
    Vehicle source(16);
    source.lay(4);
    // Taking the ring first leaves the fading decal nothing to fade, so its holder goes on the
    // first step.
    std::unique_ptr<cTrackRing> taken = source.decal->takeRing();
    effectstest::EffectsLayer world;
    auto* holder = new zWorld2Obj();
    world.layer.addObject(holder);
    holder->addComponent(new cTankTrackDecalFading(*source.decal));
    world.step();
    EXPECT_TRUE(world.objectsOf<zWorld2Obj>().empty());
}

// Drawing through the level's track texture and the 2D effect of the asset set.
class TankTrackDecalDraw : public effectstest::LevelDrawFixture {
protected:
    void SetUp() override {
        LevelDrawFixture::SetUp();
        // A one-texel red track texture makes any drawn pixel of the strip pure red.
        resources().tankWakeTexture = textureOf(1, 1, {zRGBA(255, 0, 0, 255)});
    }
};

TEST_F(TankTrackDecalDraw, DrawsTheWholeRingOnceWithTheTrackTextureFromTheSecondSegmentOn) {
    Vehicle vehicle(16);
    EXPECT_EQ(vehicle.decal->getMaterial().getTexture(0), level->record->tankWakeTexture);
    ASSERT_NE(vehicle.decal->getMaterial().getShader(), nullptr);

    // World units of 40 pixels: the strip runs down x = 100 pixels, 40 wide.
    const zRGBA background(0, 0, 255);
    auto draw = [&] {
        clear(background);
        gfx->pushTransform();
        gfx->scale(40.0f, 40.0f);
        vehicle.decal->render(gfx.get());
        gfx->popTransform();
        gfx->flush();
    };
    draw();
    // Nothing is drawn before a segment is laid, or with a single segment, since a quad needs two.
    EXPECT_TRUE(gfx->draws.empty()) << "before the first segment";
    // Transparent at both ends, as a trail starts and ends.
    const zRGBA clear(255, 255, 255, 0);
    vehicle.decal->addSegment(zVec2f(2.5f, 2.5f), zVec2f(0.5f, 0.0f), clear);
    draw();
    EXPECT_TRUE(gfx->draws.empty()) << "one segment";

    vehicle.decal->addSegment(zVec2f(2.5f, 5.0f), zVec2f(0.5f, 0.0f), kWhite);
    vehicle.decal->addSegment(zVec2f(2.5f, 7.5f), zVec2f(0.5f, 0.0f), kWhite);
    vehicle.decal->addSegment(zVec2f(2.5f, 10.0f), zVec2f(0.5f, 0.0f), clear);
    // Layer 3 is set so the test can see that the draw goes to layer 56 and the previous layer
    // comes back.
    gfx->layer = 3;
    draw();
    ASSERT_EQ(gfx->draws.size(), 1u);
    EXPECT_STREQ(gfx->draws[0].kind, "mesh");
    EXPECT_EQ(gfx->draws[0].layer, 56);
    EXPECT_EQ(gfx->layer, 3);
    // The whole ring is drawn: 6 indices for each of the 16 slots, transparent ones included.
    EXPECT_EQ(vehicle.decal->getRing()->getMesh()->getIndexCount(), 96);
    // With 40 pixels per unit, y 250 is 6.25 units, between the opaque segments at 5 and 7.5; x
    // 140 lies past the strip's edge at 120.
    EXPECT_EQ(rgbAt(100, 250), zRGBA(255, 0, 0)) << "between two opaque segments";
    EXPECT_EQ(rgbAt(140, 250), background) << "beside the strip";
    // Y 150 is 3.75 units, halfway from the transparent segment at 2.5 to the opaque one at 5, so
    // about half red over half blue.
    EXPECT_TRUE(effectstest::nearColour(rgbAt(100, 150), zRGBA(127, 0, 128), 4)) << "from a transparent one";
    EXPECT_TRUE(effectstest::nearColour(rgbAt(100, 350), zRGBA(127, 0, 128), 4)) << "into a transparent one";
    EXPECT_EQ(rgbAt(100, 450), background) << "past the last segment";
    EXPECT_EQ(rgbAt(100, 50), background) << "before the first segment";

    // Once the ring is taken, render draws nothing.
    std::unique_ptr<cTrackRing> ring = vehicle.decal->takeRing();
    draw();
    EXPECT_TRUE(gfx->draws.empty()) << "the ring was handed over";
}

} // namespace
