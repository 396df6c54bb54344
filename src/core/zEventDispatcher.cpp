#include "core/zEventDispatcher.h"

#include "core/zEvent.h"
#include "core/zEventHandler.h"

#include <algorithm>

Z_DEFINE_CLASS(zEventDispatcher, zObject)

void zEventDispatcher::addEventHandler(zEventHandler* handler) {
    zEventHandlerList& list = m_handlers[handler->getEventClass()];
    auto same = std::find_if(list.begin(), list.end(),
                             [handler](zEventHandler* h) { return h->getOwner() == handler->getOwner(); });
    if (same == list.end()) {
        list.push_back(handler);
    } else if (*same != handler) {
        zEventHandler* replaced = *same;
        *same = handler;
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
    for (Cursor* cursor : m_cursors)
        if (cursor->list == &list && cursor->index >= position)
            --cursor->index;
    list.erase(it);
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
    // Running sends walk these lists: empty them rather than free them.
    if (m_cursors.empty()) {
        m_handlers.clear();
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

void zEventDispatcher::sendEventToOwner(const zObject* owner, zEvent* event) {
    deliver(event, owner, false);
}

void zEventDispatcher::deliver(zEvent* event, const zObject* onlyOwner, bool direct) {
    auto entry = m_handlers.find(event->getClass());
    if (entry == m_handlers.end())
        return;
    const zEventHandlerList& list = entry->second;
    Cursor cursor{0, &list};
    m_cursors.push_back(&cursor);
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
    m_cursors.pop_back();
}
