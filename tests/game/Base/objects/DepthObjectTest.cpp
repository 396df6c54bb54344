// Height-simulated objects: the fall under gravity, the landing exactly on
// the ground height once per fall, the drift with drag, the sprite's scale
// and the shadow's offset by the height, the choice of renderable pair, the
// expiry and the landing dust puff.

#include "game/support/GameStep.h"

#include "Game/Base/objects/cDepthObject.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using gametest::kStep;

// Both renderables are components of the object. The argument decides whether they fill the first
// or the second sprite/shadow pair, leaving the other pair unset.
class Faller : public cDepthObject {
public:
    explicit Faller(bool firstPair = true) {
        auto* look = new zRenderableSprite();
        auto* dark = new zRenderableSprite();
        addComponent(look);
        addComponent(dark);
        if (firstPair) {
            sprite = look;
            shadow = dark;
        } else {
            secondSprite = look;
            secondShadow = dark;
        }
    }
    // Counts landings, so a repeated landing within one fall shows up.
    void onLanded() override { ++landings; }
    int landings = 0;
};

class DepthObjects : public ::testing::Test {
protected:
    void SetUp() override { layer.initialise(); }
    // Each object starts at the origin with the given angle and belongs to the layer from here on.
    Faller* add(Faller* object, float angle = 0.0f) {
        object->setTransform(zVec2f(), angle);
        layer.addObject(object);
        return object;
    }
    // Each step is a separate update event from gametest::stepEvent, sent through the layer.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            zEventUpdate update = gametest::stepEvent();
            layer.update(&update);
        }
    }
    zWorld2Layer layer;
};

TEST_F(DepthObjects, FallsUnderGravityAndLandsExactlyOnceOnTheGround) {
    Faller* object = add(new Faller());
    object->height = 3.0f;
    object->verticalSpeed = 2.0f;
    step();
    // One step of 1/60 s adds 2/60 to the height and takes off 9.81 / 7200, half of g times the
    // step squared. The speed becomes 2 - 9.81/60 = 1.8365.
    EXPECT_FLOAT_EQ(object->height, 3.0f + 2.0f / 60.0f - 9.81f / 7200.0f);
    EXPECT_NEAR(object->verticalSpeed, 1.8365f, 1e-5f);

    object->height = 0.01f;
    // At -5 the next step would end near -0.073, below the ground height of 0.005. Instead the
    // height is set exactly to 0.005, falling is cleared and onLanded is called once.
    object->verticalSpeed = -5.0f;
    object->groundHeight = 0.005f;
    step();
    EXPECT_EQ(object->height, 0.005f);
    EXPECT_FALSE(object->falling);
    EXPECT_EQ(object->landings, 1);
    step(5);
    EXPECT_EQ(object->landings, 1) << "once per fall";
    EXPECT_EQ(object->height, 0.005f);

    // startFalling is needed before a second landing can count. At a speed of -1, one step takes
    // the object from 0.005 to below the ground again.
    object->startFalling();
    object->verticalSpeed = -1.0f;
    step();
    EXPECT_EQ(object->landings, 2) << "a new fall lands again";
}

// Scale is 0.00625 + 0.05 x height squared, and the shadow offset is (10, 30) x height squared,
// turned against the object's angle. At height 2 that gives 0.20625 and (40, 120); at a quarter
// turn (10, 30) becomes (30, -10).
TEST_F(DepthObjects, ScaleAndShadowOffsetFollowTheSquaredHeight) {
    const struct {
        float height;
        float angle;
        float scale;
        zVec2f offset;
    } cases[] = {
        {0.0f, 0.0f, 0.00625f, zVec2f(0, 0)},
        {1.0f, 0.0f, 0.05625f, zVec2f(10, 30)},
        {2.0f, 0.0f, 0.20625f, zVec2f(40, 120)},
        {1.0f, 1.5707964f, 0.05625f, zVec2f(30, -10)},
    };
    for (const auto& c : cases) {
        Faller* object = add(new Faller(), c.angle);
        // With falling off, the height stays as set through the step.
        object->falling = false;
        object->height = c.height;
        step();
        EXPECT_FLOAT_EQ(object->sprite->getScale().x, c.scale) << c.height;
        EXPECT_FLOAT_EQ(object->sprite->getScale().y, c.scale) << c.height;
        EXPECT_NEAR(object->shadow->getOffset().x, c.offset.x, 1e-4f) << c.height << " " << c.angle;
        EXPECT_NEAR(object->shadow->getOffset().y, c.offset.y, 1e-4f) << c.height << " " << c.angle;
        EXPECT_FLOAT_EQ(object->shadow->getScale().x, 0.00625f) << "the base scale from world initialisation";
        object->deleteObject();
    }
}

TEST_F(DepthObjects, TheShadowTurnsWithTheSprite) {
    Faller* object = add(new Faller());
    object->falling = false;
    object->sprite->setRotation(0.75f);
    step();
    // On update the shadow copies the sprite's rotation.
    EXPECT_FLOAT_EQ(object->shadow->getRotation(), 0.75f);
}

TEST_F(DepthObjects, DriftWithAndWithoutDrag) {
    Faller* still = add(new Faller());
    still->falling = false;
    still->driftVelocity = zVec2f(3.0f, -1.0f);
    step(60);
    // Without drag the velocity holds, and 60 steps of 1/60 s move the object by exactly one
    // second of it.
    EXPECT_EQ(still->driftVelocity, zVec2f(3.0f, -1.0f));
    EXPECT_NEAR(still->getPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(still->getPosition().y, -1.0f, 1e-3f);

    Faller* dragged = add(new Faller());
    dragged->falling = false;
    dragged->drag = 1.0f;
    dragged->driftVelocity = zVec2f(6.0f, 0.0f);
    step();
    // Drag 1 takes drag x velocity x step off each step, giving 6 - 6 kStep. The position uses the
    // mean of old and new velocity: 6 kStep - 3 kStep squared.
    EXPECT_FLOAT_EQ(dragged->driftVelocity.x, 6.0f - 6.0f * kStep);
    EXPECT_FLOAT_EQ(dragged->getPosition().x, 6.0f * kStep - 6.0f * kStep * kStep * 0.5f);
    step();
    // A second step multiplies by (1 - kStep) again, so the speed decays geometrically.
    EXPECT_FLOAT_EQ(dragged->driftVelocity.x, 6.0f * (1.0f - kStep) * (1.0f - kStep));
}

TEST_F(DepthObjects, OnlyTheSecondPairUsesItFromWorldInitialisation) {
    Faller* object = add(new Faller(false));
    // useSecondPair is already true after addObject, when only the second pair was filled.
    EXPECT_TRUE(object->useSecondPair);
    object->falling = false;
    object->height = 1.0f;
    step();
    // The second pair gets the same height-based scale and shadow offset as the first pair does.
    EXPECT_FLOAT_EQ(object->secondSprite->getScale().x, 0.05625f);
    EXPECT_FLOAT_EQ(object->secondShadow->getOffset().y, 30.0f);
}

TEST_F(DepthObjects, AnExpiryRequestEndsItBeforeItMoves) {
    Faller* object = add(new Faller());
    zWeakRefT<zWorld2Obj> held(object);
    object->driftVelocity = zVec2f(60.0f, 0.0f);
    // A drift of 60 would move the object 1 unit in one step. If the weak reference still
    // resolves, the object must be marked deleted and still at the origin.
    object->expireRequested = true;
    step();
    EXPECT_TRUE(!held.get() || held.get()->isDeleted());
    if (held.get()) {
        EXPECT_EQ(held.get()->getPosition(), zVec2f());
    }
}

TEST_F(DepthObjects, TheDustPuffIsElevenLightAndDarkPairsAsRoomAllows) {
    Faller* object = add(new Faller());
    // Each object has its own dust system of 64 particles on sort layer 26.
    zParticleSystem& dust = *object->getDust()->getSystem();
    EXPECT_EQ(dust.getCapacity(), 64);
    EXPECT_EQ(object->getDust()->getSortLayer(), 26);
    object->emitDustPuff();
    // A puff is 11 light particles, each with a dark copy, 22 in all.
    EXPECT_EQ(dust.getLiveCount(), 22);

    Faller* crowded = add(new Faller());
    zParticleSystem& full = *crowded->getDust()->getSystem();
    // 61 live particles leave room for only 3, and the puff stops once the system is full.
    for (int i = 0; i < 61; ++i)
        ASSERT_NE(full.spawnParticle(), nullptr);
    crowded->emitDustPuff();
    EXPECT_EQ(full.getLiveCount(), 64) << "three more: a light one, its dark copy and the next light one";
}

} // namespace
