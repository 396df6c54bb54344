#include "scripting/zScriptComponent.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zScriptScope.h"
#include "scripting/zScript.h"
#include "scripting/zScriptVM.h"
#include "scripting/zScriptWorldObjects.h"
#include "world2D/zWorld2Obj.h"

#include <lua.hpp>

#include <cctype>
#include <climits>

Z_DEFINE_CLASS(zScriptComponent, zComponent2)

static void bindScriptComponentClass(zClass* record) {
    getScriptScope().subclass(record, u"zComponent2");
}
Z_REGISTER_CLASS(zScriptComponent, bindScriptComponentClass);

Z_DEFINE_CLASS(zRunningScript, zObject)
Z_REGISTER_CLASS(zRunningScript, nullptr);

// Fields of script tables are read raw: a metamethod could raise an error
// where no protected call catches it.

namespace {

const char* const kWorldInitialiseFunction = "eventWorldInitialise";

lua_State* mainState() {
    return getScriptVM().getState();
}

} // namespace

zScriptComponent::zScriptComponent(zScript* script)
    : m_script(script), m_thread(new zScriptThread(mainState())), m_tableRef(LUA_NOREF) {
    registerEventHandler(addEventHandler(new zEventHandlerT<zScriptComponent, zEventWorldInitialise>(
        this, &zScriptComponent::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<zScriptComponent, zEventUpdate>(this, &zScriptComponent::onUpdate)));
}

zScriptComponent::~zScriptComponent() {
    m_runningScript.reset();
    luaL_unref(mainState(), LUA_REGISTRYINDEX, m_tableRef);
    m_tableRef = LUA_NOREF;
    m_thread.reset();
    lua_gc(mainState(), LUA_GCCOLLECT, 0);
    for (zWeakRef& created : m_createdObjects) {
        zWorld2Obj* object = static_cast<zWorld2Obj*>(created.get());
        if (object && !object->getLayer() && !object->getParent())
            deleteObjectForScript(object);
    }
}

lua_State* zScriptComponent::getThread() const {
    return m_thread->getState();
}

std::string zScriptComponent::eventFunctionName(const zClass* eventClass) {
    std::string name = toNarrow(eventClass->getName());
    if (name.empty())
        return name;
    name.erase(0, 1);
    if (!name.empty())
        name[0] = (char)std::tolower((unsigned char)name[0]);
    return name;
}

void zScriptComponent::onWorldInitialise(zEventWorldInitialise*) {
    if (!m_script)
        return;
    zScriptCallScope scope;
    lua_State* thread = getThread();
    const int base = lua_gettop(thread);
    zScriptVM::setThreadObject(thread, getWorldObj());
    luaL_unref(thread, LUA_REGISTRYINDEX, m_tableRef);
    m_tableRef = LUA_NOREF;

    const std::string text = toNarrow(m_script->getText());
    // Text only: precompiled chunks are not checked by the loader. Lua names
    // the chunk after the start of its text.
    if (luaL_loadbufferx(thread, text.data(), text.size(), text.c_str(), "t") != LUA_OK ||
        lua_pcall(thread, 0, LUA_MULTRET, 0) != LUA_OK) {
        zScriptVM::reportError(thread);
        lua_settop(thread, base);
        return;
    }
    const bool returnedTable = lua_gettop(thread) > base && lua_istable(thread, base + 1);
    if (returnedTable) {
        lua_pushvalue(thread, base + 1);
        m_tableRef = luaL_ref(thread, LUA_REGISTRYINDEX);
    }
    lua_settop(thread, base);
    if (returnedTable && pushFunction(kWorldInitialiseFunction) && lua_pcall(thread, 0, 0, 0) != LUA_OK)
        zScriptVM::reportError(thread);
    lua_settop(thread, base);
}

void zScriptComponent::onUpdate(zEventUpdate* event) {
    zWorld2Obj* owner = getWorldObj();
    if (!owner || !owner->isEnabledAndNotDeleted() || !m_runningScript)
        return;
    zScriptCallScope scope;
    if (m_runningScript->isRunning())
        m_runningScript->update(event->timeStep);
    else if (!m_runningScript->isExecuting())
        m_runningScript.reset();
}

void zScriptComponent::onEvent(zEvent* event) {
    zScriptCallScope scope;
    lua_State* thread = getThread();
    const int base = lua_gettop(thread);
    if (pushFunction(eventFunctionName(event->getClass()).c_str())) {
        pushWorldObject(thread, getWorldObj());
        if (lua_pcall(thread, 1, 0, 0) != LUA_OK)
            zScriptVM::reportError(thread);
    }
    lua_settop(thread, base);
    if (m_runningScript)
        m_runningScript->onEventReceived(event->getClass()->getName());
}

bool zScriptComponent::pushFunction(const char* name) const {
    if (m_tableRef == LUA_NOREF || m_tableRef == LUA_REFNIL)
        return false;
    lua_State* thread = getThread();
    lua_rawgeti(thread, LUA_REGISTRYINDEX, m_tableRef);
    if (!lua_istable(thread, -1)) {
        lua_pop(thread, 1);
        return false;
    }
    lua_pushstring(thread, name);
    lua_rawget(thread, -2);
    lua_remove(thread, -2);
    return true;
}

bool zScriptComponent::hasFunction(const char* name) const {
    lua_State* thread = getThread();
    const int base = lua_gettop(thread);
    const bool found = pushFunction(name) && lua_isfunction(thread, -1);
    lua_settop(thread, base);
    return found;
}

zString zScriptComponent::callStringFunction(const char* name) {
    zScriptCallScope scope;
    lua_State* thread = getThread();
    const int base = lua_gettop(thread);
    zString result;
    if (pushFunction(name)) {
        if (lua_pcall(thread, 0, 1, 0) != LUA_OK)
            zScriptVM::reportError(thread);
        else if (lua_isstring(thread, -1))
            result = zString(lua_tostring(thread, -1));
    }
    lua_settop(thread, base);
    return result;
}

void zScriptComponent::callNumbersFunction(const char* name, std::vector<double>& numbers) {
    zScriptCallScope scope;
    const int count = (int)numbers.size();
    numbers.assign(numbers.size(), 0.0);
    lua_State* thread = getThread();
    const int base = lua_gettop(thread);
    // The results need room on the stack; more than Lua can hold give zeros.
    if (numbers.size() >= (size_t)INT_MAX || !lua_checkstack(thread, count + 1) || !pushFunction(name))
        return;
    if (lua_pcall(thread, 0, count, 0) == LUA_OK) {
        for (int i = 0; i < count; ++i)
            numbers[i] = lua_isnumber(thread, -1 - i) ? lua_tonumber(thread, -1 - i) : 0.0;
    }
    lua_settop(thread, base);
}

void zScriptComponent::addEventListener(zWorld2Obj* target, zClass* eventClass) {
    if (!target || !eventClass)
        return;
    zEventHandler* listener =
        addEventHandler(new zEventHandlerGeneric<zScriptComponent>(this, eventClass, &zScriptComponent::onEvent));
    target->registerEventHandler(listener);
}

void zScriptComponent::removeEventListener(zWorld2Obj* target, zClass* eventClass) {
    if (!target || !eventClass)
        return;
    zEventHandler* listener = target->findEventHandler(this, eventClass);
    if (!listener)
        return;
    removeEventHandler(listener);
    target->unregisterEventHandler(listener);
    delete listener;
}

bool zScriptComponent::runScript(const char* functionName) {
    if (m_runningScript && m_runningScript->isExecuting())
        return false;
    zScriptCallScope scope;
    m_runningScript.reset(new zRunningScript(this));
    m_runningScript->start(functionName);
    return true;
}

void zScriptComponent::keepCreatedObject(zWorld2Obj* object) {
    // Entries of objects gone or placed since are dropped here.
    for (size_t i = m_createdObjects.size(); i-- > 0;) {
        zWorld2Obj* kept = static_cast<zWorld2Obj*>(m_createdObjects[i].get());
        if (!kept || kept->getLayer() || kept->getParent())
            m_createdObjects.erase(m_createdObjects.begin() + (ptrdiff_t)i);
    }
    m_createdObjects.emplace_back(object);
}

zRunningScript::zRunningScript(zScriptComponent* component)
    : m_thread(new zScriptThread(mainState())), m_component(component) {
    zScriptVM::setThreadObject(getThread(), component->getWorldObj());
}

zRunningScript::~zRunningScript() = default;

lua_State* zRunningScript::getThread() const {
    return m_thread->getState();
}

void zRunningScript::start(const char* functionName) {
    lua_State* thread = getThread();
    const int tableRef = m_component->getTableRef();
    if (tableRef == LUA_NOREF || tableRef == LUA_REFNIL)
        return;
    lua_rawgeti(thread, LUA_REGISTRYINDEX, tableRef);
    if (!lua_istable(thread, -1)) {
        lua_pop(thread, 1);
        return;
    }
    lua_pushstring(thread, functionName);
    lua_rawget(thread, -2);
    lua_remove(thread, -2);
    m_running = true;
    continueThread(0);
}

void zRunningScript::update(float timeStep) {
    if (!m_running || m_executing)
        return;
    switch (m_waitMode) {
    case WAIT_FRAMES:
        if (--m_framesLeft > 0)
            return;
        m_framesLeft = 0;
        break;
    case WAIT_SECONDS:
        m_secondsLeft -= timeStep;
        if (m_secondsLeft > 0.0f)
            return;
        m_secondsLeft = 0.0f;
        break;
    case WAIT_EVENTS:
        if (!m_awaitedEvents.empty())
            return;
        break;
    default:
        // Suspended some other way (coroutine.yield), failed, or idle.
        return;
    }
    m_waitMode = WAIT_NONE;
    resume();
}

void zRunningScript::resume() {
    if (m_executing || lua_status(getThread()) != LUA_YIELD)
        return;
    continueThread(0);
}

void zRunningScript::continueThread(int argumentCount) {
    lua_State* thread = getThread();
    m_executing = true;
    const int status = lua_resume(thread, nullptr, argumentCount);
    m_executing = false;
    if (status == LUA_OK) {
        m_running = false;
        lua_settop(thread, 0);
    } else if (status == LUA_YIELD) {
        // Values given to yield are not passed anywhere.
        lua_settop(thread, 0);
    } else {
        zScriptVM::reportError(thread);
        m_waitMode = WAIT_NONE;
    }
}

void zRunningScript::waitFrames(int frames) {
    m_waitMode = WAIT_FRAMES;
    m_framesLeft = frames;
}

void zRunningScript::waitSeconds(float seconds) {
    m_waitMode = WAIT_SECONDS;
    m_secondsLeft = seconds;
}

void zRunningScript::waitForEvent(const zString& className) {
    m_awaitedEvents.push_back(className);
    m_waitMode = WAIT_EVENTS;
}

void zRunningScript::onEventReceived(const zString& className) {
    for (auto it = m_awaitedEvents.begin(); it != m_awaitedEvents.end(); ++it)
        if (compareNoCase(*it, className) == 0) {
            m_awaitedEvents.erase(it);
            return;
        }
}
