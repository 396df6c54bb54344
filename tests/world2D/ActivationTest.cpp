/*
 * Tests how objects sleep and wake in the activation layer fixture. update wakes an area object
 * once its exact box overlaps the activation rectangle, and sleeps it again only when it leaves a
 * wider deactivation band. An asleep area object sits in the layer's AABB tree; getTreeProxy
 * answers its node index plus one, as node reads use proxy - 1, and 0 once it is out of the tree.
 * setEnabled and setActivationMode calls made during an update pass take effect only after the
 * pass. The fixture's log holds each callback as a "name:event" entry.
 */
#include "world2D/support/ActivationLayer.h"

#include <gtest/gtest.h>

namespace {

using worldtest::entriesEndingWith;
using worldtest::Log;
using worldtest::LoggingObject;

constexpr float kActivationRadius = worldtest::ActivationLayer::AREA_OBJECT_RADIUS;

class Activation : public worldtest::ActivationLayer {
protected:
    // Collects every activated entry first, then every deactivated one, so a comparison checks
    // which events happened, not how they interleaved.
    Log activations() const {
        Log out = entriesEndingWith(log, ":activated");
        for (const std::string& line : entriesEndingWith(log, ":deactivated"))
            out.push_back(line);
        return out;
    }
};

TEST_F(Activation, AreaObjectWakesOnTheFirstUpdateItsBoxOverlaps) {
    LoggingObject* object = addAreaObject("A", zVec2f(20, 5));
    EXPECT_EQ(log, (Log{"A:added", "A:deactivated"}));
    EXPECT_GT(object->getTreeProxy(), 0);
    update();
    EXPECT_FALSE(object->isActive());
    EXPECT_EQ(entriesEndingWith(log, ":update"), Log{});

    log.clear();
    object->setPosition(zVec2f(10.4f, 5)); // box reaches x = 9.9
    // Moving alone wakes nothing; the overlap is checked in update, which logs activated before
    // the object's own update entry.
    EXPECT_FALSE(object->isActive());
    update();
    EXPECT_TRUE(object->isActive());
    EXPECT_EQ(object->getTreeProxy(), 0);
    EXPECT_EQ(log, (Log{"A:activated", "A:update"}));
}

// Asleep just outside the activation rectangle, the object steps toward it:
// its leaf stays where it is in the tree, whose enlarged box now overlaps
// the rectangle, yet only the exact box decides, so it sleeps on.
TEST_F(Activation, AnAsleepObjectMovingInsideItsEnlargedBoxKeepsItsLeafAndWakesByItsExactBox) {
    const float margin = layer.getTree().getMargin();
    // Three quarters of a margin right of the edge at x = 10: the exact box misses the rectangle
    // and the enlarged box reaches a quarter margin past the edge.
    LoggingObject* object = addAreaObject("A", zVec2f(10 + kActivationRadius + margin * 0.75f, 5));
    const int32_t proxy = object->getTreeProxy();
    ASSERT_GT(proxy, 0);
    const zAABBTreeNode leafBefore = layer.getTree().getNodes()[proxy - 1];

    object->setPosition(zVec2f(10 + kActivationRadius + margin * 0.25f, 5)); // exact box still right of x = 10
    const zAABBTreeNode& leaf = layer.getTree().getNodes()[proxy - 1];
    EXPECT_EQ(object->getTreeProxy(), proxy);
    EXPECT_EQ(leaf.aabb.minX, leafBefore.aabb.minX);
    EXPECT_EQ(leaf.parent, leafBefore.parent);
    EXPECT_LE(leaf.aabb.minX, 10.0f);
    // The leaf's own exact box moved with the object, though its enlarged aabb did not.
    EXPECT_GT(leaf.box.minX, 10.0f);
    update();
    EXPECT_FALSE(object->isActive());
    EXPECT_EQ(activations(), Log{"A:deactivated"}); // the one sent when it was added

    object->setPosition(zVec2f(10 + kActivationRadius, 5)); // the exact box touches the rectangle
    update();
    EXPECT_TRUE(object->isActive());
    EXPECT_EQ(object->getTreeProxy(), 0);
}

TEST_F(Activation, AreaObjectInsideStartsActiveSilently) {
    LoggingObject* object = addAreaObject("A", zVec2f(5, 5));
    EXPECT_TRUE(object->isActive());
    EXPECT_EQ(log, Log{"A:added"});
}

TEST_F(Activation, BorderBandKeepsAnActiveObjectAwake) {
    LoggingObject* object = addAreaObject("A", zVec2f(5, 5));
    object->setPosition(zVec2f(12, 5)); // outside activation, inside deactivation
    update();
    EXPECT_TRUE(object->isActive());
    EXPECT_EQ(activations(), Log{});

    object->setPosition(zVec2f(15, 5)); // box 14.5..15.5: outside deactivation
    update();
    EXPECT_FALSE(object->isActive());
    EXPECT_GT(object->getTreeProxy(), 0);
    EXPECT_EQ(activations(), Log{"A:deactivated"});
}

TEST_F(Activation, DisablingAnActiveObjectDuringThePassSleepsItInTheJobPhase) {
    auto* object = new LoggingObject("A", &log);
    layer.addObject(object);
    ASSERT_TRUE(object->isActive());
    object->onEachUpdate = [&] { object->setEnabled(false); }; // queued while iterating
    update();
    EXPECT_FALSE(object->isActive());
    EXPECT_EQ(activations(), Log{"A:deactivated"});
}

TEST_F(Activation, ActivatingAParentActivatesDisabledChildren) {
    auto* parent = new LoggingObject("P", &log);
    auto* child = new LoggingObject("C", &log);
    parent->setActive(false);
    child->setEnabled(false);
    parent->addChild(child, false);
    layer.addObject(parent);
    EXPECT_FALSE(parent->isActive());
    EXPECT_FALSE(child->isActive());
    log.clear();
    parent->setActive(true);
    // Though disabled, the child becomes active with its parent and is logged after it.
    EXPECT_TRUE(child->isActive());
    EXPECT_EQ(log, (Log{"P:activated", "C:activated"}));
}

TEST_F(Activation, ModeChangeWhileIteratingWaitsForTheJob) {
    auto* object = new LoggingObject("A", &log);
    layer.addObject(object);
    int calls = 0;
    object->onEachUpdate = [&] {
        if (calls++ > 0)
            return;
        object->setActivationMode(zWorld2Obj::ACTIVATION_NEVER);
        EXPECT_EQ(object->getActivationMode(), zWorld2Obj::ACTIVATION_ALWAYS);
    };
    update();
    EXPECT_EQ(object->getActivationMode(), zWorld2Obj::ACTIVATION_NEVER);
    EXPECT_FALSE(object->isActive());
}

TEST_F(Activation, SetActiveIsIgnoredOutsideModeZero) {
    LoggingObject* object = addAreaObject("A", zVec2f(5, 5));
    object->setActive(false);
    EXPECT_TRUE(object->isActive());
    // The request stays recorded in the flags although the object stays active.
    EXPECT_NE(object->getFlags() & zWorld2Obj::FLAG_ACTIVE_REQUESTED, 0u);
}

TEST_F(Activation, SwitchingAnAsleepAreaObjectToNeverTakesItOutOfTheTree) {
    LoggingObject* object = addAreaObject("A", zVec2f(20, 5));
    object->setActivationMode(zWorld2Obj::ACTIVATION_NEVER);
    EXPECT_EQ(object->getTreeProxy(), 0);
    // Out of the tree, moving into the rectangle and updating no longer wakes it.
    object->setPosition(zVec2f(5, 5));
    update();
    EXPECT_FALSE(object->isActive());
}

} // namespace
