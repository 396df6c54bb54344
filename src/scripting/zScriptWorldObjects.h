#pragma once
// World objects cross into scripts as light userdata holding their address.
// Every object handed to scripts is remembered by a weak reference, so an
// address a script passes back is used only while it names a live object
// handed out before: deleted objects and foreign pointers read as none.
// Objects that scripts delete outside any layer go once no script runs.

#include <lua.hpp>

class zWorld2Obj;

// Pushes the object as a light userdata, nil for null.
void pushWorldObject(lua_State* state, zWorld2Obj* object);
// The live object at the index, or null: not a light userdata, null, never
// handed out, or deleted since.
zWorld2Obj* toWorldObject(lua_State* state, int index);

// Held around every call into scripts; the outermost one deletes, when it
// ends, the objects scripts deleted while it ran (see deleteObjectForScript).
class zScriptCallScope {
public:
    zScriptCallScope();
    ~zScriptCallScope();
    zScriptCallScope(const zScriptCallScope&) = delete;
    zScriptCallScope& operator=(const zScriptCallScope&) = delete;

    static bool isScriptRunning();
};

// zWorld2Obj::deleteObject for scripts: an object in no layer would be
// destroyed at once, under the feet of the scripts and dispatches still on
// the stack; while scripts run, its deletion waits for the outermost call.
void deleteObjectForScript(zWorld2Obj* object);
