#include "scripting/zEngineScriptFunctions.h"

#include "core/zClass.h"
#include "core/zDynamicCast.h"
#include "core/zEvent.h"
#include "core/zLog.h"
#include "scripting/cTimedDelete.h"
#include "scripting/cTimedEnable.h"
#include "scripting/zScriptBinding.h"
#include "scripting/zScriptComponent.h"
#include "scripting/zScriptNumbers.h"
#include "scripting/zScriptVM.h"
#include "scripting/zScriptWorldObjects.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <lua.hpp>

// These run inside Lua calls, whose errors and yields unwind with longjmp:
// nothing with a destructor is alive where one may happen. Names become
// zString inside helpers that answer plain pointers. Number arguments are
// checked first (scriptNumbersFit): a refused call does nothing.

namespace {

// The world object the running thread runs for, or null.
zWorld2Obj* callingObject(lua_State* state) {
    zObject* object = zScriptVM::getThreadObject(state);
    return zDynamicCast<zWorld2Obj>(object);
}

zScriptComponent* scriptComponentOf(zWorld2Obj* object) {
    return object ? static_cast<zScriptComponent*>(object->findComponent(zScriptComponent::getStaticClass()))
                  : nullptr;
}

zScriptComponent* callingComponent(lua_State* state) {
    return scriptComponentOf(callingObject(state));
}

// Strings and numbers read as their text; anything else as the empty name.
zString nameAt(lua_State* state, int index) {
    return lua_isstring(state, index) ? zString(lua_tostring(state, index)) : zString();
}

zClass* classNamedAt(lua_State* state, int index) {
    return zClass::findClass(nameAt(state, index));
}

// Object, x, y.
int setPosition(lua_State* state) {
    if (!scriptNumbersFit(state, "setPosition",
                          {{2, zScriptNumbers::WORLD_UNITS}, {3, zScriptNumbers::WORLD_UNITS}}))
        return 0;
    if (zWorld2Obj* object = toWorldObject(state, 1))
        object->setPosition(zVec2f(scriptFloatAt(state, 2), scriptFloatAt(state, 3)));
    return 0;
}

// Object; answers x, y.
int getPosition(lua_State* state) {
    zWorld2Obj* object = toWorldObject(state, 1);
    if (!object)
        return 0;
    lua_pushnumber(state, object->getPosition().x);
    lua_pushnumber(state, object->getPosition().y);
    return 2;
}

// Object, angle.
int setRotation(lua_State* state) {
    if (!scriptNumbersFit(state, "setRotation", {{2, zScriptNumbers::FINITE}}))
        return 0;
    if (zWorld2Obj* object = toWorldObject(state, 1))
        object->setAngle(scriptFloatAt(state, 2));
    return 0;
}

// Object; answers the angle.
int getRotation(lua_State* state) {
    zWorld2Obj* object = toWorldObject(state, 1);
    if (!object)
        return 0;
    lua_pushnumber(state, object->getAngle());
    return 1;
}

// [object [, seconds]]: no arguments delete the calling object; a number of
// seconds delays the deletion; anything else deletes at once.
int deleteObject(lua_State* state) {
    if (!scriptNumbersFit(state, "deleteObject", {{2, zScriptNumbers::SECONDS}}))
        return 0;
    if (lua_gettop(state) == 0) {
        if (zWorld2Obj* caller = callingObject(state))
            deleteObjectForScript(caller);
        return 0;
    }
    zWorld2Obj* object = toWorldObject(state, 1);
    if (!object)
        return 0;
    if (lua_gettop(state) >= 2 && lua_isnumber(state, 2))
        object->addComponent(new cTimedDelete(scriptFloatAt(state, 2)));
    else
        deleteObjectForScript(object);
    return 0;
}

zWorld2Obj* findInCallersLayer(lua_State* state) {
    zWorld2Obj* caller = callingObject(state);
    zWorld2Layer* layer = caller ? caller->getLayer() : nullptr;
    return layer ? layer->getObjectByName(nameAt(state, 1)) : nullptr;
}

// Name; answers the object of that name in the calling object's layer, or nil.
int getObjectByName(lua_State* state) {
    if (!callingObject(state))
        return 0;
    pushWorldObject(state, findInCallersLayer(state));
    return 1;
}

// Object; answers the table its script returned, or nil.
int getObjectScript(lua_State* state) {
    zScriptComponent* component = scriptComponentOf(toWorldObject(state, 1));
    const int tableRef = component ? component->getTableRef() : LUA_NOREF;
    if (tableRef == LUA_NOREF || tableRef == LUA_REFNIL) {
        lua_pushnil(state);
        return 1;
    }
    lua_rawgeti(state, LUA_REGISTRYINDEX, tableRef);
    return 1;
}

// Answers the calling object, or nil.
int getObject(lua_State* state) {
    pushWorldObject(state, callingObject(state));
    return 1;
}

// Object, event: a bound zEvent (or derived) goes at once to the object's
// handlers, its components' and the script listeners on it.
int sendEvent(lua_State* state) {
    zWorld2Obj* object = toWorldObject(state, 1);
    zObject* event = testObject(state, 2, "zEvent");
    if (object && event && event->isKindOf(zEvent::getStaticClass()))
        object->sendEvent(static_cast<zEvent*>(event));
    return 0;
}

// Object, event class name.
int addEventListener(lua_State* state) {
    if (zScriptComponent* component = callingComponent(state))
        component->addEventListener(toWorldObject(state, 1), classNamedAt(state, 2));
    return 0;
}

int removeEventListener(lua_State* state) {
    if (zScriptComponent* component = callingComponent(state))
        component->removeEventListener(toWorldObject(state, 1), classNamedAt(state, 2));
    return 0;
}

// The running script of the calling object when the call comes from its own
// coroutine; null (nothing to wait for) without one. A call from any other
// thread while one exists is an error: only that coroutine may be suspended.
zRunningScript* runningScriptToSuspend(lua_State* state, const char* function) {
    zScriptComponent* component = callingComponent(state);
    zRunningScript* running = component ? component->getRunningScript() : nullptr;
    if (running && running->getThread() != state)
        luaL_error(state, "%s called outside the running script", function);
    return running;
}

// A refused wait returns at once, as one without a running script does.
int waitFrames(lua_State* state) {
    if (!scriptNumbersFit(state, "waitFrames", {{1, zScriptNumbers::UPDATES}}))
        return 0;
    zRunningScript* running = runningScriptToSuspend(state, "waitFrames");
    if (!running)
        return 0;
    running->waitFrames((int)lua_tointeger(state, 1));
    return lua_yield(state, 0);
}

int waitSeconds(lua_State* state) {
    if (!scriptNumbersFit(state, "waitSeconds", {{1, zScriptNumbers::SECONDS}}))
        return 0;
    zRunningScript* running = runningScriptToSuspend(state, "waitSeconds");
    if (!running)
        return 0;
    running->waitSeconds(scriptFloatAt(state, 1));
    return lua_yield(state, 0);
}

void recordEventWait(lua_State* state, zRunningScript* running) {
    running->waitForEvent(nameAt(state, 1));
}

int waitForEvent(lua_State* state) {
    zRunningScript* running = runningScriptToSuspend(state, "waitForEvent");
    if (!running)
        return 0;
    recordEventWait(state, running);
    return lua_yield(state, 0);
}

int deleteThis(lua_State* state) {
    if (zWorld2Obj* caller = callingObject(state))
        deleteObjectForScript(caller);
    return 0;
}

// A new object of a world-object class that has a factory; it belongs to the
// calling script component until it is placed in a layer.
zWorld2Obj* createWorldObject(lua_State* state) {
    zScriptComponent* owner = callingComponent(state);
    zClass* record = classNamedAt(state, 1);
    if (!owner || !record || !record->isA(zWorld2Obj::getStaticClass()))
        return nullptr;
    zWorld2Obj* object = static_cast<zWorld2Obj*>(record->createInstance());
    if (object)
        owner->keepCreatedObject(object);
    return object;
}

// Class name; answers the new object, or nothing.
int createObject(lua_State* state) {
    zWorld2Obj* object = createWorldObject(state);
    if (!object)
        return 0;
    pushWorldObject(state, object);
    return 1;
}

// Object: an object in no layer joins the calling object's layer.
int addToLayer(lua_State* state) {
    zWorld2Obj* caller = callingObject(state);
    zWorld2Obj* object = toWorldObject(state, 1);
    zWorld2Layer* layer = caller ? caller->getLayer() : nullptr;
    if (object && layer && !object->getLayer())
        layer->addObject(object);
    return 0;
}

void logScriptText(lua_State* state) {
    logText(nameAt(state, 1));
}

// Text to the engine log.
int zDbgPrint(lua_State* state) {
    logScriptText(state);
    return 0;
}

// Object [, enable [, seconds]]: enables (or disables) at once, or after the
// delay through a cTimedEnable in the object's layer (none outside a layer).
int activateObject(lua_State* state) {
    if (!scriptNumbersFit(state, "activateObject", {{3, zScriptNumbers::SECONDS}}))
        return 0;
    const int count = lua_gettop(state);
    zWorld2Obj* object = count > 0 ? toWorldObject(state, 1) : nullptr;
    if (!object)
        return 0;
    const bool enable = count < 2 || lua_toboolean(state, 2);
    if (count < 3) {
        object->setEnabled(enable);
        return 0;
    }
    if (zWorld2Layer* layer = object->getLayer())
        layer->addObject(new cTimedEnable(object, scriptFloatAt(state, 3), enable));
    return 0;
}

// Function name: the calling component's running script is replaced by one
// running that function. The running script cannot replace itself.
int runScript(lua_State* state) {
    zScriptComponent* component = callingComponent(state);
    if (!component)
        return 0;
    const char* name = lua_isstring(state, 1) ? lua_tostring(state, 1) : "";
    if (!component->runScript(name))
        return luaL_error(state, "runScript called while the running script runs");
    return 0;
}

// In registration order.
const luaL_Reg kEngineScriptFunctions[] = {
    {"setPosition", setPosition},
    {"getPosition", getPosition},
    {"setRotation", setRotation},
    {"getRotation", getRotation},
    {"deleteObject", deleteObject},
    {"getObjectByName", getObjectByName},
    {"getObjectScript", getObjectScript},
    {"getObject", getObject},
    {"sendEvent", sendEvent},
    {"addEventListener", addEventListener},
    {"removeEventListener", removeEventListener},
    {"waitFrames", waitFrames},
    {"waitSeconds", waitSeconds},
    {"waitForEvent", waitForEvent},
    {"deleteThis", deleteThis},
    {"createObject", createObject},
    {"addToLayer", addToLayer},
    {"zDbgPrint", zDbgPrint},
    {"activateObject", activateObject},
    {"runScript", runScript},
    {nullptr, nullptr},
};

} // namespace

void registerEngineScriptFunctions(lua_State* state) {
    lua_pushglobaltable(state);
    luaL_setfuncs(state, kEngineScriptFunctions, 0);
    lua_pop(state, 1);
}
