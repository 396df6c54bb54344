#pragma once
// The handlers an object or component created and owns, grouped by event
// class in insertion order. Owning a handler and registering it are separate:
// the handler's own dispatcher link says where it is registered.

#include <map>
#include <vector>

class zClass;
class zObject;
class zEventHandler;

using zEventHandlerList = std::vector<zEventHandler*>;
using zEventHandlerTable = std::map<const zClass*, zEventHandlerList>;

zEventHandler* addHandlerToTable(zEventHandlerTable& table, zEventHandler* handler);
// Takes the handler out without unregistering or deleting it; false when absent.
bool removeHandlerFromTable(zEventHandlerTable& table, zEventHandler* handler);
// Unregisters, deletes and removes every handler of the owner for the class.
void deleteHandlersOfOwner(zEventHandlerTable& table, const zObject* owner, const zClass* eventClass);
zEventHandler* findHandlerInTable(const zEventHandlerTable& table, const zObject* owner, const zClass* eventClass);
// Unregisters and deletes every handler, then empties the table.
void deleteHandlerTable(zEventHandlerTable& table);
