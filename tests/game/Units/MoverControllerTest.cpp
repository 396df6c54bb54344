// The mover: the eased motion, the shorter turn, the end of a motion, the
// firing windows over the owner's whole family of guns, and the shadow and
// train car it takes over.

#include "game/Units/support/UnitTestSupport.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/cMoverController.h"
#include "core/math/zMathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using unittest::EventCounter;
using unittest::UnitWorld;

// Converts degrees to radians; the case tables give angles in degrees and are converted where they
// are used.
const float kDegrees = Z_PI / 180.0f;

// A gun that only counts the shots its reload lets out.
class CountingGun : public cFixedGun {
public:
    // With zero reload time the gun fires on every update it is allowed to, so shotCount equals
    // the number of updates inside the firing window. fireShot is overridden to return 0 and
    // nothing else.
    CountingGun() : cFixedGun(0.0f, 0.0f, 0.0f, u"") { reloadTime = 0.0f; }
    int32_t fireShot(float) override { return 0; }
};

// One update of the mover's owner.
void stepMover(zWorld2Obj& owner, float seconds) {
    // The update is sent to the owner, so each of its components, the mover included, handles it
    // as it would in a game step.
    zEventUpdate update = unittest::stepEvent(seconds);
    owner.sendEvent(&update);
}

// The cases fit a cosine ease: the share of the way is 0.5 - 0.5 cos(pi t / duration). At t = 1 of
// 2 this gives 0.5, and at t = 1 of 4 it gives about 0.146. The turn takes the shorter way round,
// so 350 to 10 turns +20 and 10 to 350 turns -20.
TEST(MoverController, EasesFromStartToTargetTurningTheShorterWay) {
    const struct {
        float fromDegrees, toDegrees;
        float duration;
        float after;         // seconds stepped, in two equal steps
        float eased;         // share of the way expected
        float turnedDegrees; // turned from the start
    } cases[] = {
        {0.0f, 90.0f, 2.0f, 1.0f, 0.5f, 45.0f},   // half the time, half the way
        {350.0f, 10.0f, 1.0f, 1.0f, 1.0f, 20.0f}, // forward through 0, not 340 back
        {10.0f, 350.0f, 1.0f, 1.0f, 1.0f, -20.0f},
        {0.0f, 90.0f, 4.0f, 1.0f, 0.5f - 0.5f * std::cos(0.25f * Z_PI), 90.0f * (0.5f - 0.5f * std::cos(0.25f * Z_PI))},
    };
    for (const auto& c : cases) {
        // A fresh owner and mover for each case, so no motion carries over from the previous case.
        zWorld2Obj owner;
        auto* mover = new cMoverController();
        owner.addComponent(mover);
        const zVec2f from(2.0f, -4.0f), to(10.0f, 4.0f);
        mover->setMotionDuration(from, c.fromDegrees * kDegrees, to, c.toDegrees * kDegrees, c.duration);
        // Two half steps instead of one show that the ease follows the time summed over updates.
        stepMover(owner, c.after * 0.5f);
        stepMover(owner, c.after * 0.5f);
        // For the last case, eased is about 0.1464, so the position is (2, -4) + (8, 8) × 0.1464 ≈
        // (3.17, -2.83) and the turn is about 13.2 degrees.
        const zVec2f expected = from + (to - from) * c.eased;
        EXPECT_NEAR(owner.getPosition().x, expected.x, 1e-4f) << c.fromDegrees << " to " << c.toDegrees;
        EXPECT_NEAR(owner.getPosition().y, expected.y, 1e-4f);
        // The expected angle is the start plus the signed turn, so 350 to 10 expects 370 degrees;
        // the owner's angle is compared unwrapped.
        EXPECT_NEAR(owner.getAngle(), (c.fromDegrees + c.turnedDegrees) * kDegrees, 1e-4f)
            << c.fromDegrees << " to " << c.toDegrees;
    }
}

TEST(MoverController, AMotionEndsOnTargetAndSaysSoInTheUpdateThatEndsIt) {
    zWorld2Obj owner;
    auto* mover = new cMoverController();
    auto* done = new EventCounter<cEventMovementDone>();
    owner.addComponent(mover);
    owner.addComponent(done);
    EXPECT_EQ(mover->getPriority(), cMoverController::PRIORITY);

    // With the fifth argument at 100, the very first 1/60 s update reaches the target, which shows
    // that the end snaps exactly onto it.
    mover->setMotion(zVec2f(), 0.0f, zVec2f(3.0f, 1.0f), 1.0f, 100.0f);
    stepMover(owner, 1.0f / 60.0f);
    EXPECT_EQ(owner.getPosition(), zVec2f(3.0f, 1.0f)) << "exactly on target";
    EXPECT_FLOAT_EQ(owner.getAngle(), 1.0f);
    // A moving value of 0 marks the mover idle; after that, updates send no further done events.
    EXPECT_EQ(mover->moving, 0);
    EXPECT_EQ(done->heard, 1) << "in the same update";
    stepMover(owner, 1.0f / 60.0f);
    EXPECT_EQ(done->heard, 1) << "an idle mover says nothing more";

    // A new motion on the same component.
    mover->setMotionDuration(owner.getPosition(), 1.0f, zVec2f(), 0.0f, 0.5f);
    stepMover(owner, 0.25f);
    EXPECT_EQ(done->heard, 1);
    stepMover(owner, 0.25f);
    EXPECT_EQ(done->heard, 2);
    EXPECT_EQ(owner.getPosition(), zVec2f());
}

// Guns sit at three depths: one on the carrier, one under the turret, and one under that gun. All
// three must fire equally, so the mover reaches the whole family. Each expected count is the
// number of the six 0.1 s updates that fall in the window; for example, an open-ended delay of
// 0.25 leaves three.
TEST(MoverController, FiresEveryGunOfTheFamilyInItsWindow) {
    UnitWorld world;
    const struct {
        float delay, time;
        int32_t mode;
        int shotsAfterSixUpdates; // of 0.1 s each
    } cases[] = {
        {0.0f, 0.0f, cMoverController::FIRE_UNTIL_REMOVED, 6}, // from the first update on
        {0.25f, 0.0f, cMoverController::FIRE_UNTIL_REMOVED, 3},
        {0.0f, 0.25f, cMoverController::FIRE_TIMED, 3},
        {0.15f, 0.15f, cMoverController::FIRE_TIMED, 2},
    };
    for (const auto& c : cases) {
        auto* carrier = new cVorlashObject();
        auto* turret = new cVorlashObject();
        auto* own = new CountingGun();
        auto* child = new CountingGun();
        auto* grandchild = new CountingGun();
        carrier->addChild(own, false);
        carrier->addChild(turret, false);
        turret->addChild(child, false);
        child->addChild(grandchild, false);
        auto* mover = new cMoverController();
        mover->setFiring(c.delay, c.time);
        // setFiring picks the mode from its arguments: a time of 0 fires until the mover is
        // removed, and a positive time gives a timed window.
        EXPECT_EQ(mover->fireMode, c.mode);
        world.layer.addObject(carrier);
        carrier->addComponent(mover);
        for (int i = 0; i < 6; ++i)
            stepMover(*carrier, 0.1f);
        for (const CountingGun* gun : {own, child, grandchild})
            EXPECT_EQ(gun->shotCount, c.shotsAfterSixUpdates) << c.delay << " " << c.time;
        // The carrier is deleted and the world stepped once, so its guns are gone before the next
        // case runs in the same world.
        carrier->deleteObject();
        world.step();
    }
}

TEST(MoverController, MakesTheOwnersShadowFollowIt) {
    UnitWorld world;
    // The collision zone is a 4 by 1 rectangle, which gives the shadow projector a shape to
    // project.
    unittest::Definitions definitions("template \"Zone - Collision\"\nend\n"
                                      "scene \"Gate\"\n    state \"Main\"\n        zone \"Bar\"\n"
                                      "            template \"Zone - Collision\"\n"
                                      "            point -2 -0.5\n            point 2 -0.5\n"
                                      "            point 2 0.5\n            point -2 0.5\n        end\n    end\nend\n");
    cGlaSceneState* state = definitions.scene(u"Gate")->getStates().front().get();
    auto* gate = new cVorlashObject();
    auto* shadow = new cShadowProjector(state, 1.0f);
    gate->addComponent(shadow);
    world.layer.addObject(gate);
    // Before a mover is attached, the shadow does not update; attaching the mover switches its
    // updates on, which lets the shadow follow the motion.
    ASSERT_FALSE(shadow->areUpdatesEnabled());
    auto* mover = new cMoverController();
    gate->addComponent(mover);
    EXPECT_TRUE(shadow->areUpdatesEnabled());

    mover->setMotionDuration(zVec2f(), 0.0f, zVec2f(5.0f, 0.0f), 0.0f, 0.1f);
    // The rebuild count is taken after updates are switched on, so any rise comes from the 0.1 s
    // move that ten steps complete.
    const int32_t before = shadow->getRebuildCount();
    world.step(10);
    EXPECT_EQ(gate->getPosition(), zVec2f(5.0f, 0.0f));
    EXPECT_GT(shadow->getRebuildCount(), before) << "the shadow follows the moving gate";
}

} // namespace
