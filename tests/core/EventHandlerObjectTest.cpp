/*
 * Tests zEventHandlerObject, which owns handlers in a table keyed by event class and registers
 * them on its own dispatcher. Receiver shows the constructor idiom: addEventHandler takes a
 * handler into the table and returns it, and registerEventHandler links it to the dispatcher. The
 * tests keep ownership and registration apart: destroying one object unlinks handlers it holds for
 * or from the other, deleteEventHandlers drops one owner's handlers, and unregister and remove
 * each undo just one half. The last test has a handler delete itself during a send.
 */
#include "core/zEventHandlerObject.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Registers two handlers on itself in its constructor, by the usual idiom.
struct Receiver : zEventHandlerObject {
    explicit Receiver(Log* log) : log(log) {
        // addEventHandler returns its argument, so the two calls nest; the zEvent handler is
        // registered first.
        registerEventHandler(addEventHandler(new zEventHandlerT<Receiver, zEvent>(this, &Receiver::onEvent)));
        registerEventHandler(addEventHandler(new zEventHandlerT<Receiver, zEventUpdate>(this, &Receiver::onUpdate)));
    }
    void onEvent(zEvent*) { log->push_back("event"); }
    void onUpdate(zEventUpdate*) { log->push_back("update"); }
    Log* log;
};

// A plain owner for handlers kept in someone else's table.
struct Owner : zObject {
    explicit Owner(const char* name, Log* log) : name(name), log(log) {}
    void onEvent(zEvent*) { log->push_back(name); }
    std::string name;
    Log* log;
};

using OwnerHandler = zEventHandlerT<Owner, zEvent>;

TEST(EventHandlerObjectTest, IdiomRegistersOwnedHandlers) {
    Log log;
    Receiver receiver(&log);
    zEvent event;
    zEventUpdate update;
    receiver.sendEvent(&update);
    receiver.sendEvent(&event);
    // Each event reaches only the handler of its own class, logged in send order.
    EXPECT_EQ(log, (Log{"update", "event"}));
    // One table entry per class: zEvent and zEventUpdate.
    EXPECT_EQ(receiver.getHandlerTable().size(), 2u);
    zEventHandler* found = receiver.findEventHandler(&receiver, zEventUpdate::getStaticClass());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getDispatcher(), &receiver.getDispatcher());
}

TEST(EventHandlerObjectTest, DestructionUnlinksHandlersBothWays) {
    Log log;
    Receiver* host = new Receiver(&log);
    Receiver* guest = new Receiver(&log);
    // The guest owns a handler registered on the host.
    Owner owner("guest's", &log);
    // The guest's table owns this handler, but it is registered on the host's dispatcher.
    zEventHandler* lent = guest->addEventHandler(new OwnerHandler(&owner, &Owner::onEvent));
    host->registerEventHandler(lent);
    zEvent event;
    host->sendEvent(&event);
    // The host's own handler, registered in its constructor, runs before the lent one.
    EXPECT_EQ(log, (Log{"event", "guest's"}));

    delete guest; // its handler leaves the host's dispatcher
    EXPECT_EQ(host->findEventHandler(&owner, zEvent::getStaticClass()), nullptr);
    log.clear();
    host->sendEvent(&event);
    EXPECT_EQ(log, (Log{"event"}));

    // The other way round: the host dies first and the guest's handler is
    // only unlinked, then deleted with its owner.
    Receiver* guest2 = new Receiver(&log);
    zEventHandler* lent2 = guest2->addEventHandler(new OwnerHandler(&owner, &Owner::onEvent));
    host->registerEventHandler(lent2);
    // The host dies first: lent2 is only unlinked, and guest2 still owns it and deletes it.
    delete host;
    EXPECT_EQ(lent2->getDispatcher(), nullptr);
    delete guest2;
}

TEST(EventHandlerObjectTest, DeleteHandlersOfOneOwnerKeepsTheOthersInOrder) {
    Log log;
    Receiver object(&log);
    Owner first("first", &log), twice("twice", &log), last("last", &log);
    zEventHandler* a = object.addEventHandler(new OwnerHandler(&first, &Owner::onEvent));
    zEventHandler* b1 = object.addEventHandler(new OwnerHandler(&twice, &Owner::onEvent));
    zEventHandler* b2 = object.addEventHandler(new OwnerHandler(&twice, &Owner::onEvent));
    zEventHandler* c = object.addEventHandler(new OwnerHandler(&last, &Owner::onEvent));
    for (zEventHandler* h : {a, b1, b2, c})
        object.registerEventHandler(h); // b2 replaces b1 in the dispatcher
    // The table keeps both b1 and b2, and the lookup returns the first match, b1.
    EXPECT_EQ(findHandlerInTable(object.getHandlerTable(), &twice, zEvent::getStaticClass()), b1);

    // Drops both b1 and b2 from the table, and the registered b2 from the dispatcher.
    object.deleteEventHandlers(&twice, zEvent::getStaticClass());

    const zEventHandlerList& owned = object.getHandlerTable().at(zEvent::getStaticClass());
    // Three entries: the receiver's own zEvent handler at index 0, then a and c.
    ASSERT_EQ(owned.size(), 3u);
    EXPECT_EQ(owned[1], a);
    EXPECT_EQ(owned[2], c);
    EXPECT_EQ(findHandlerInTable(object.getHandlerTable(), &twice, zEvent::getStaticClass()), nullptr);
    EXPECT_EQ(object.findEventHandler(&twice, zEvent::getStaticClass()), nullptr);
    zEvent event;
    object.sendEvent(&event);
    // "event" is the receiver's own handler; twice is no longer called.
    EXPECT_EQ(log, (Log{"event", "first", "last"}));
}

TEST(EventHandlerObjectTest, UnregisterAndRemoveKeepTheHandlerAlive) {
    Log log;
    Owner owner("o", &log);
    zEventHandler* handler = nullptr;
    {
        Receiver object(&log);
        handler = object.registerEventHandler(object.addEventHandler(new OwnerHandler(&owner, &Owner::onEvent)));
        // Unregistering only unlinks it: the table still owns it, and the send reaches only the
        // receiver's own handler.
        object.unregisterEventHandler(handler);
        EXPECT_EQ(handler->getDispatcher(), nullptr);
        zEvent event;
        object.sendEvent(&event);
        EXPECT_EQ(log, (Log{"event"}));
        object.registerEventHandler(handler);
        object.removeEventHandler(handler); // we take it over; it stays registered
        EXPECT_EQ(handler->getDispatcher(), &object.getDispatcher());
    }
    // The object's death only unlinked it.
    EXPECT_EQ(handler->getDispatcher(), nullptr);
    // After removeEventHandler the object no longer owned it, so the test must free it.
    delete handler;
}

} // namespace

namespace {

// A one-shot listener: its handler deletes itself from inside the send.
struct OneShot : zEventHandlerObject {
    explicit OneShot(Log* log) : log(log) {
        registerEventHandler(addEventHandler(new zEventHandlerT<OneShot, zEvent>(this, &OneShot::onFirst)));
        // This handler sits in the object's table but is bound to the member after, not to the
        // object itself.
        registerEventHandler(addEventHandler(new zEventHandlerT<Owner, zEvent>(&after, &Owner::onEvent)));
    }
    void onFirst(zEvent*) {
        log->push_back("once");
        // Deletes the running handler from inside its own call; the after handler still runs in
        // this same send.
        deleteEventHandlers(this, zEvent::getStaticClass());
    }
    Log* log;
    // Declared after log, so log is already set when this initializer reads it.
    Owner after{"after", log};
};

TEST(EventHandlerObjectTest, HandlerMayDeleteItselfDuringASend) {
    Log log;
    OneShot object(&log);
    zEvent event;
    object.sendEvent(&event);
    object.sendEvent(&event);
    // The second send reaches only after, since the one-shot handler is gone.
    EXPECT_EQ(log, (Log{"once", "after", "after"}));
}

} // namespace
