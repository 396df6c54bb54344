// Components' world callbacks that change the very walk calling them: a
// removal callback that removes a later component of its object, another
// object, or its own object from the layer, and an added callback that
// removes a later component. Nothing is called after it left, nothing is
// freed under the walk, and nothing runs twice.

#include "world2D/support/LoggingObject.h"

#include "core/zComponent2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using worldtest::Log;

// A component that notes its callbacks and its destruction, and runs an
// action from either callback.
class CallbackComponent : public zComponent2 {
public:
    CallbackComponent(const char* name, Log& log) : m_name(name), m_log(log) {}
    ~CallbackComponent() override { m_log.push_back(m_name + " destroyed"); }

    void onAddedToWorld(zWorld2Obj* owner) override {
        m_log.push_back(m_name + " added");
        if (onAdded)
            onAdded(owner);
    }
    void onRemovedFromWorld(zWorld2Obj* owner) override {
        m_log.push_back(m_name + " removed");
        if (onRemoved)
            onRemoved(owner);
    }

    std::function<void(zWorld2Obj*)> onAdded;
    std::function<void(zWorld2Obj*)> onRemoved;

private:
    std::string m_name;
    Log& m_log;
};

class RemovalCallbacks : public ::testing::Test {
protected:
    RemovalCallbacks() { layer.initialise(); }

    // An object of three components A, B and C, in that order.
    zWorld2Obj* addObjectOfThree() {
        auto* object = new zWorld2Obj;
        for (CallbackComponent*& component : abc) {
            const char name[] = {(char)('A' + (&component - abc)), 0};
            component = new CallbackComponent(name, log);
            object->addComponent(component);
        }
        layer.addObject(object);
        log.clear();
        return object;
    }

    Log log;
    zWorld2Layer layer;
    CallbackComponent* abc[3] = {};
};

// How the object leaves: taken out alone, or with the whole layer cleared.
enum class Leaving { REMOVE, CLEAR };

TEST_F(RemovalCallbacks, AComponentRemovedByAnEarlierCallbackIsCalledOnceAndFreedAfterTheWalk) {
    for (Leaving leaving : {Leaving::REMOVE, Leaving::CLEAR}) {
        zWorld2Obj* object = addObjectOfThree();
        CallbackComponent* c = abc[2];
        abc[0]->onRemoved = [c](zWorld2Obj* owner) { owner->removeComponent(c); };
        if (leaving == Leaving::REMOVE) {
            layer.removeObject(object);
            EXPECT_EQ(log, (Log{"A removed", "C removed", "B removed", "C destroyed"}));
            EXPECT_EQ(object->getComponents().size(), 2u);
            delete object;
        } else {
            layer.clear();
            EXPECT_EQ(log, (Log{"A removed", "C removed", "B removed", "C destroyed", "A destroyed", "B destroyed"}));
            layer.initialise();
        }
        EXPECT_EQ(layer.getObjectCount(), 0);
    }
}

TEST_F(RemovalCallbacks, ACallbackMayTakeOtherObjectsOutOrDeleteThem) {
    struct Case {
        const char* name;
        std::function<void(zWorld2Layer&, zWorld2Obj*)> dispose;
    };
    const Case cases[] = {
        {"deleted", [](zWorld2Layer&, zWorld2Obj* other) { other->deleteObject(); }},
        {"removed and destroyed", [](zWorld2Layer& layer, zWorld2Obj* other) {
             layer.removeObject(other);
             delete other;
         }},
    };
    for (const Case& c : cases) {
        zWorld2Obj* first = addObjectOfThree();
        auto* later = new worldtest::LoggingObject("Later", &log);
        layer.addObject(later);
        log.clear();
        zWorld2Layer* target = &layer;
        auto dispose = c.dispose;
        abc[1]->onRemoved = [target, later, dispose](zWorld2Obj*) { dispose(*target, later); };
        (void)first;
        layer.clear();
        int destroyed = 0;
        for (const std::string& line : log)
            destroyed += line == "Later:destroyed" ? 1 : 0;
        EXPECT_EQ(destroyed, 1) << c.name;
        EXPECT_EQ(layer.getObjectCount(), 0) << c.name;
        layer.initialise();
        log.clear();
    }
}

TEST_F(RemovalCallbacks, ACallbackThatTakesItsOwnObjectOutJoinsTheRemovalUnderWay) {
    zWorld2Obj* object = addObjectOfThree();
    zWorld2Layer* target = &layer;
    abc[0]->onRemoved = [target](zWorld2Obj* owner) { target->removeObject(owner); };
    layer.removeObject(object);
    EXPECT_EQ(log, (Log{"A removed", "B removed", "C removed"}));
    EXPECT_EQ(object->getLayer(), nullptr);
    EXPECT_EQ(layer.getObjectCount(), 0);
    delete object;
}

TEST_F(RemovalCallbacks, AnAddedCallbackMayRemoveALaterComponent) {
    auto* object = new zWorld2Obj;
    Log& notes = log;
    auto* a = new CallbackComponent("A", notes);
    auto* b = new CallbackComponent("B", notes);
    object->addComponent(a);
    object->addComponent(b);
    a->onAdded = [b](zWorld2Obj* owner) { owner->removeComponent(b); };
    layer.addObject(object);
    EXPECT_EQ(log, (Log{"A added", "B removed", "B destroyed"}));
    EXPECT_EQ(object->getComponents().size(), 1u);
}

} // namespace
