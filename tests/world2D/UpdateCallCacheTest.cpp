// The layer calls its active objects' update handlers from a copy it keeps;
// every change to those handlers, before or during an update, must be
// followed as the object's own dispatcher would follow it.

#include "world2D/support/LoggingObject.h"
#include "support/RunOnce.h"

#include "core/zComponent2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using worldtest::Log;
using worldtest::makeUpdate;

// An update handler that logs its name and then runs its action, once.
class Step : public zComponent2 {
public:
    Step(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {
        m_handler = registerEventHandler(addEventHandler(new zEventHandlerT<Step, zEventUpdate>(this, &Step::onUpdate)));
    }
    // Takes the handler out of the owner's dispatcher at once.
    void stop() { unregisterEventHandler(m_handler); }
    std::function<void()> action;

private:
    void onUpdate(zEventUpdate*) {
        m_log->push_back(m_name);
        testsupport::runOnce(action);
    }
    std::string m_name;
    Log* m_log;
    zEventHandler* m_handler;
};

// Public: the cases' changes reach into it.
class UpdateCallCache : public ::testing::Test {
public:
    zWorld2Obj* addObject(std::initializer_list<const char*> steps) {
        auto* object = new zWorld2Obj;
        for (const char* name : steps)
            object->addComponent(new Step(name, &log));
        layer.addObject(object);
        return object;
    }
    Step* step(zWorld2Obj* object, size_t index) { return static_cast<Step*>(object->getComponents()[index]); }
    Log update() {
        log.clear();
        zEventUpdate event = makeUpdate();
        layer.update(&event);
        return log;
    }

    bool isCopied(zWorld2Obj* object) const {
        return layer.getUpdateCallCache().isCached(object->getActiveHandle());
    }

    Log log;
    zWorld2Layer layer;
    zWorld2Obj* sleeper = nullptr;
    // Taken out during the pass: the test destroys it.
    zWorld2Obj* removed = nullptr;
    // A step whose handler a case puts straight into an object's dispatcher.
    Step* loose = nullptr;
};

struct DuringCase {
    const char* what;
    int32_t steps; // update handlers of the object
    // Run by the first handler during the object's update; `object` is the
    // object, `first` its first handler.
    std::function<void(UpdateCallCache&, zWorld2Obj* object, Step* first)> change;
    Log expected;
};

TEST_F(UpdateCallCache, HandlersChangedDuringTheObjectsOwnUpdateAreFollowedExactly) {
    const std::vector<DuringCase> cases = {
        {"the first stops the second", 2, [](UpdateCallCache& t, zWorld2Obj* o, Step*) { t.step(o, 1)->stop(); },
         {"s0"}},
        {"the first stops itself", 2, [](UpdateCallCache&, zWorld2Obj*, Step* first) { first->stop(); },
         {"s0", "s1"}},
        {"the first adds a handler", 2,
         [](UpdateCallCache& t, zWorld2Obj* o, Step*) {
             t.loose = new Step("added", &t.log);
             o->getDispatcher().addHandlerTable(t.loose->getHandlerTable());
         },
         {"s0", "s1", "added"}},
        {"the first unregisters every handler", 2,
         [](UpdateCallCache&, zWorld2Obj* o, Step*) { o->getDispatcher().unregisterAll(); }, {"s0"}},
        {"the object leaves the layer", 2,
         [](UpdateCallCache& t, zWorld2Obj* o, Step*) {
             t.layer.removeObject(o);
             t.removed = o;
         },
         {"s0", "s1"}},
        {"the object is deactivated and another takes its place", 2,
         [](UpdateCallCache& t, zWorld2Obj* o, Step*) {
             t.layer.deactivateObject(o);
             t.layer.activateObject(t.sleeper);
         },
         {"s0", "s1", "other"}},
        {"three handlers, the first stops the third", 3,
         [](UpdateCallCache& t, zWorld2Obj* o, Step*) { t.step(o, 2)->stop(); }, {"s0", "s1"}},
    };
    for (const DuringCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* object = new zWorld2Obj;
        for (int32_t i = 0; i < c.steps; ++i)
            object->addComponent(new Step("s" + std::to_string(i), &log));
        layer.addObject(object);
        sleeper = addObject({"other"});
        sleeper->setActive(false);
        // The first update copies the calls; the next ones run from the copy.
        update();
        EXPECT_EQ(isCopied(object), c.steps <= zUpdateCallCache::kCachedCalls);
        Step* first = step(object, 0);
        first->action = [this, &c, object, first] { c.change(*this, object, first); };
        EXPECT_EQ(update(), c.expected);
        if (removed) {
            delete removed;
            removed = nullptr;
        }
        layer.clear();
        delete loose;
        loose = nullptr;
    }
}

TEST_F(UpdateCallCache, HandlersChangedBetweenUpdatesAreCalledAsTheyAreNow) {
    zWorld2Obj* object = addObject({"a", "b"});
    update();
    EXPECT_TRUE(isCopied(object));
    object->getComponents()[0]->removeFromOwner();
    EXPECT_EQ(update(), (Log{"b"}));
    object->addComponent(new Step("c", &log));
    object->addComponent(new Step("d", &log));
    EXPECT_EQ(update(), (Log{"b", "c", "d"}));
    EXPECT_EQ(update(), (Log{"b", "c", "d"}));
}

TEST_F(UpdateCallCache, AHandleTakenOverByAnotherObjectCallsThatObjectsHandlers) {
    zWorld2Obj* first = addObject({"first"});
    update();
    const int32_t handle = first->getActiveHandle();
    EXPECT_TRUE(isCopied(first));
    layer.deactivateObject(first);
    zWorld2Obj* second = addObject({"second"});
    EXPECT_EQ(second->getActiveHandle(), handle);
    EXPECT_EQ(update(), (Log{"second"}));
    layer.activateObject(first);
    const Log both = update();
    EXPECT_EQ(std::count(both.begin(), both.end(), "first"), 1);
    EXPECT_EQ(std::count(both.begin(), both.end(), "second"), 1);
}

} // namespace
