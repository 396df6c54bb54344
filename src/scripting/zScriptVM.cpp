#include "scripting/zScriptVM.h"

#include "core/zLog.h"
#include "scripting/zEngineScriptFunctions.h"
#include "scripting/zScriptBinding.h"
#include "scripting/zScriptLibrary.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Error messages longer than this are cut in the log.
const int kMaxLoggedErrorLength = 2048;
// A protected call pushes its C function and the call's record.
const int kProtectedCallSlots = 2;

struct ProtectedCall {
    void (*run)(lua_State* state, void* context);
    void* context;
};

// The C function of a protected call; argument 1 is its record. What the
// body leaves on the stack are the function's results.
int runProtectedBody(lua_State* state) {
    ProtectedCall* call = static_cast<ProtectedCall*>(lua_touserdata(state, 1));
    lua_pop(state, 1);
    call->run(state, call->context);
    return lua_gettop(state);
}

// An error that no protected call catches ends the program: say why first.
int reportPanic(lua_State* state) {
    zScriptVM::reportError(state);
    logPrintfNarrow("LUA: unprotected error; the program stops");
    return 0;
}

// The main thread of the thread's machine; the thread needs one free slot.
lua_State* mainThreadOf(lua_State* thread) {
    lua_rawgeti(thread, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(thread, -1);
    lua_pop(thread, 1);
    return main;
}

zScriptScope& provideGlobalScope() {
    return getScriptVM().getGlobalScope();
}

// The registration hooks reach the global scope of the script machine,
// which the first of them makes.
struct GlobalScopeInstaller {
    GlobalScopeInstaller() { setScriptScopeProvider(&provideGlobalScope); }
} s_globalScopeInstaller;

} // namespace

zScriptThread::zScriptThread(lua_State* mainState)
    : m_mainState(mainState), m_thread(nullptr), m_anchor(LUA_NOREF) {
    zScriptVM::callProtected(mainState, [this](lua_State* state) {
        lua_State* thread = lua_newthread(state);
        m_anchor = luaL_ref(state, LUA_REGISTRYINDEX);
        m_thread = thread;
    });
}

zScriptThread::~zScriptThread() {
    if (!m_thread)
        return;
    zScriptVM::setThreadObject(m_thread, nullptr);
    const int anchor = m_anchor;
    zScriptVM::callProtected(m_mainState,
                             [anchor](lua_State* state) { luaL_unref(state, LUA_REGISTRYINDEX, anchor); });
}

zScriptVM::zScriptVM() {
    // Made first so that it outlives the state, whose closing still releases counts.
    getScriptObjectCounts();
    m_state = lua_newstate(&allocate, this);
    if (!m_state) {
        logPrintfNarrow("LUA: cannot create the script state");
        std::abort();
    }
    lua_atpanic(m_state, &reportPanic);
    const bool opened = callProtected(m_state, [](lua_State* state) {
        luaL_openlibs(state);
        installScriptLibrarySearcher(state);
        registerEngineScriptFunctions(state);
    });
    if (!opened) {
        logPrintfNarrow("LUA: cannot open the script libraries");
        std::abort();
    }
    m_globalScope = std::make_unique<zLuaScriptScope>(m_state, "");
}

zScriptVM::~zScriptVM() {
    // Finalises every userdata still alive while the bindings exist.
    lua_close(m_state);
    m_state = nullptr;
}

void* zScriptVM::allocate(void* userData, void* block, size_t oldSize, size_t newSize) {
    zScriptVM* vm = static_cast<zScriptVM*>(userData);
    if (!block)
        oldSize = 0; // it names the kind of object then, not a size
    if (newSize == 0) {
        std::free(block);
        vm->m_memoryUsed -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && newSize - oldSize > kMemoryLimit - vm->m_memoryUsed)
        return nullptr;
    void* resized = std::realloc(block, newSize);
    if (!resized)
        return nullptr;
    vm->m_memoryUsed = vm->m_memoryUsed - oldSize + newSize;
    return resized;
}

bool zScriptVM::runString(const char* text, size_t length, const char* chunkName, lua_State* thread) {
    lua_State* state = thread ? thread : m_state;
    // Text only: precompiled chunks are not checked by the loader.
    if (luaL_loadbufferx(state, text, length, chunkName, "t") != LUA_OK || lua_pcall(state, 0, 0, 0) != LUA_OK) {
        reportError(state);
        return false;
    }
    return true;
}

bool zScriptVM::runString(const char* text, const char* chunkName) {
    return runString(text, std::char_traits<char>::length(text), chunkName);
}

void zScriptVM::reportError(lua_State* thread) {
    // Read without converting in place: a conversion could need memory the
    // failed script used up.
    char number[64];
    const char* message;
    switch (lua_type(thread, -1)) {
    case LUA_TSTRING:
        message = lua_tostring(thread, -1);
        break;
    case LUA_TNUMBER:
        std::snprintf(number, sizeof(number), "%.14g", lua_tonumber(thread, -1));
        message = number;
        break;
    default:
        std::snprintf(number, sizeof(number), "(error object is a %s value)", luaL_typename(thread, -1));
        message = number;
        break;
    }
    logPrintfNarrow("LUA: %.*s", kMaxLoggedErrorLength, message);
    lua_pop(thread, 1);
}

bool zScriptVM::callProtected(lua_State* thread, void (*run)(lua_State* state, void* context), void* context) {
    if (!thread)
        return false;
    if (lua_status(thread) != LUA_OK) {
        logPrintfNarrow("LUA: a suspended or failed thread cannot run engine calls");
        return false;
    }
    if (!lua_checkstack(thread, kProtectedCallSlots)) {
        logPrintfNarrow("LUA: stack overflow");
        return false;
    }
    const int base = lua_gettop(thread);
    ProtectedCall call{run, context};
    lua_pushcfunction(thread, &runProtectedBody);
    lua_pushlightuserdata(thread, &call);
    if (lua_pcall(thread, 1, LUA_MULTRET, 0) == LUA_OK)
        return true;
    reportError(thread);
    lua_settop(thread, base);
    return false;
}

bool zScriptVM::setThreadObject(lua_State* thread, zObject* object) {
    // The entry is written through the main thread, which is never
    // suspended; the thread only lends its own value.
    if (!thread || !lua_checkstack(thread, 1)) {
        logPrintfNarrow("LUA: stack overflow");
        return false;
    }
    return callProtected(mainThreadOf(thread), [thread, object](lua_State* state) {
        lua_pushthread(thread);
        lua_xmove(thread, state, 1);
        if (object)
            lua_pushlightuserdata(state, object);
        else
            lua_pushnil(state);
        lua_rawset(state, LUA_REGISTRYINDEX);
    });
}

zObject* zScriptVM::getThreadObject(lua_State* thread) {
    lua_pushthread(thread);
    lua_rawget(thread, LUA_REGISTRYINDEX);
    zObject* object = lua_islightuserdata(thread, -1) ? static_cast<zObject*>(lua_touserdata(thread, -1)) : nullptr;
    lua_pop(thread, 1);
    return object;
}

zScriptVM& getScriptVM() {
    static zScriptVM s_vm;
    return s_vm;
}
