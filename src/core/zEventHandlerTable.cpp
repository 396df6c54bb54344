/*
 * Keeps an ownership table of handlers, one list per event class in insertion order. Adding and
 * taking out change only the table. The two delete paths first take handlers out of the table,
 * then unregister each from the dispatcher it is linked to and delete it, so the table lists no
 * deleted handler.
 */
#include "core/zEventHandlerTable.h"

#include "core/zEventDispatcher.h"
#include "core/zEventHandler.h"

#include <algorithm>

// Unregistering before the delete keeps the dispatcher from holding a pointer to the freed
// handler.
static void unregisterAndDelete(zEventHandler* handler) {
    if (zEventDispatcher* dispatcher = handler->getDispatcher())
        dispatcher->removeEventHandler(handler);
    delete handler;
}

zEventHandler* addHandlerToTable(zEventHandlerTable& table, zEventHandler* handler) {
    // operator[] creates the class's list on first use; nothing checks for duplicates, so a
    // handler added twice is listed twice.
    table[handler->getEventClass()].push_back(handler);
    return handler;
}

bool removeHandlerFromTable(zEventHandlerTable& table, zEventHandler* handler) {
    auto entry = table.find(handler->getEventClass());
    if (entry == table.end())
        return false;
    zEventHandlerList& list = entry->second;
    auto it = std::find(list.begin(), list.end(), handler);
    if (it == list.end())
        return false;
    // Erases only the first occurrence.
    list.erase(it);
    return true;
}

void deleteHandlersOfOwner(zEventHandlerTable& table, const zObject* owner, const zClass* eventClass) {
    auto entry = table.find(eventClass);
    if (entry == table.end())
        return;
    // Take the owner's handlers out first, so the table is consistent while
    // handlers are deleted.
    zEventHandlerList& list = entry->second;
    zEventHandlerList doomed;
    // stable_partition moves the owner's handlers to the tail and keeps the rest in their order;
    // for example, owners A, B, A, C with owner A leave B, C in the list.
    auto keep = std::stable_partition(list.begin(), list.end(),
                                      [owner](zEventHandler* h) { return h->getOwner() != owner; });
    doomed.assign(keep, list.end());
    list.erase(keep, list.end());
    for (zEventHandler* handler : doomed)
        unregisterAndDelete(handler);
}

zEventHandler* findHandlerInTable(const zEventHandlerTable& table, const zObject* owner, const zClass* eventClass) {
    auto entry = table.find(eventClass);
    if (entry == table.end())
        return nullptr;
    for (zEventHandler* handler : entry->second)
        if (handler->getOwner() == owner)
            return handler;
    return nullptr;
}

void deleteHandlerTable(zEventHandlerTable& table) {
    zEventHandlerTable doomed;
    // Swapping empties the table before any handler is unregistered or deleted.
    doomed.swap(table);
    for (auto& entry : doomed)
        for (zEventHandler* handler : entry.second)
            unregisterAndDelete(handler);
}
