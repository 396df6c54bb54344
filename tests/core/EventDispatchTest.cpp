/*
 * Tests zEventDispatcher by registering handlers bound to Listener member functions and comparing
 * the names the listeners log against the expected order of calls. The DispatchTest fixture owns
 * every listener and handler in vectors, so the raw pointers handed to the dispatcher stay valid
 * until the next case clears them. Its send helpers build a fresh event and return only what that
 * send logged. Each parameterised test runs once with a class found by search and once with a
 * class that has a direct slot. The case tables install actions that add, replace or remove
 * handlers while a send is running, and state the exact walk expected.
 */
#include "core/zEventDispatcher.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// An owner whose handler logs its name and then runs an optional action.
struct Listener : zObject {
    Listener(const char* name, Log* log) : name(name), log(log) {}
    // Logs before running the action, so a handler that removes itself or others still shows up in
    // that send's log.
    void onEvent(zEvent*) {
        log->push_back(name);
        if (action)
            action();
    }
    // The "2" suffix tells a replacement handler bound here apart from the same owner's original
    // handler in the log.
    void onSecond(zEvent*) { log->push_back(name + "2"); }
    void onUpdate(zEventUpdate* event) {
        // std::to_string prints a float with six decimals, so a timeStep of 0.5 logs "L:0.500000".
        log->push_back(name + ":" + std::to_string(event->timeStep));
    }
    void onInput(zEventInputUpdate*) { log->push_back(name + ":input"); }
    std::string name;
    Log* log;
    // Empty unless a case setup installs one; the many-handlers test clears it before its second
    // send.
    std::function<void()> action;
};

using EventHandler = zEventHandlerT<Listener, zEvent>;

// The cases run twice: with plain zEvent, whose handlers are found by
// search, and with zEventUpdate, which has a direct slot in every dispatcher.
enum class Lookup { Search, DirectSlot };

// Members are public: the case table's setups reach into the fixture.
class DispatchTest : public ::testing::TestWithParam<Lookup> {
public:
    // GetParam is static in gtest, so these helpers are static as well. Handlers and events must
    // use the same class, because delivery is by exact class.
    static zClass* eventClass() {
        return GetParam() == Lookup::DirectSlot ? zEventUpdate::getStaticClass() : zEvent::getStaticClass();
    }
    static std::unique_ptr<zEvent> makeEvent() {
        return GetParam() == Lookup::DirectSlot ? std::unique_ptr<zEvent>(new zEventUpdate) : std::make_unique<zEvent>();
    }
    // A second class found the same way as the first.
    static zClass* otherClass() {
        // zEventTransformChanged has a direct slot and zEventWorldInitialise has none (see
        // ThePerUpdateEventsHaveSlotsAndOthersNone), so the second class is looked up the same way
        // as the first.
        return GetParam() == Lookup::DirectSlot ? zEventTransformChanged::getStaticClass()
                                                : zEventWorldInitialise::getStaticClass();
    }
    // Must pick the same class as otherClass, or sendOther would reach none of the second class's
    // handlers.
    static std::unique_ptr<zEvent> makeOtherEvent() {
        return GetParam() == Lookup::DirectSlot ? std::unique_ptr<zEvent>(new zEventTransformChanged)
                                                : std::unique_ptr<zEvent>(new zEventWorldInitialise);
    }
    // A null record means the parameter's eventClass. The fixture keeps ownership of the handler
    // in handlers; the dispatcher only receives the raw pointer.
    zEventHandler* makeHandlerFor(Listener* owner, void (Listener::*function)(zEvent*), zClass* record = nullptr) {
        handlers.push_back(
            std::make_unique<zEventHandlerGeneric<Listener>>(owner, record ? record : eventClass(), function));
        return handlers.back().get();
    }
    Listener* makeListener(const char* name) {
        listeners.push_back(std::make_unique<Listener>(name, &log));
        return listeners.back().get();
    }
    zEventHandler* makeHandler(Listener* owner) { return makeHandlerFor(owner, &Listener::onEvent); }
    // Handlers are registered in call order, and the expected logs assume the walk follows that
    // order.
    zEventHandler* registerListener(const char* name) {
        zEventHandler* handler = makeHandler(makeListener(name));
        dispatcher.addEventHandler(handler);
        return handler;
    }
    // Clears the log first so the result holds only this send; the event lives until the send has
    // returned.
    Log send() {
        log.clear();
        std::unique_ptr<zEvent> event = makeEvent();
        dispatcher.sendEvent(event.get());
        return log;
    }
    Log sendOther() {
        log.clear();
        std::unique_ptr<zEvent> event = makeOtherEvent();
        dispatcher.sendEvent(event.get());
        return log;
    }

    Log log;
    zEventDispatcher dispatcher;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::unique_ptr<zEventHandler>> handlers;
};

TEST_P(DispatchTest, ChangesDuringASendKeepTheWalkExact) {
    struct Case {
        const char* what;
        std::function<void(DispatchTest&, zEventHandler* a, zEventHandler* b, zEventHandler* c)> setup;
        Log expected;
    };
    // Each case starts from A, B and C registered in that order; the cursor is the handler
    // currently being called.
    const std::vector<Case> cases = {
        {"no change", [](DispatchTest&, zEventHandler*, zEventHandler*, zEventHandler*) {}, {"A", "B", "C"}},
        {"B removes itself",
         [](DispatchTest& t, zEventHandler*, zEventHandler* b, zEventHandler*) {
             // B is already logged when it removes itself, and C still runs: removing the handler
             // under the cursor does not skip the next one.
             t.listeners[1]->action = [&t, b] { t.dispatcher.removeEventHandler(b); };
         },
         {"A", "B", "C"}},
        {"A removes B",
         [](DispatchTest& t, zEventHandler*, zEventHandler* b, zEventHandler*) {
             // Removing B ahead of the cursor means this same send skips B.
             t.listeners[0]->action = [&t, b] { t.dispatcher.removeEventHandler(b); };
         },
         {"A", "C"}},
        {"C removes A",
         [](DispatchTest& t, zEventHandler* a, zEventHandler*, zEventHandler*) {
             // A has already run, so removing it behind the cursor neither repeats nor skips
             // anything in this send.
             t.listeners[2]->action = [&t, a] { t.dispatcher.removeEventHandler(a); };
         },
         {"A", "B", "C"}},
        {"A removes itself, then B",
         [](DispatchTest& t, zEventHandler* a, zEventHandler* b, zEventHandler*) {
             // Removing the running handler and then the next one: the walk moves on to C.
             t.listeners[0]->action = [&t, a, b] {
                 t.dispatcher.removeEventHandler(a);
                 t.dispatcher.removeEventHandler(b);
             };
         },
         {"A", "C"}},
        {"B registers D of another owner",
         [](DispatchTest& t, zEventHandler*, zEventHandler*, zEventHandler*) {
             // D is made during setup but added only inside B's action; a new owner goes to the
             // end and is reached in the same send.
             zEventHandler* d = t.makeHandler(t.makeListener("D"));
             t.listeners[1]->action = [&t, d] { t.dispatcher.addEventHandler(d); };
         },
         {"A", "B", "C", "D"}},
        {"A replaces C in place (ahead of the cursor)",
         [](DispatchTest& t, zEventHandler*, zEventHandler*, zEventHandler*) {
             // c2 has the same owner and class as C, so adding it replaces C at C's position; C
             // has not run yet, so this send already calls C2.
             zEventHandler* c2 = t.makeHandlerFor(t.listeners[2].get(), &Listener::onSecond);
             t.listeners[0]->action = [&t, c2] { t.dispatcher.addEventHandler(c2); };
         },
         {"A", "B", "C2"}},
        {"C replaces A in place (behind the cursor)",
         [](DispatchTest& t, zEventHandler*, zEventHandler*, zEventHandler*) {
             // a2 takes A's place behind the cursor; A has already run, so this send's log is
             // unchanged.
             zEventHandler* a2 = t.makeHandlerFor(t.listeners[0].get(), &Listener::onSecond);
             t.listeners[2]->action = [&t, a2] { t.dispatcher.addEventHandler(a2); };
         },
         {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Unregisters before the vectors are cleared, so the dispatcher holds no pointers to
        // handlers that are about to be destroyed.
        dispatcher.unregisterAll();
        listeners.clear();
        handlers.clear();
        zEventHandler* a = registerListener("A");
        zEventHandler* b = registerListener("B");
        // Named h because c already names the current Case.
        zEventHandler* h = registerListener("C");
        c.setup(*this, a, b, h);
        EXPECT_EQ(send(), c.expected);
    }
}

// Many handlers, so that changes during a send cross from the few kept
// side by side in the dispatcher to the many kept apart and back.
TEST_P(DispatchTest, ChangesDuringASendOfManyHandlersKeepTheWalkExact) {
    // Pins the inline store at six calls, so the cases with six and eight handlers cross it: the
    // first grows from six to eight during a send, and the others shrink from eight.
    static_assert(zEventSlotCalls<zEventDispatcher::kDirectSlots>::kInlineCalls == 6,
                  "the cases cross the dispatcher's store of six calls");
    const char* const names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
    struct Case {
        const char* what;
        size_t registered;
        std::function<void(DispatchTest&, const std::vector<zEventHandler*>&)> setup;
        Log expected;
        // Checks the list the first send left behind, once every action has been cleared.
        Log afterwards; // the next send, with no changes
    };
    const std::vector<Case> cases = {
        {"A registers G and H",
         6,
         [](DispatchTest& t, const std::vector<zEventHandler*>&) {
             zEventHandler* g = t.makeHandler(t.makeListener("G"));
             zEventHandler* h = t.makeHandler(t.makeListener("H"));
             // The list grows from six to eight during A's call, and G and H are both reached in
             // that same send.
             t.listeners[0]->action = [&t, g, h] {
                 t.dispatcher.addEventHandler(g);
                 t.dispatcher.addEventHandler(h);
             };
         },
         {"A", "B", "C", "D", "E", "F", "G", "H"},
         {"A", "B", "C", "D", "E", "F", "G", "H"}},
        {"E removes A, B and G",
         8,
         [](DispatchTest& t, const std::vector<zEventHandler*>& h) {
             // A and B are behind the cursor and still appear in this send; G is ahead of it and
             // is skipped. The next send starts at C.
             t.listeners[4]->action = [&t, h] {
                 t.dispatcher.removeEventHandler(h[0]);
                 t.dispatcher.removeEventHandler(h[1]);
                 t.dispatcher.removeEventHandler(h[6]);
             };
         },
         {"A", "B", "C", "D", "E", "F", "H"},
         {"C", "D", "E", "F", "H"}},
        {"B removes all but itself and D, then D registers E again",
         8,
         [](DispatchTest& t, const std::vector<zEventHandler*>& h) {
             // B leaves only itself and D; D then adds E again, which goes to the end. So this
             // send logs A, B, D, E, and the next one logs B, D, E.
             t.listeners[1]->action = [&t, h] {
                 for (size_t i : {0u, 2u, 4u, 5u, 6u, 7u})
                     t.dispatcher.removeEventHandler(h[i]);
             };
             t.listeners[3]->action = [&t, h] { t.dispatcher.addEventHandler(h[4]); };
         },
         {"A", "B", "D", "E"},
         {"B", "D", "E"}},
        {"A removes everyone, itself first, then registers E again",
         8,
         [](DispatchTest& t, const std::vector<zEventHandler*>& h) {
             // The list shrinks to nothing while A's own call runs, then holds only E, which the
             // walk still reaches.
             t.listeners[0]->action = [&t, h] {
                 for (zEventHandler* handler : h)
                     t.dispatcher.removeEventHandler(handler);
                 t.dispatcher.addEventHandler(h[4]);
             };
         },
         {"A", "E"},
         {"E"}},
        {"C replaces G in place",
         8,
         [](DispatchTest& t, const std::vector<zEventHandler*>&) {
             // G2 replaces G at index 6, ahead of the cursor and past the six inline calls, so
             // this send already calls G2.
             zEventHandler* g2 = t.makeHandlerFor(t.listeners[6].get(), &Listener::onSecond);
             t.listeners[2]->action = [&t, g2] { t.dispatcher.addEventHandler(g2); };
         },
         {"A", "B", "C", "D", "E", "F", "G2", "H"},
         {"A", "B", "C", "D", "E", "F", "G2", "H"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dispatcher.unregisterAll();
        listeners.clear();
        handlers.clear();
        std::vector<zEventHandler*> registered;
        for (size_t i = 0; i < c.registered; ++i)
            registered.push_back(registerListener(names[i]));
        c.setup(*this, registered);
        EXPECT_EQ(send(), c.expected);
        // Clearing the actions makes the second send show only the list as the first send left it.
        for (const std::unique_ptr<Listener>& listener : listeners)
            listener->action = nullptr;
        EXPECT_EQ(send(), c.afterwards);
    }
}

// Handlers of two classes registered in turn: each class keeps its own
// handlers in order through additions, replacements and removals, and a
// removal from one class's list never moves a send running on the other.
TEST_P(DispatchTest, TwoClassesKeepTheirOwnHandlers) {
    Listener* a = makeListener("A");
    Listener* b = makeListener("B");
    Listener* c = makeListener("C");
    dispatcher.addEventHandler(makeHandlerFor(a, &Listener::onEvent));
    // Same owner but another class, so this is a separate registration in the second class's list,
    // not a replacement of A's first handler.
    zEventHandler* otherA = makeHandlerFor(a, &Listener::onSecond, otherClass());
    dispatcher.addEventHandler(otherA);
    zEventHandler* handlerB = makeHandlerFor(b, &Listener::onEvent);
    dispatcher.addEventHandler(handlerB);
    dispatcher.addEventHandler(makeHandlerFor(b, &Listener::onSecond, otherClass()));
    dispatcher.addEventHandler(makeHandlerFor(c, &Listener::onEvent));
    // Each class walks only its own list: the first class logs A, B, C and the second A2, B2.
    EXPECT_EQ(send(), (Log{"A", "B", "C"}));
    EXPECT_EQ(sendOther(), (Log{"A2", "B2"}));

    // B's handler of the first class takes the second function in place; A
    // leaves the second class.
    dispatcher.addEventHandler(makeHandlerFor(b, &Listener::onSecond));
    dispatcher.removeEventHandler(otherA);
    // B2 sits at B's old index 1 between A and C; the second class now holds only B's handler.
    EXPECT_EQ(send(), (Log{"A", "B2", "C"}));
    EXPECT_EQ(sendOther(), (Log{"B2"}));

    // During a send of the first class, A takes the second class's first
    // handler out: the running walk goes on to B and C.
    a->action = [this, b] { dispatcher.removeEventHandler(dispatcher.findEventHandler(b, otherClass())); };
    EXPECT_EQ(send(), (Log{"A", "B2", "C"}));
    // A's action, still installed, took out B's second-class handler during the previous send, and
    // A had left earlier, so the second class reaches no one.
    EXPECT_TRUE(sendOther().empty());
}

// A handler kind of its own (not a member-function binding) is reached
// through its handleEvent.
TEST_P(DispatchTest, AHandlerKindOfItsOwnIsReachedThroughHandleEvent) {
    struct Counting : zEventHandler {
        Counting(zClass* record, zObject* owner) : zEventHandler(record, owner) {}
        // Overrides handleEvent directly, so no Listener function runs and owner K never appears
        // in the log.
        void handleEvent(zEvent*) override { ++count; }
        int count = 0;
    };
    registerListener("A");
    Listener* owner = makeListener("K");
    Counting counting(eventClass(), owner);
    dispatcher.addEventHandler(&counting);
    registerListener("B");
    EXPECT_EQ(send(), (Log{"A", "B"}));
    EXPECT_EQ(counting.count, 1);
    // Removed before counting goes out of scope at the end of the test; the next send no longer
    // reaches it, so count stays 1.
    dispatcher.removeEventHandler(&counting);
    EXPECT_EQ(send(), (Log{"A", "B"}));
    EXPECT_EQ(counting.count, 1);
}

TEST_P(DispatchTest, NestedSendsCompleteInnerFirstAndShareRemovals) {
    zEventHandler* a = registerListener("A");
    registerListener("B");
    registerListener("C");
    int depth = 0;
    // A sends again from inside; during the inner send B removes A, which
    // moves both the inner and the outer cursor.
    listeners[0]->action = [this, &depth] {
        // Only A's outer call sends again; A's call inside the inner send returns at once.
        if (depth++ > 0)
            return;
        std::unique_ptr<zEvent> inner = makeEvent();
        dispatcher.sendEvent(inner.get());
    };
    listeners[1]->action = [this, a] { dispatcher.removeEventHandler(a); };
    // Outer A logs "A" and starts the inner send. Inner A logs "A", inner B removes A, inner C
    // logs "C". The outer walk then resumes at B and C.
    EXPECT_EQ(send(), (Log{"A", "A", "B", "C", "B", "C"}));
    EXPECT_EQ(a->getDispatcher(), nullptr);
}

TEST_P(DispatchTest, SameOwnerReplacesInPlace) {
    registerListener("A");
    zEventHandler* first = registerListener("B");
    registerListener("C");
    // Same owner and class as first, so adding it replaces first at index 1 and first loses its
    // link to the dispatcher.
    zEventHandler* second = makeHandler(listeners[1].get());
    dispatcher.addEventHandler(second);
    EXPECT_EQ(first->getDispatcher(), nullptr);
    EXPECT_EQ(second->getDispatcher(), &dispatcher);
    const zEventHandlerList* list = dispatcher.getHandlers(eventClass());
    ASSERT_NE(list, nullptr);
    // The list size stays three: a replacement does not append.
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[1], second);
    EXPECT_EQ(dispatcher.findEventHandler(listeners[1].get(), eventClass()), second);
    EXPECT_EQ(send(), (Log{"A", "B", "C"}));
}

TEST_P(DispatchTest, DeliveryIsByExactClass) {
    Listener* owner = makeListener("L");
    EventHandler onPlain(owner, &Listener::onEvent);
    zEventHandlerT<Listener, zEventUpdate> onUpdate(owner, &Listener::onUpdate);
    dispatcher.addEventHandler(&onPlain);
    dispatcher.addEventHandler(&onUpdate);

    zEventUpdate update;
    update.timeStep = 0.5f;
    // zEventUpdate derives from zEvent, yet only onUpdate runs, because delivery picks the list of
    // the event's exact class.
    dispatcher.sendEvent(&update);
    EXPECT_EQ(log, (Log{"L:0.500000"}));

    log.clear();
    zEvent plain;
    dispatcher.sendEvent(&plain);
    EXPECT_EQ(log, (Log{"L"}));

    log.clear();
    zEventInputUpdate input;
    // zEventInputUpdate derives from zEventUpdate but reaches neither handler, and no handler
    // exists for zEventWorldInitialise.
    dispatcher.sendEvent(&input);
    zEventWorldInitialise unheard;
    dispatcher.sendEvent(&unheard);
    EXPECT_TRUE(log.empty());
    // Unlinks the handlers before these stack objects are destroyed.
    dispatcher.unregisterAll();
}

TEST_P(DispatchTest, GenericHandlerTakesItsClassAtRunTime) {
    Listener* owner = makeListener("G");
    // The class is given at run time, so onEvent, which takes a zEvent*, is filed under
    // zEventUpdate.
    zEventHandlerGeneric<Listener> generic(owner, zEventUpdate::getStaticClass(), &Listener::onEvent);
    dispatcher.addEventHandler(&generic);
    zEventUpdate update;
    dispatcher.sendEvent(&update);
    // sendEventDirect reaches the same handler as sendEvent, so G is logged twice.
    dispatcher.sendEventDirect(&update);
    EXPECT_EQ(log, (Log{"G", "G"}));
    dispatcher.unregisterAll();
}

TEST_P(DispatchTest, SendToOwnerReachesOnlyThatOwner) {
    registerListener("A");
    registerListener("B");
    std::unique_ptr<zEvent> event = makeEvent();
    // A is registered for the same class, but only handlers owned by B are called.
    dispatcher.sendEventToOwner(listeners[1].get(), event.get());
    EXPECT_EQ(log, (Log{"B"}));
}

TEST_P(DispatchTest, UnregisterAllUnlinksEveryHandler) {
    zEventHandler* a = registerListener("A");
    zEventHandler* b = registerListener("B");
    dispatcher.unregisterAll();
    EXPECT_EQ(a->getDispatcher(), nullptr);
    EXPECT_EQ(b->getDispatcher(), nullptr);
    EXPECT_TRUE(send().empty());
    // A handler still registered elsewhere keeps that link.
    zEventDispatcher other;
    dispatcher.addEventHandler(a);
    // Now registered in both dispatchers; clearing the first must leave the link to the second in
    // place.
    other.addEventHandler(a);
    dispatcher.unregisterAll();
    EXPECT_EQ(a->getDispatcher(), &other);
    // Unlinks a before other goes out of scope.
    other.unregisterAll();
}

TEST_P(DispatchTest, UnregisterAllDuringASendEndsIt) {
    registerListener("A");
    registerListener("B");
    listeners[0]->action = [this] { dispatcher.unregisterAll(); };
    // Clearing everything inside A's call ends the walk, so B is not reached.
    EXPECT_EQ(send(), (Log{"A"}));
    EXPECT_TRUE(send().empty());
}

TEST_P(DispatchTest, RemovingAnUnregisteredHandlerChangesNothing) {
    registerListener("A");
    zEventHandler* stranger = makeHandler(makeListener("S"));
    dispatcher.removeEventHandler(stranger);
    zEventHandlerT<Listener, zEventInputUpdate> otherClass(listeners[0].get(), &Listener::onInput);
    // A handler of a class that has no list here is ignored just like a stranger, and A stays
    // registered.
    dispatcher.removeEventHandler(&otherClass);
    EXPECT_EQ(send(), (Log{"A"}));
}

// A send before anything is registered, unregisterAll (which frees the
// lists) and registering again: every send still finds the current list.
TEST_P(DispatchTest, SendsFindTheCurrentHandlersAcrossUnregisterAll) {
    // A send before any list exists for the class logs nothing.
    EXPECT_TRUE(send().empty());
    registerListener("A");
    EXPECT_EQ(send(), (Log{"A"}));
    dispatcher.unregisterAll();
    EXPECT_TRUE(send().empty());
    registerListener("B");
    registerListener("C");
    EXPECT_EQ(send(), (Log{"B", "C"}));
}

INSTANTIATE_TEST_SUITE_P(Lookups, DispatchTest, ::testing::Values(Lookup::Search, Lookup::DirectSlot),
                         [](const ::testing::TestParamInfo<Lookup>& info) {
                             // Gives each instance a readable suffix instead of the parameter's
                             // index.
                             return std::string(info.param == Lookup::Search ? "Search" : "DirectSlot");
                         });

TEST(EventDirectSlots, ThePerUpdateEventsHaveSlotsAndOthersNone) {
    // A slot of -1 means no direct slot; zero or more means one exists.
    EXPECT_GE(zEventUpdate::getStaticClass()->getDispatchSlot(), 0);
    EXPECT_GE(zEventTransformChanged::getStaticClass()->getDispatchSlot(), 0);
    EXPECT_GE(zEventSyncTransformFromPhysics::getStaticClass()->getDispatchSlot(), 0);
    EXPECT_EQ(zEvent::getStaticClass()->getDispatchSlot(), -1);
    EXPECT_EQ(zEventWorldInitialise::getStaticClass()->getDispatchSlot(), -1);
}

TEST(EventCloneTest, OnlyOverridingClassesKeepClassAndFields) {
    zEventUpdate update;
    update.setName(u"tick");
    update.timeStep = 0.25f;
    // zEventUpdate does not override clone, so the copy has the zEvent record but keeps the name
    // "tick".
    std::unique_ptr<zObject> plain(update.clone());
    EXPECT_EQ(plain->getClass(), zEvent::getStaticClass());
    EXPECT_EQ(plain->getName(), zString("tick"));
    EXPECT_EQ(plain->getRefCount(), 0);

    zEventInputUpdate input;
    input.timeStep = 0.5f;
    input.stepsPerSecond = 2.0f;
    // The source's reference count is raised, but the copy still starts at zero, so the count is
    // not copied.
    input.addRef();
    std::unique_ptr<zObject> copy(input.clone());
    ASSERT_EQ(copy->getClass(), zEventInputUpdate::getStaticClass());
    EXPECT_EQ(static_cast<zEventInputUpdate*>(copy.get())->timeStep, 0.5f);
    EXPECT_EQ(static_cast<zEventInputUpdate*>(copy.get())->stepsPerSecond, 2.0f);
    EXPECT_EQ(copy->getRefCount(), 0);

    zEventChildAdded added;
    added.child = reinterpret_cast<zWorld2Obj*>(uintptr_t{0x1000}); // only the pointer is copied
    std::unique_ptr<zObject> addedCopy(added.clone());
    ASSERT_EQ(addedCopy->getClass(), zEventChildAdded::getStaticClass());
    EXPECT_EQ(static_cast<zEventChildAdded*>(addedCopy.get())->child, added.child);

    zEventChildRemoved removed;
    std::unique_ptr<zObject> removedCopy(removed.clone());
    // zEventChildRemoved does not override clone, so its copy falls back to the zEvent record.
    EXPECT_EQ(removedCopy->getClass(), zEvent::getStaticClass());
}

} // namespace
