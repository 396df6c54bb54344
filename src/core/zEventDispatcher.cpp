/*
 * Routes events to handlers kept per event class, with at most one handler per owner in each
 * class's list. An event class with a direct slot also gets m_direct, a cached pointer to its
 * list, and a row of zEventCall copies in m_slotCalls matching the list one for one. Full sends of
 * those events call the owners' functions without reading the handler objects. Each running send
 * puts a Cursor on a chain headed by m_innermostCursor. Removals shift the cursors of the list or
 * slot they touch, so nested sends keep their place while handlers come and go.
 */
#include "core/zEventDispatcher.h"

#include "core/zEvent.h"
#include "core/zEventHandler.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"

#include <algorithm>
#include <cassert>

Z_DEFINE_CLASS(zEventDispatcher, zObject)

namespace {

// What findList returns, and caches, for a class with no handlers, so a miss needs no entry in
// m_handlers.
const zEventHandlerList s_noHandlers;
int32_t s_directSlotsTaken = 0;

// The events of core that reach most world objects every update.
[[maybe_unused]] const bool s_coreDirectSlots = zEventDispatcher::reserveDirectSlot(zEventUpdate::getStaticClass()) &&
                               zEventDispatcher::reserveDirectSlot(zEventTransformChanged::getStaticClass()) &&
                               zEventDispatcher::reserveDirectSlot(zEventSyncTransformFromPhysics::getStaticClass());

} // namespace

// A class keeps its slot once given one; false means all kDirectSlots are taken, and slots are
// never given back.
bool zEventDispatcher::reserveDirectSlot(zClass* eventClass) {
    if (eventClass->getDispatchSlot() >= 0)
        return true;
    if (s_directSlotsTaken == kDirectSlots)
        return false;
    eventClass->setDispatchSlot(s_directSlotsTaken++);
    return true;
}

const zEventHandlerList& zEventDispatcher::findList(const zClass* eventClass) {
    const int32_t slot = eventClass->getDispatchSlot();
    if (slot >= 0 && m_direct[slot])
        return *m_direct[slot];
    auto entry = m_handlers.find(eventClass);
    const zEventHandlerList& list = entry == m_handlers.end() ? s_noHandlers : entry->second;
    // Cached even when it is the empty list, so later sends of the class skip the lookup until
    // addEventHandler points the slot at a real list.
    if (slot >= 0)
        m_direct[slot] = &list;
    return list;
}

void zEventDispatcher::forgetDirectSlots() {
    std::fill(std::begin(m_direct), std::end(m_direct), nullptr);
}

void zEventDispatcher::addEventHandler(zEventHandler* handler) {
    // Creates the class's list on first use, and the slot is pointed at it at once, replacing any
    // cached pointer to the empty list.
    zEventHandlerList& list = m_handlers[handler->getEventClass()];
    const int32_t slot = handler->getEventClass()->getDispatchSlot();
    if (slot >= 0)
        m_direct[slot] = &list;
    // One handler per owner: a second handler of the same owner for this class takes the first
    // one's place in the list instead of being appended.
    auto same = std::find_if(list.begin(), list.end(),
                             [handler](zEventHandler* h) { return h->getOwner() == handler->getOwner(); });
    if (same == list.end()) {
        list.push_back(handler);
        if (slot >= 0) {
            // The call goes in at the index just given to the handler, keeping calls and list
            // aligned.
            m_slotCalls.insert(slot, list.size() - 1, handler->makeCall());
            notifySlotWatch(slot, -1);
        }
    } else if (*same != handler) {
        zEventHandler* replaced = *same;
        *same = handler;
        if (slot >= 0) {
            m_slotCalls.set(slot, (size_t)(same - list.begin()), handler->makeCall());
            notifySlotWatch(slot, -1);
        }
        // The replaced handler is only unlinked, not deleted, and a link it holds to another
        // dispatcher is kept.
        if (replaced->getDispatcher() == this)
            replaced->setDispatcher(nullptr);
    }
    handler->setDispatcher(this);
}

void zEventDispatcher::addEventHandlers(const zEventHandlerList& handlers) {
    for (zEventHandler* handler : handlers)
        addEventHandler(handler);
}

void zEventDispatcher::addHandlerTable(const zEventHandlerTable& table) {
    for (auto& entry : table)
        addEventHandlers(entry.second);
}

void zEventDispatcher::removeEventHandler(zEventHandler* handler) {
    auto entry = m_handlers.find(handler->getEventClass());
    if (entry == m_handlers.end())
        return;
    zEventHandlerList& list = entry->second;
    auto it = std::find(list.begin(), list.end(), handler);
    if (it == list.end())
        return;
    ptrdiff_t position = it - list.begin();
    const int32_t slot = handler->getEventClass()->getDispatchSlot();
    // Each running send over this list or slot whose cursor is at or past the removed position
    // steps back one, so its next increment lands on the handler that moved into the gap. With a
    // cursor at 2 calling the handler at 2, removing position 2 leaves it at 1 and the walk goes
    // on at the new 2; removing position 3 leaves it alone.
    for (Cursor* cursor = m_innermostCursor; cursor; cursor = cursor->outer)
        if ((cursor->list == &list || (slot >= 0 && cursor->slot == slot)) && cursor->index >= position)
            --cursor->index;
    list.erase(it);
    if (slot >= 0) {
        m_slotCalls.erase(slot, (size_t)position);
        notifySlotWatch(slot, position);
    }
    // A handler registered again elsewhere keeps its link to that dispatcher.
    if (handler->getDispatcher() == this)
        handler->setDispatcher(nullptr);
}

void zEventDispatcher::removeEventHandlers(const zEventHandlerList& handlers) {
    for (zEventHandler* handler : handlers)
        removeEventHandler(handler);
}

void zEventDispatcher::removeHandlerTable(const zEventHandlerTable& table) {
    for (auto& entry : table)
        removeEventHandlers(entry.second);
}

const zEventHandlerList* zEventDispatcher::getHandlers(const zClass* eventClass) const {
    auto entry = m_handlers.find(eventClass);
    return entry == m_handlers.end() ? nullptr : &entry->second;
}

zEventHandler* zEventDispatcher::findEventHandler(const zObject* owner, const zClass* eventClass) const {
    const zEventHandlerList* list = getHandlers(eventClass);
    if (!list)
        return nullptr;
    for (zEventHandler* handler : *list)
        if (handler->getOwner() == owner)
            return handler;
    return nullptr;
}

void zEventDispatcher::unregisterAll() {
    for (auto& entry : m_handlers)
        for (zEventHandler* handler : entry.second)
            if (handler->getDispatcher() == this)
                handler->setDispatcher(nullptr);
    m_slotCalls.clear();
    for (int32_t slot = 0; slot < kDirectSlots; ++slot)
        notifySlotWatch(slot, -1);
    // Running sends walk these lists: empty them rather than free them.
    if (!m_innermostCursor) {
        // With no send running, the lists and cached slot pointers go; otherwise the lists are
        // emptied in place, so each running loop sees size zero and ends.
        m_handlers.clear();
        forgetDirectSlots();
    } else {
        for (auto& entry : m_handlers)
            entry.second.clear();
    }
}

void zEventDispatcher::sendEvent(zEvent* event) {
    deliver(event, nullptr, false);
}

void zEventDispatcher::sendEventDirect(zEvent* event) {
    deliver(event, nullptr, true);
}

void zEventDispatcher::sendEventFrom(zEvent* event, size_t index) {
    const int32_t slot = event->getClass()->getDispatchSlot();
    // Only slot events have an order of calls to start within; when assert is compiled out, other
    // events are not sent.
    assert(slot >= 0);
    if (slot >= 0)
        deliverBySlot(event, slot, index);
}

void zEventDispatcher::sendEventToOwner(const zObject* owner, zEvent* event) {
    deliver(event, owner, false);
}

void zEventDispatcher::deliver(zEvent* event, const zObject* onlyOwner, bool direct) {
    const int32_t slot = event->getClass()->getDispatchSlot();
    // Only full sends of slot events use the calls; sends to one owner and direct sends walk the
    // handler list, since they need each handler.
    if (slot >= 0 && !onlyOwner && !direct) {
        deliverBySlot(event, slot, 0);
        return;
    }
    const zEventHandlerList& list = findList(event->getClass());
    if (list.empty())
        return;
    // Put on the chain so that removals during the calls adjust this walk, and taken off when the
    // walk ends.
    Cursor cursor{0, &list, -1, m_innermostCursor};
    m_innermostCursor = &cursor;
    // The size is read again before every call: handlers appended during the
    // send are reached, removals move the cursor back.
    while (cursor.index < (ptrdiff_t)list.size()) {
        zEventHandler* handler = list[cursor.index];
        if (!onlyOwner || handler->getOwner() == onlyOwner) {
            if (direct)
                handler->handleEventDirect(event);
            else
                handler->handleEvent(event);
        }
        ++cursor.index;
    }
    m_innermostCursor = cursor.outer;
}

// The walk of deliver over the calls, which match the list one for one: the
// cursor names the slot, and removals from the slot's list move it back as
// they move a cursor on the list.
void zEventDispatcher::deliverBySlot(zEvent* event, int32_t slot, size_t first) {
    // A start at or past the end sends nothing: with three calls, a start of 3 returns at once.
    if (m_slotCalls.size(slot) <= first)
        return;
    Cursor cursor{(ptrdiff_t)first, nullptr, slot, m_innermostCursor};
    m_innermostCursor = &cursor;
    while (cursor.index < (ptrdiff_t)m_slotCalls.size(slot)) {
        // Calls and cached list must stay the same length for the cursor to mean the same position
        // in both.
        assert(m_direct[slot] && m_slotCalls.size(slot) == m_direct[slot]->size());
        // A copy: the handler may change the calls.
        const zEventCall call = m_slotCalls.at(slot, (size_t)cursor.index);
        call(event);
        ++cursor.index;
    }
    m_innermostCursor = cursor.outer;
}
