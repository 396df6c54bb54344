// While the deactivation rectangle stays put, the layer checks only the
// active objects whose flags, mode, box or parent changed since its last
// pass; these cases pin down that it deactivates exactly what a check of
// every active object would, in the same order.

#include "world2D/support/ActivationLayer.h"

#include <gtest/gtest.h>

namespace {

using worldtest::entriesEndingWith;
using worldtest::Log;
using worldtest::LoggingObject;

constexpr float kDeactivationCheckRadius = worldtest::ActivationLayer::AREA_OBJECT_RADIUS;
const zVec2f kInside(5, 5);
const zVec2f kOutside(30, 5); // beyond the deactivation rectangle

class DeactivationCheck : public worldtest::ActivationLayer {
protected:
    Log sleeps() const { return entriesEndingWith(log, ":deactivated"); }
};

// Objects leave in an order of their own; they fall asleep in the order the
// walk over the active objects meets them, the last update's order.
TEST_F(DeactivationCheck, ObjectsThatLeftSleepInTheOrderOfTheWalk) {
    std::vector<LoggingObject*> objects;
    for (const char* name : {"A", "B", "C", "D", "E"})
        objects.push_back(addAreaObject(name, kInside));
    update();
    update();
    const Log order = entriesEndingWith(log, ":update");
    const Log lastOrder(order.end() - 5, order.end());

    log.clear();
    for (int index : {3, 0, 4, 1}) // all but C, in a scrambled order
        objects[(size_t)index]->setPosition(kOutside);
    update();
    Log expected;
    for (const std::string& line : lastOrder)
        if (line != "C:update")
            expected.push_back(line.substr(0, 1) + ":deactivated");
    EXPECT_EQ(sleeps(), expected);
    EXPECT_EQ(entriesEndingWith(log, ":update"), Log{"C:update"});
}

// A child is never checked itself; once its parent lets it go it is, even
// though its box did not change.
TEST_F(DeactivationCheck, AChildLetGoOutsideTheAreaSleepsAtTheNextPass) {
    LoggingObject* parent = addAreaObject("P", kInside);
    auto* child = new LoggingObject("C", &log);
    child->setActivationRadius(kDeactivationCheckRadius);
    child->setActivationMode(zWorld2Obj::ACTIVATION_AREA);
    parent->addChild(child, false);
    child->setLocalPosition(kOutside - kInside);
    layer.addObject(child);
    update();
    ASSERT_TRUE(child->isActive());
    EXPECT_EQ(sleeps(), Log{});

    parent->removeChild(child);
    update();
    EXPECT_FALSE(child->isActive());
    EXPECT_TRUE(parent->isActive());
    EXPECT_EQ(sleeps(), Log{"C:deactivated"});
}

// An object that its own sleep handler wakes again outside the area is
// checked again at the next pass, as every active object would be.
TEST_F(DeactivationCheck, AnObjectWokenByItsSleepHandlerIsCheckedAgain) {
    LoggingObject* object = addAreaObject("A", kInside);
    int wakes = 0;
    auto* waker = new LoggingObject("W", &log);
    layer.addObject(waker);
    object->setPosition(kOutside);
    // The waker wakes A once, in the update walk after the pass that slept it.
    waker->onEachUpdate = [&] {
        if (!object->isActive() && wakes++ == 0)
            layer.activateObject(object);
    };
    update();
    ASSERT_EQ(wakes, 1);
    ASSERT_TRUE(object->isActive());
    update();
    EXPECT_FALSE(object->isActive());
    EXPECT_EQ(sleeps(), (Log{"A:deactivated", "A:deactivated"}));
}

// An object marked for the check and then deleted during the pass leaves
// the check with the layer; the others are still checked.
TEST_F(DeactivationCheck, AnObjectDeletedAfterItMovedLeavesTheCheck) {
    LoggingObject* doomed = addAreaObject("D", kInside);
    LoggingObject* other = addAreaObject("O", kInside);
    doomed->onEachUpdate = [&] {
        doomed->setPosition(kOutside);
        other->setPosition(kOutside);
        doomed->deleteObject();
    };
    update();
    EXPECT_EQ(layer.getObjectCount(), 1);
    update();
    EXPECT_FALSE(other->isActive());
    EXPECT_EQ(sleeps(), Log{"O:deactivated"});
}

// Moving the deactivation rectangle has every active object checked, those
// that did not move included.
TEST_F(DeactivationCheck, AMovedRectangleChecksObjectsThatStoodStill) {
    LoggingObject* object = addAreaObject("A", kInside);
    update();
    layer.getDeactivationRect() = zAABB2f(20, 20, 40, 40);
    update();
    EXPECT_FALSE(object->isActive());
    EXPECT_EQ(sleeps(), Log{"A:deactivated"});
}

} // namespace
