/*
 * Tests of how a zWorld2Layer orders its objects' updates and how it adds, renames, removes and
 * destroys them. LoggingObject appends an entry such as "A:update" or "A:destroyed" to a shared
 * Log for each event it sees, so each test compares the sequence of those entries. Removal and
 * destruction wait for the layer's job phase after the update pass; the tests pin down when that
 * phase runs, what it destroys in which order, and that nothing still in use by a pass or a
 * handler is freed early.
 */
#include "world2D/support/LoggingObject.h"

#include "support/CapturedStderr.h"
#include "core/zComponent2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

namespace {

using worldtest::entriesEndingWith;
using worldtest::Log;
using worldtest::LoggingObject;
using worldtest::makeUpdate;

// The layer is declared after the log, so it is destroyed first while its objects can still write
// to the log.
class LayerUpdate : public ::testing::Test {
protected:
    LoggingObject* add(const char* name, int32_t priority = 0) {
        auto* object = new LoggingObject(name, &log, priority);
        layer.addObject(object);
        return object;
    }
    // Runs one layer update on a cleared log and returns only the update entries, in the order the
    // objects ran.
    Log updates() {
        log.clear();
        zEventUpdate update = makeUpdate();
        layer.update(&update);
        return entriesEndingWith(log, ":update");
    }

    Log log;
    zWorld2Layer layer;
};

TEST_F(LayerUpdate, EqualPrioritiesAlternateAndTheHighestAlwaysGoesFirst) {
    add("A");
    add("B");
    add("C");
    // Objects of equal priority run in reverse order on one pass and in added order on the next.
    EXPECT_EQ(updates(), (Log{"C:update", "B:update", "A:update"}));
    EXPECT_EQ(updates(), (Log{"A:update", "B:update", "C:update"}));
    // Whatever the alternation, the object at joint priority runs first on every pass.
    add("J", zWorld2Obj::kJointUpdatePriority);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(updates().front(), "J:update") << i;
}

TEST_F(LayerUpdate, DuplicateNameIsReportedOnceAndTheNewerWins) {
    LoggingObject* first = nullptr;
    LoggingObject* second = nullptr;
    // Both adds run inside the capture, so the assertion report for the duplicate can be
    // inspected.
    const std::string report = testsupport::capturedStderr([&] {
        first = add("A");
        second = add("A");
    });
    EXPECT_EQ(testsupport::occurrences(report, "ASSERTION FAILED."), 1) << report;
    EXPECT_NE(report.find("Object of type [zWorld2Obj] with name [A] already exists in world."), std::string::npos)
        << report;
    EXPECT_NE(report.find("name2Object.find(obj->getName()) == name2Object.end()"), std::string::npos) << report;
    EXPECT_NE(report.find("world2D/zWorld2Layer(121)"), std::string::npos) << report;
    // The newer object replaces the older one in the name map.
    EXPECT_EQ(layer.getObjectByName(zString("A")), second);

    // Taking the older one out leaves the entry that names the newer one.
    layer.removeObject(first);
    EXPECT_EQ(layer.getObjectByName(zString("A")), second);
    delete first;
    layer.removeObject(second);
    EXPECT_EQ(layer.getObjectByName(zString("A")), nullptr);
    delete second;
}

TEST_F(LayerUpdate, RenamingChecksTheLayersMap) {
    LoggingObject* a = add("A");
    add("B");
    // setName fails whenever the name is already in the layer's map.
    EXPECT_FALSE(a->setName(zString("B")));
    EXPECT_FALSE(a->setName(zString("A"))); // its own name is taken too
    EXPECT_TRUE(a->setName(zString("C")));
    EXPECT_EQ(layer.getObjectByName(zString("C")), a);
    EXPECT_EQ(layer.getObjectByName(zString("A")), nullptr);
}

TEST_F(LayerUpdate, ObjectJoiningAnInitialisedLayerCatchesUpBeforeTheNextUpdate) {
    add("Old");
    layer.initialise();
    // 30 steps per second gives a step of 1/30 s; the half time scale must reach the late object
    // as well.
    zEventUpdate update = makeUpdate(30.0f);
    update.timeScale = 0.5f;
    layer.update(&update);
    log.clear();

    LoggingObject* late = add("Late");
    // Joining an initialised layer runs added, initialise and a catch-up update with the last
    // event, all at once.
    EXPECT_EQ(log, (Log{"Late:added", "Late:initialise", "Late:update"}));
    EXPECT_FLOAT_EQ(late->lastUpdate.timeStep, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(late->lastUpdate.stepsPerSecond, 30.0f);
    EXPECT_FLOAT_EQ(late->lastUpdate.timeScale, 0.5f);
}

TEST_F(LayerUpdate, DrawOrderKeepsIncreasingAcrossClear) {
    LoggingObject* a = add("A");
    LoggingObject* b = add("B");
    // Draw orders come from a counter that clear does not reset: after A took 0 and B took 1, C
    // takes 2.
    EXPECT_EQ(a->getDrawOrder(), 0);
    EXPECT_EQ(b->getDrawOrder(), 1);
    layer.clear();
    EXPECT_EQ(layer.getObjectCount(), 0);
    EXPECT_EQ(add("C")->getDrawOrder(), 2);
}

TEST_F(LayerUpdate, ObjectAddedDuringThePassJoinsInTheJobPhase) {
    LoggingObject* spawner = add("S");
    LoggingObject* spawned = nullptr;
    // Runs once, inside the update pass; the new object is queued, so it has no layer until the
    // job phase.
    spawner->onEachUpdate = [&] {
        if (spawned)
            return;
        spawned = new LoggingObject("N", &log);
        layer.addObject(spawned);
        EXPECT_EQ(spawned->getLayer(), nullptr);
    };
    updates();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getLayer(), &layer);
    // It takes the next draw order, 1, after the spawner's 0.
    EXPECT_EQ(spawned->getDrawOrder(), 1);
}

TEST_F(LayerUpdate, DeletingTwiceSendsOneEventAndDestroysOnce) {
    LoggingObject* a = add("A");
    a->deleteObject();
    // The second call finds the object already deleted and sends nothing.
    a->deleteObject();
    EXPECT_EQ(log.back(), "A:deleted");
    EXPECT_EQ(entriesEndingWith(log, ":deleted").size(), 1u);
    EXPECT_EQ(layer.getObjectCount(), 1); // removed only in the job phase
    updates();
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), Log{"A:destroyed"});
    EXPECT_EQ(layer.getObjectCount(), 0);
}

TEST_F(LayerUpdate, DeletingAParentRemovesChildrenThenOwnedThenItself) {
    auto* parent = new LoggingObject("P", &log);
    auto* child1 = new LoggingObject("C1", &log);
    auto* child2 = new LoggingObject("C2", &log);
    auto* owned = new LoggingObject("O", &log);
    parent->addChild(child1, false);
    parent->addChild(child2, false);
    parent->setOwnedObject(owned);
    layer.addObject(parent);
    // Children and the owned object join the layer with their parent, making four objects.
    EXPECT_EQ(layer.getObjectCount(), 4);
    parent->deleteObject();
    log.clear();
    updates();
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"C1:destroyed", "C2:destroyed", "O:destroyed", "P:destroyed"}));
    EXPECT_EQ(layer.getObjectCount(), 0);
}

TEST_F(LayerUpdate, JobQueuedByAJobRunsInTheSameJobPhase) {
    LoggingObject* first = add("First");
    LoggingObject* second = add("Second");
    // Removing the first object from the world deletes the second, queuing a new job while the job
    // phase runs.
    struct Chain : zComponent2 {
        LoggingObject* next = nullptr;
        void onRemovedFromWorld(zWorld2Obj*) override { next->deleteObject(); }
    };
    auto* chain = new Chain;
    chain->next = second;
    first->addComponent(chain);
    first->deleteObject();
    updates();
    // Both are destroyed in one update, the second by the job the first one queued.
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"First:destroyed", "Second:destroyed"}));
}

TEST_F(LayerUpdate, ClearDestroysOwnedObjectsRemovedWithTheirOwner) {
    auto* owner = new LoggingObject("Owner", &log);
    auto* owned = new LoggingObject("Owned", &log);
    owner->setOwnedObject(owned);
    layer.addObject(owner);
    layer.clear();
    // The leak check of the sanitizer build catches a leaked object as well.
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"Owner:destroyed", "Owned:destroyed"}));
}

TEST_F(LayerUpdate, ClearRunsQueuedDeletionsFirst) {
    LoggingObject* a = add("A");
    add("B");
    a->deleteObject();
    log.clear();
    layer.clear();
    // The queued deletion of A runs before clear removes B, so A leaves first.
    EXPECT_EQ(entriesEndingWith(log, ":removed"), (Log{"A:removed", "B:removed"}));
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"A:destroyed", "B:destroyed"}));
}

// Removing objects while the pass walks the active list: the walk goes on
// over the objects still in it, and nothing is freed before the job phase.
TEST_F(LayerUpdate, RemovalDuringThePassNeverFreesWhatThePassUses) {
    LoggingObject* a = add("A");
    LoggingObject* b = add("B");
    LoggingObject* c = add("C");
    LoggingObject* d = add("D");
    updates(); // order now D, C, B, A; the next update runs A, B, C, D
    a->onEachUpdate = [&] {
        layer.removeObject(b); // the next one in the walk
        b->deleteObject();     // no longer in a layer
    };
    c->onEachUpdate = [&] {
        layer.removeObject(c); // the running one
        c->deleteObject();
        EXPECT_EQ(entriesEndingWith(log, ":destroyed"), Log{}); // still in use
    };
    // B was removed before its turn, so the walk skips it; C had updated before removing itself.
    EXPECT_EQ(updates(), (Log{"A:update", "C:update", "D:update"}));
    // Both are destroyed only in the job phase after the pass.
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"B:destroyed", "C:destroyed"}));
    (void)d;
    // Only A and D remain.
    EXPECT_EQ(layer.getObjectCount(), 2);
}

TEST_F(LayerUpdate, ClearDuringThePassDefersDestruction) {
    LoggingObject* a = add("A");
    add("B");
    a->onEachUpdate = [&] {
        // Clearing inside the pass only queues the destruction.
        layer.clear();
        EXPECT_EQ(entriesEndingWith(log, ":destroyed"), Log{});
    };
    updates();
    EXPECT_EQ(entriesEndingWith(log, ":destroyed").size(), 2u);
    EXPECT_EQ(layer.getObjectCount(), 0);
}

// Outside the update pass too: an object whose handler clears the layer is
// destroyed once that handler has returned, the others at once.
TEST_F(LayerUpdate, ClearFromAHandlerOfAnObjectDefersThatObjectOnly) {
    add("A");
    LoggingObject* b = add("B");
    add("C");
    b->onEachUpdate = [&] { layer.clear(); };
    zEventUpdate update = makeUpdate();
    // Sent outside any update pass, so the layer has no pass to defer to.
    layer.sendEventToObjects(&update);
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"A:destroyed", "C:destroyed"}));
    EXPECT_EQ(layer.getObjectCount(), 0);
    updates();
    EXPECT_EQ(entriesEndingWith(log, ":destroyed"), (Log{"B:destroyed"}));
}

TEST_F(LayerUpdate, DisabledLayerRunsNeitherObjectsNorJobs) {
    LoggingObject* a = add("A");
    a->deleteObject();
    layer.setUpdateEnabled(false);
    // Disabled, the layer neither updates A nor runs its queued deletion.
    EXPECT_EQ(updates(), Log{});
    EXPECT_EQ(layer.getObjectCount(), 1);
    layer.setUpdateEnabled(true);
    updates();
    EXPECT_EQ(layer.getObjectCount(), 0);
}

} // namespace
