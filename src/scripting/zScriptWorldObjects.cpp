/*
 * Keeps a record of every world object handed to scripts as light userdata. Each entry is keyed by
 * the object's address and holds a weak reference, so an address coming back from a script
 * resolves only to a live object. A call-depth counter tracks how deeply script calls nest. While
 * it is nonzero, deleteObjectForScript queues objects that are in no layer. When the outermost
 * zScriptCallScope ends, it deletes the queue, looping because those deletions may queue more.
 */
#include "scripting/zScriptWorldObjects.h"

#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

// Entries of deleted objects are swept when the map has doubled since the
// last sweep.
const size_t kMinSweepSize = 64;

class HandedOutObjects {
public:
    void remember(zWorld2Obj* object) {
        zWeakRefT<zWorld2Obj>& entry = m_objects[object];
        // An entry whose weak reference still names this object needs nothing. A stale entry, one
        // whose object died and whose address was reused, is pointed at the new object.
        if (entry.get() == object)
            return;
        entry = object;
        // The size includes dead entries. With m_sweepAt at 64, the 64th entry triggers a sweep,
        // and 40 survivors move the next sweep to 80.
        if (m_objects.size() >= m_sweepAt)
            sweep();
    }

    zWorld2Obj* find(const void* address) const {
        auto it = m_objects.find(address);
        return it == m_objects.end() ? nullptr : it->second.get();
    }

private:
    void sweep() {
        for (auto it = m_objects.begin(); it != m_objects.end();)
            it = it->second.get() ? std::next(it) : m_objects.erase(it);
        m_sweepAt = std::max(kMinSweepSize, 2 * m_objects.size());
    }

    std::unordered_map<const void*, zWeakRefT<zWorld2Obj>> m_objects;
    size_t m_sweepAt = kMinSweepSize;
};

HandedOutObjects& handedOutObjects() {
    static HandedOutObjects s_objects;
    return s_objects;
}

int s_callDepth = 0;

std::vector<zWeakRefT<zWorld2Obj>>& pendingDeletes() {
    static std::vector<zWeakRefT<zWorld2Obj>> s_pending;
    return s_pending;
}

} // namespace

void pushWorldObject(lua_State* state, zWorld2Obj* object) {
    if (!object) {
        lua_pushnil(state);
        return;
    }
    handedOutObjects().remember(object);
    lua_pushlightuserdata(state, object);
}

zWorld2Obj* toWorldObject(lua_State* state, int index) {
    if (!lua_islightuserdata(state, index))
        return nullptr;
    const void* address = lua_touserdata(state, index);
    return address ? handedOutObjects().find(address) : nullptr;
}

zScriptCallScope::zScriptCallScope() {
    ++s_callDepth;
}

zScriptCallScope::~zScriptCallScope() {
    if (--s_callDepth > 0)
        return;
    // Deleting may run scripts again (listeners of the deleted objects), which
    // may delete more: take the list each time round.
    std::vector<zWeakRefT<zWorld2Obj>>& pending = pendingDeletes();
    while (!pending.empty()) {
        std::vector<zWeakRefT<zWorld2Obj>> now;
        now.swap(pending);
        for (zWeakRefT<zWorld2Obj>& object : now)
            if (object)
                object->deleteObject();
    }
}

bool zScriptCallScope::isScriptRunning() {
    return s_callDepth > 0;
}

void deleteObjectForScript(zWorld2Obj* object) {
    // Objects in a layer, and any object while no script runs, are deleted at once.
    if (object->getLayer() || !zScriptCallScope::isScriptRunning()) {
        object->deleteObject();
        return;
    }
    pendingDeletes().emplace_back(object);
}
