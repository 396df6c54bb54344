/*
 * Tests the posted-event queue. postEvent queues a clone of the caller's event, and
 * flushPostedEvents delivers the queued copies to their targets in posting order, then releases
 * them. Events posted while a flush runs are delivered by that same flush. Target registers typed
 * handlers through zEventHandlerT and logs each delivery. g_eventsAlive counts live CountedEvent
 * instances, so the fixture can check that every queued copy was freed.
 */
#include "core/zEventHandlerObject.h"
#include "core/zEventHandlerT.h"
#include "core/zEventPostQueue.h"
#include "core/zEventUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace posttest {

// Both CountedEvent constructors raise this and its destructor lowers it, so it equals the number
// of live instances, queued copies included.
int g_eventsAlive = 0;

// An event that keeps its class and field when posted, and counts its copies.
class CountedEvent : public zEvent {
    Z_DECLARE_CLASS(CountedEvent)
public:
    explicit CountedEvent(int value = 0) : value(value) { ++g_eventsAlive; }
    CountedEvent(const CountedEvent& other) : zEvent(other), value(other.value) { ++g_eventsAlive; }
    ~CountedEvent() override { --g_eventsAlive; }
    // This override is what lets a queued copy keep its class and value; PlainCopyEvent, which
    // lacks it, arrives as a plain zEvent.
    zObject* clone() const override { return new CountedEvent(*this); }
    int value;
};

// An event that does not override clone.
class PlainCopyEvent : public zEvent {
    Z_DECLARE_CLASS(PlainCopyEvent)
public:
    int value = 0;
};

} // namespace posttest

using namespace posttest;

Z_DEFINE_CLASS(CountedEvent, zEvent)
Z_DEFINE_CLASS(PlainCopyEvent, zEvent)

namespace {

using Log = std::vector<std::string>;

struct Target : zEventHandlerObject {
    Target(const char* name, Log* log) : name(name), log(log) {
        // There is one handler each for CountedEvent, zEvent and PlainCopyEvent, so the log shows
        // which class a delivered copy had.
        registerEventHandler(addEventHandler(new zEventHandlerT<Target, CountedEvent>(this, &Target::onCounted)));
        registerEventHandler(addEventHandler(new zEventHandlerT<Target, zEvent>(this, &Target::onPlain)));
        registerEventHandler(addEventHandler(new zEventHandlerT<Target, PlainCopyEvent>(this, &Target::onPlainCopy)));
    }
    void onCounted(CountedEvent* event) {
        log->push_back(name + ":" + std::to_string(event->value));
        // The action runs inside delivery, so tests can post new events or delete targets partway
        // through a flush.
        if (action)
            action(event);
    }
    void onPlain(zEvent* event) { log->push_back(name + ":plain:" + toNarrow(event->getName())); }
    void onPlainCopy(PlainCopyEvent*) { log->push_back(name + ":copy"); }
    std::string name;
    Log* log;
    std::function<void(CountedEvent*)> action;
};

class PostedEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp flushes first because a flush frees queued copies and lowers the counter; zeroing
        // afterwards starts each test at exactly 0.
        flushPostedEvents();
        g_eventsAlive = 0;
    }
    void TearDown() override {
        EXPECT_EQ(getPostedEventCount(), 0u);
        EXPECT_EQ(g_eventsAlive, 0);
    }
    Log log;
};

TEST_F(PostedEventTest, PostingCopiesAndLeavesTheCallersEvent) {
    Target target("t", &log);
    {
        CountedEvent event(7);
        // Each post clones the event: after two posts, two queued copies plus the stack event make
        // 3 alive. The caller's refcount stays 0, and the copies outlive the stack event.
        target.postEvent(&event);
        target.postEvent(&event);
        EXPECT_EQ(getPostedEventCount(), 2u);
        EXPECT_EQ(event.getRefCount(), 0);
        EXPECT_EQ(g_eventsAlive, 3);
    }
    // Posting alone delivers nothing; only the flush does.
    EXPECT_TRUE(log.empty());
    flushPostedEvents();
    EXPECT_EQ(log, (Log{"t:7", "t:7"}));
}

TEST_F(PostedEventTest, FlushDeliversInPostingOrderAndReleasesCopies) {
    Target first("a", &log), second("b", &log);
    CountedEvent one(1), two(2);
    second.postEvent(&one);
    first.postEvent(&two);
    EXPECT_EQ(g_eventsAlive, 4);
    flushPostedEvents();
    EXPECT_EQ(log, (Log{"b:1", "a:2"}));
    // The count drops from 4 to 2 because the flush released both queued copies.
    EXPECT_EQ(g_eventsAlive, 2); // only the stack events remain
}

TEST_F(PostedEventTest, ClassWithoutCloneArrivesAsPlainEvent) {
    Target target("t", &log);
    PlainCopyEvent event;
    // The name survives the plain copy and shows up in onPlain's log line.
    event.setName(u"named");
    target.postEvent(&event);
    flushPostedEvents();
    EXPECT_EQ(log, (Log{"t:plain:named"}));

    log.clear();
    // The copy stays a zEventInputUpdate, and the handler registered for zEvent does not receive
    // it either.
    zEventInputUpdate input; // overrides clone: stays what it is
    input.timeStep = 0.5f;
    target.postEvent(&input);
    flushPostedEvents();
    EXPECT_TRUE(log.empty()); // the target has no handler for it
}

TEST_F(PostedEventTest, EventsPostedDuringAFlushFollowInTheSameFlush) {
    Target first("a", &log), second("b", &log);
    // Values 1 and 2 are both below 3, so each delivery to a posts 11 or 12 to b. Those land
    // behind the queue and are delivered in the same flush, which gives a:1, a:2, b:11, b:12.
    first.action = [&](CountedEvent* event) {
        if (event->value < 3) {
            CountedEvent next(event->value + 10);
            second.postEvent(&next);
        }
    };
    CountedEvent one(1), two(2);
    first.postEvent(&one);
    first.postEvent(&two);
    flushPostedEvents();
    EXPECT_EQ(log, (Log{"a:1", "a:2", "b:11", "b:12"}));
}

TEST_F(PostedEventTest, EventsForADestroyedTargetAreDropped) {
    Target* doomed = new Target("doomed", &log);
    Target* killer = new Target("killer", &log);
    Target survivor("s", &log);
    CountedEvent event(1);
    Target* dying = new Target("dying", &log);
    dying->postEvent(&event);
    // The event for a target deleted before the flush is dropped. TearDown's zero count shows its
    // copy is still freed.
    delete dying; // before the flush
    // Destroyed during the flush, by a handler that runs before its event.
    killer->action = [&](CountedEvent*) { delete doomed; doomed = nullptr; };
    killer->postEvent(&event);
    doomed->postEvent(&event);
    survivor.postEvent(&event);
    flushPostedEvents();
    EXPECT_EQ(log, (Log{"killer:1", "s:1"}));
    EXPECT_EQ(doomed, nullptr);
    delete killer;
}

TEST_F(PostedEventTest, EmptyFlushDoesNothing) {
    EXPECT_EQ(getPostedEventCount(), 0u);
    flushPostedEvents();
    EXPECT_TRUE(log.empty());
}

} // namespace
