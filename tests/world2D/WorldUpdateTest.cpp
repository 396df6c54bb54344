/*
 * Tests the world's update order and bookkeeping. A zWorld2 with two named layers and a logging
 * world component shares one log with its objects. That log records what posted-event delivery,
 * the world itself, input objects and layer objects receive. The WorldUpdate fixture builds this
 * world, and run() clears the log, sends one fixed-step update and returns what was written. Other
 * tests cover name lookup across layers, initialise with a WorldHost supplying the time, layers
 * added or removed while a pass runs, duplicates in the input-object list, and the debug flag
 * setters.
 */
#include "world2D/support/LoggingObject.h"
#include "world2D/support/WorldHost.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zInputComponent.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using worldtest::Log;
using worldtest::LoggingObject;
using worldtest::makeUpdate;

// A bare event type, used only to check when posted events reach world components.
class PingEvent : public zEvent {
    Z_DECLARE_CLASS(PingEvent)
public:
    zObject* clone() const override { return new PingEvent(*this); }
};
Z_DEFINE_CLASS(PingEvent, zEvent)
Z_REGISTER_CLASS(PingEvent, nullptr);

// A world component that logs the world's update and the posted ping.
class LoggingWorldComponent : public zWorld2Component {
public:
    // Both handlers write to a log owned by the caller, which must outlive the component.
    explicit LoggingWorldComponent(Log* log) : m_log(log) {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<LoggingWorldComponent, zEventUpdate>(this, &LoggingWorldComponent::onUpdate)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<LoggingWorldComponent, PingEvent>(this, &LoggingWorldComponent::onPing)));
    }

private:
    void onUpdate(zEventUpdate*) { m_log->push_back("world:update"); }
    void onPing(PingEvent*) { m_log->push_back("world:posted"); }
    Log* m_log;
};

// A world object with an input component, so an input object while in a
// layer; logs the input updates it receives, with their step.
class InputLogger : public LoggingObject {
public:
    // The zInputComponent makes this object an input object once it is in a layer.
    InputLogger(const char* name, Log* log) : LoggingObject(name, log), m_log(log), m_name(name) {
        addComponent(new zInputComponent());
        registerEventHandler(addEventHandler(new zEventHandlerT<InputLogger, zEventInputUpdate>(this, &InputLogger::onInput)));
    }
    // The stepsPerSecond of the last input update, checked against the host's time.
    float lastStepsPerSecond = 0.0f;

private:
    void onInput(zEventInputUpdate* event) {
        lastStepsPerSecond = event->stepsPerSecond;
        m_log->push_back(m_name + ":input");
    }
    Log* m_log;
    std::string m_name;
};

class WorldUpdate : public ::testing::Test {
protected:
    // Layers are added First, then Second; the update pass and name lookups both follow that
    // order.
    WorldUpdate() {
        world.addComponent(new LoggingWorldComponent(&log));
        first = new zWorld2Layer();
        first->setName(zString(u"First"));
        second = new zWorld2Layer();
        second->setName(zString(u"Second"));
        world.addLayer(first);
        world.addLayer(second);
    }
    // Clearing first means the returned log holds only what this one update wrote.
    Log run() {
        log.clear();
        zEventUpdate update = makeUpdate();
        world.update(&update);
        return log;
    }

    Log log;
    zWorld2 world;
    zWorld2Layer* first;
    zWorld2Layer* second;
};

TEST_F(WorldUpdate, PostedEventsThenTheWorldThenInputObjectsThenLayersInAddOrder) {
    second->addObject(new LoggingObject("B", &log));
    first->addObject(new LoggingObject("A", &log));
    auto* input = new InputLogger("I", &log);
    second->addObject(input);
    // Added a second time by hand: it hears every input update twice.
    world.addInputObject(input);
    PingEvent ping;
    // Posted before the update, so its delivery can be ordered against the update.
    world.postEvent(&ping);

    const Log order = run();
    // The order is posted events, then the world's own update, then each input-list entry, then
    // the layers in add order. The input object also gets its normal update within its layer.
    EXPECT_EQ(order, (Log{"world:posted", "world:update", "I:input", "I:input", "A:update", "I:update", "B:update"}));
}

TEST_F(WorldUpdate, InputObjectsHearTheUpdateEvenWhenTheirLayerDoesNotUpdate) {
    auto* input = new InputLogger("I", &log);
    first->addObject(input);
    // The layer's update is switched off, yet its input object still gets the input update.
    first->setUpdateEnabled(false);
    EXPECT_EQ(run(), (Log{"world:update", "I:input"}));
    // Once it leaves its layer it is no input object any more.
    first->removeObject(input);
    EXPECT_EQ(run(), (Log{"world:update"}));
    delete input;
}

// An empty world still delivers posted events and runs its component's update; render with no
// layers writes nothing.
TEST(World, WithoutLayersDeliversPostedEventsAndRunsItsOwnHandlers) {
    Log log;
    zWorld2 world;
    world.addComponent(new LoggingWorldComponent(&log));
    PingEvent ping;
    world.postEvent(&ping);
    zEventUpdate update = makeUpdate();
    world.update(&update);
    world.render();
    EXPECT_EQ(log, (Log{"world:posted", "world:update"}));
}

TEST_F(WorldUpdate, RemovingAnInputObjectThatIsNotListedChangesNothing) {
    LoggingObject a("A", &log), b("B", &log);
    world.addInputObject(&a);
    world.addInputObject(&b);
    // Duplicates are allowed, so the list is now a, b, a.
    world.addInputObject(&a);
    world.removeInputObject(&b);
    // Removing b a second time finds nothing and leaves the list as it is.
    world.removeInputObject(&b);
    EXPECT_EQ(world.getInputObjects(), (std::vector<zWorld2Obj*>{&a, &a}));
    // One removal takes out one entry only.
    world.removeInputObject(&a);
    EXPECT_EQ(world.getInputObjects(), (std::vector<zWorld2Obj*>{&a}));
    world.removeInputObject(&a);
}

TEST_F(WorldUpdate, TheEarlierLayerWinsANameLookup) {
    auto* inSecond = new LoggingObject("Twin", &log);
    auto* inFirst = new LoggingObject("Twin", &log);
    second->addObject(inSecond);
    first->addObject(inFirst);
    // Both layers hold an object named Twin; the plain lookup searches First before Second.
    EXPECT_EQ(world.findObjectByName(zString(u"Twin")), inFirst);
    // Naming the layer reaches the Twin in Second; an unknown layer name gives null.
    EXPECT_EQ(world.findObject(zString(u"Second"), zString(u"Twin")), inSecond);
    EXPECT_EQ(world.findObject(zString(u"Third"), zString(u"Twin")), nullptr);
    EXPECT_EQ(world.findObjectByName(zString(u"Nobody")), nullptr);
}

TEST_F(WorldUpdate, InitialiseInitialisesLayersOnceAndUpdatesWithTheHostsTimeEveryTime) {
    // The host is installed for this scope and supplies 30 steps per second to the world's
    // updates.
    worldtest::WorldHost host(nullptr);
    host.stepsPerSecond = 30.0f;
    auto* object = new InputLogger("A", &log);
    first->addObject(object);
    // The first initialise sends the added and initialise notices, then runs one update carrying
    // the host's time.
    world.initialise();
    EXPECT_EQ(log, (Log{"A:added", "A:initialise", "world:update", "A:input", "A:update"}));
    EXPECT_EQ(object->lastUpdate.stepsPerSecond, 30.0f);
    EXPECT_EQ(object->lastStepsPerSecond, 30.0f);

    log.clear();
    // The layers are already initialised, so only the update runs again.
    world.initialise();
    EXPECT_EQ(log, (Log{"world:update", "A:input", "A:update"}));

    // Cleared layers initialise again; the world keeps its layers.
    world.clear();
    // Clear keeps the layers but empties them, marks them uninitialised and empties the input
    // list.
    EXPECT_EQ(world.getLayers().size(), 2u);
    EXPECT_FALSE(first->isInitialised());
    EXPECT_TRUE(world.getInputObjects().empty());
}

// A world object that runs a hook when it is initialised or removed.
class HookObject : public zWorld2Obj {
public:
    HookObject() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HookObject, zEventWorldInitialise>(this, &HookObject::onInitialise)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HookObject, zEventRemovedFromLayer>(this, &HookObject::onRemoved)));
    }
    // Optional hooks; an empty one is skipped.
    std::function<void()> onInitialised;
    std::function<void()> onRemovedFromLayer;

private:
    void onInitialise(zEventWorldInitialise*) {
        if (onInitialised)
            onInitialised();
    }
    void onRemoved(zEventRemovedFromLayer*) {
        if (onRemovedFromLayer)
            onRemovedFromLayer();
    }
};

// Layers added during a pass over the layers take their turn in it; a layer
// removed during its own turn leaves the next one its turn.
TEST_F(WorldUpdate, LayersAddedOrRemovedDuringAPassMissNoTurn) {
    worldtest::WorldHost host(nullptr);
    // Enough layers that the list moves in memory while the pass runs.
    const int kAddedLayers = 16;
    // Each added layer carries one logging object, so its turn shows in the log.
    auto addLayers = [&](const char* prefix) {
        for (int i = 0; i < kAddedLayers; ++i) {
            auto* added = new zWorld2Layer();
            added->addObject(new LoggingObject((prefix + std::to_string(i)).c_str(), &log));
            world.addLayer(added);
        }
    };
    auto* adder = new HookObject();
    // Layers are added from inside an initialise handler, that is, during the pass over the
    // layers.
    adder->onInitialised = [&] { addLayers("I"); };
    first->addObject(adder);
    world.initialise();
    // All sixteen layers added mid-pass were initialised in that same pass.
    EXPECT_EQ(worldtest::entriesEndingWith(log, ":initialise").size(), (size_t)kAddedLayers);
    EXPECT_EQ(world.getLayers().size(), 2u + kAddedLayers);

    auto* leaver = new LoggingObject("Leaver", &log);
    first->addObject(leaver);
    second->addObject(new LoggingObject("Next", &log));
    // The leaver removes its own layer during that layer's update.
    leaver->onEachUpdate = [&] { world.removeLayer(first); };
    // Only update lines are kept. The world's own update comes first and is checked and dropped.
    Log order = worldtest::entriesEndingWith(run(), ":update");
    ASSERT_EQ(order.front(), "world:update");
    order.erase(order.begin());
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "Leaver:update");
    EXPECT_EQ(order[1], "Next:update");
    // Next still ran, and each of the sixteen added layers updated once, giving 2 + 16 lines.
    EXPECT_EQ(order.size(), 2u + kAddedLayers);
    // First was removed from the world, so the test frees it.
    delete first;

    adder = new HookObject();
    // This hook adds layers while clear is removing objects.
    adder->onRemovedFromLayer = [&] { addLayers("C"); };
    second->addObject(adder);
    world.clear();
    // Even the layers added during clear end up with no objects.
    for (zWorld2Layer* layer : world.getLayers())
        EXPECT_EQ(layer->getObjectCount(), 0);
}

TEST(World, DebugSettersSetAndClearTheirOwnBits) {
    zWorld2 world;
    EXPECT_EQ(world.getDebugFlags(), 0);
    world.setVisualizePhysics(true);
    world.setVisualizeRenderTree(true);
    world.setVisualizeSounds(true);
    world.setVisualizeActivation(true);
    world.setVisualizeGrid(true);
    // The five setters together give 31, that is bits 1, 2, 4, 8 and 16.
    EXPECT_EQ(world.getDebugFlags(), 31);
    world.setVisualizeRenderTree(false);
    world.setVisualizeActivation(false);
    // Clearing the render-tree and activation settings takes out 2 and 8 between them, leaving 1,
    // 4 and 16.
    EXPECT_EQ(world.getDebugFlags(), 1 | 4 | 16);
}

} // namespace
