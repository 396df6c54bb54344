/*
 * Runs a script's chunk on the component's own thread at world initialisation, keeps the table it
 * returns by registry reference, and afterwards calls that table's fields by name. Every call goes
 * through pushFunction inside a protected call: event listeners, string and number queries, and
 * the running script. The running script is a coroutine on a thread of its own, started by
 * runScript. onUpdate then counts its wait down frame by frame or second by second, or until all
 * awaited events have arrived, and resumes it. The destructor releases the running script, the
 * table and the threads, then deletes created objects that were never placed.
 */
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
#include <cstring>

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
    // The running script goes first and the reference is copied and cleared before the threads are
    // released, so the unreference and the full collection below run on the main state with no
    // thread left using them.
    m_runningScript.reset();
    const int tableRef = m_tableRef;
    m_tableRef = LUA_NOREF;
    m_thread.reset();
    // Finalizers run here may fail: the failure is logged, the component goes.
    zScriptVM::callProtected(mainState(), [tableRef](lua_State* state) {
        luaL_unref(state, LUA_REGISTRYINDEX, tableRef);
        lua_gc(state, LUA_GCCOLLECT, 0);
    });
    // An emptied weak reference means the object is already gone; objects since put in a layer or
    // under a parent are left to those.
    for (zWeakRef& created : m_createdObjects) {
        zWorld2Obj* object = static_cast<zWorld2Obj*>(created.get());
        if (object && !object->getLayer() && !object->getParent())
            deleteObjectForScript(object);
    }
}

lua_State* zScriptComponent::getThread() const {
    return m_thread->getState();
}

// The first character is dropped and the next lowered: "zEventUpdate" gives "EventUpdate", then
// "eventUpdate". A one-character name gives an empty string.
std::string zScriptComponent::eventFunctionName(const zClass* eventClass) {
    std::string name = toNarrow(eventClass->getName());
    if (name.empty())
        return name;
    name.erase(0, 1);
    if (!name.empty())
        name[0] = (char)std::tolower((unsigned char)name[0]);
    return name;
}

// Each initialisation reloads the chunk. The old reference is dropped first, so a chunk that fails
// or returns no table leaves LUA_NOREF and later pushFunction calls answer false.
void zScriptComponent::onWorldInitialise(zEventWorldInitialise*) {
    lua_State* thread = getThread();
    if (!m_script || !thread)
        return;
    zScriptCallScope scope;
    zScriptVM::setThreadObject(thread, getWorldObj());
    const std::string text = toNarrow(m_script->getText());
    zScriptVM::callProtected(thread, [this, &text](lua_State* state) {
        luaL_unref(state, LUA_REGISTRYINDEX, m_tableRef);
        m_tableRef = LUA_NOREF;
        // Text only: precompiled chunks are not checked by the loader. Lua
        // names the chunk after the start of its text.
        if (luaL_loadbufferx(state, text.data(), text.size(), text.c_str(), "t") != LUA_OK ||
            lua_pcall(state, 0, 1, 0) != LUA_OK) {
            zScriptVM::reportError(state);
            return;
        }
        if (lua_istable(state, -1)) {
            // luaL_ref pops the table, so the stack holds only what the initialise call leaves,
            // and settop clears that.
            m_tableRef = luaL_ref(state, LUA_REGISTRYINDEX);
            if (pushFunction(state, kWorldInitialiseFunction) && lua_pcall(state, 0, 0, 0) != LUA_OK)
                zScriptVM::reportError(state);
        }
        lua_settop(state, 0);
    });
}

// Nothing runs for a disabled or deleted owner. A script no longer running is dropped here, but
// never while its coroutine is on the stack.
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
    const std::string name = eventFunctionName(event->getClass());
    zWorld2Obj* owner = getWorldObj();
    // The owner is passed as the one argument, not the listened target. The running script hears
    // of the event afterwards, whether or not the table has the function.
    zScriptVM::callProtected(getThread(), [this, &name, owner](lua_State* state) {
        if (!pushFunction(state, name.c_str()))
            return;
        pushWorldObject(state, owner);
        if (lua_pcall(state, 1, 0, 0) != LUA_OK)
            zScriptVM::reportError(state);
    });
    if (m_runningScript)
        m_runningScript->onEventReceived(event->getClass()->getName());
}

// On true the stack grows by exactly one, the field taking the table's place; the field may be nil
// or no function, which callers must check or let the call fail.
bool zScriptComponent::pushFunction(lua_State* state, const char* name) const {
    if (m_tableRef == LUA_NOREF || m_tableRef == LUA_REFNIL)
        return false;
    lua_rawgeti(state, LUA_REGISTRYINDEX, m_tableRef);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return false;
    }
    lua_pushstring(state, name);
    lua_rawget(state, -2);
    lua_remove(state, -2);
    return true;
}

bool zScriptComponent::hasFunction(const char* name) const {
    bool found = false;
    zScriptVM::callProtected(getThread(), [this, name, &found](lua_State* state) {
        found = pushFunction(state, name) && lua_isfunction(state, -1);
        lua_settop(state, 0);
    });
    return found;
}

// lua_isstring also accepts numbers, which lua_tolstring converts in place. strnlen stops at a
// zero byte: "ab\0cd" of length 5 is widened as 2 bytes.
zString zScriptComponent::callStringFunction(const char* name, const zScriptTextBounds& bounds, bool* cut) {
    zScriptCallScope scope;
    zString result;
    bool resultCut = false;
    zScriptVM::callProtected(getThread(), [this, name, &bounds, &result, &resultCut](lua_State* state) {
        if (!pushFunction(state, name))
            return;
        if (lua_pcall(state, 0, 1, 0) != LUA_OK) {
            zScriptVM::reportError(state);
        } else if (lua_isstring(state, -1)) {
            size_t length = 0;
            const char* bytes = lua_tolstring(state, -1, &length);
            result = widenBoundedText(bytes, strnlen(bytes, length), bounds, resultCut);
        }
        lua_settop(state, 0);
    });
    if (cut)
        *cut = resultCut;
    return result;
}

void zScriptComponent::callNumbersFunction(const char* name, std::vector<double>& numbers) {
    zScriptCallScope scope;
    // Zeroing first means every early return and failed call leaves zeros.
    numbers.assign(numbers.size(), 0.0);
    // More results than Lua can hold give zeros.
    if (numbers.size() >= (size_t)INT_MAX)
        return;
    const int count = (int)numbers.size();
    zScriptVM::callProtected(getThread(), [this, name, count, &numbers](lua_State* state) {
        // The results need room on the stack.
        if (!lua_checkstack(state, count + 1) || !pushFunction(state, name))
            return;
        // The call is padded with nil to count results. Result k sits at -count+k-1 and lands in
        // numbers[count-k]: results 10, 20, 30 give {30, 20, 10}.
        if (lua_pcall(state, 0, count, 0) == LUA_OK) {
            for (int i = 0; i < count; ++i)
                numbers[i] = lua_isnumber(state, -1 - i) ? lua_tonumber(state, -1 - i) : 0.0;
        }
        lua_settop(state, 0);
    });
}

void zScriptComponent::addEventListener(zWorld2Obj* target, zClass* eventClass) {
    if (!target || !eventClass)
        return;
    // The handler belongs to the component and is registered on the target; removeEventListener
    // finds it again by component and class, detaches both sides and deletes it.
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

// Replacing a script that is not executing destroys it with its thread. Refusing otherwise keeps
// the coroutine whose resume is on the stack alive.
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
    if (getThread())
        zScriptVM::setThreadObject(getThread(), component->getWorldObj());
}

zRunningScript::~zRunningScript() = default;

lua_State* zRunningScript::getThread() const {
    return m_thread->getState();
}

// Without a thread or a table m_running stays false, so the next update drops this script.
void zRunningScript::start(const char* functionName) {
    lua_State* thread = getThread();
    const int tableRef = m_component->getTableRef();
    if (!thread || tableRef == LUA_NOREF || tableRef == LUA_REFNIL)
        return;
    // The new thread is not suspended yet: the function it starts with is
    // pushed by a protected call on it and left there.
    bool pushed = false;
    const bool ran = zScriptVM::callProtected(thread, [tableRef, functionName, &pushed](lua_State* state) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, tableRef);
        if (!lua_istable(state, -1)) {
            lua_pop(state, 1);
            return;
        }
        lua_pushstring(state, functionName);
        lua_rawget(state, -2);
        lua_remove(state, -2);
        pushed = true;
    });
    if (!ran || !pushed)
        return;
    m_running = true;
    // lua_resume on a fresh thread calls the pushed function as the coroutine's body, with no
    // arguments.
    continueThread(0);
}

void zRunningScript::update(float timeStep) {
    if (!m_running || m_executing)
        return;
    switch (m_waitMode) {
    // waitFrames(3) returns on two updates (3 to 2, 2 to 1) and resumes on the third; 0 or 1
    // resumes on the next.
    case WAIT_FRAMES:
        // Never stepped below 1, so no recorded count leaves the int range.
        if (m_framesLeft > 1) {
            --m_framesLeft;
            return;
        }
        m_framesLeft = 0;
        break;
    case WAIT_SECONDS:
        // waitSeconds(0.5) with steps of 0.2 leaves 0.3, then 0.1, then -0.1, resuming on the
        // third update.
        m_secondsLeft -= timeStep;
        if (m_secondsLeft > 0.0f)
            return;
        m_secondsLeft = 0.0f;
        break;
    case WAIT_EVENTS:
        // The wait ends only once every recorded name has been received, in any order.
        if (!m_awaitedEvents.empty())
            return;
        break;
    default:
        // Suspended some other way (coroutine.yield), failed, or idle.
        return;
    }
    // The mode is cleared before resuming, so a wait the coroutine records while it runs is kept.
    m_waitMode = WAIT_NONE;
    resume();
}

void zRunningScript::resume() {
    // The yield check and the executing flag keep a nested or finished thread from being resumed.
    if (m_executing || !getThread() || lua_status(getThread()) != LUA_YIELD)
        return;
    continueThread(0);
}

void zRunningScript::continueThread(int argumentCount) {
    lua_State* thread = getThread();
    // While set, runScript refuses and update and resume return, since the coroutine is on the
    // stack.
    m_executing = true;
    const int status = lua_resume(thread, nullptr, argumentCount);
    m_executing = false;
    if (status == LUA_OK) {
        // A finished script stops running, and onUpdate drops it at the next update.
        m_running = false;
        lua_settop(thread, 0);
    } else if (status == LUA_YIELD) {
        // Values given to yield are not passed anywhere.
        lua_settop(thread, 0);
    } else {
        zScriptVM::reportError(thread);
        // After an error the mode is none, so update reaches its default case and never resumes
        // it.
        m_waitMode = WAIT_NONE;
    }
}

// Each wait replaces the mode and value of any earlier one; the count is stored as given, and
// update handles counts of 1 or less.
void zRunningScript::waitFrames(int frames) {
    m_waitMode = WAIT_FRAMES;
    m_framesLeft = frames;
}

void zRunningScript::waitSeconds(float seconds) {
    m_waitMode = WAIT_SECONDS;
    m_secondsLeft = seconds;
}

void zRunningScript::waitForEvent(const zString& className) {
    // Names accumulate across calls, so several calls wait for all of them.
    m_awaitedEvents.push_back(className);
    m_waitMode = WAIT_EVENTS;
}

// Only one matching entry is removed: two waits for the same name need two events.
void zRunningScript::onEventReceived(const zString& className) {
    for (auto it = m_awaitedEvents.begin(); it != m_awaitedEvents.end(); ++it)
        if (compareNoCase(*it, className) == 0) {
            m_awaitedEvents.erase(it);
            return;
        }
}
