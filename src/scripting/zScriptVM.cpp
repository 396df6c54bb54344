#include "scripting/zScriptVM.h"

#include "core/zLog.h"
#include "scripting/zEngineScriptFunctions.h"
#include "scripting/zScriptBinding.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Error messages longer than this are cut in the log.
const int kMaxLoggedErrorLength = 2048;

zScriptScope& provideGlobalScope() {
    return getScriptVM().getGlobalScope();
}

// The registration hooks reach the global scope of the script machine,
// which the first of them makes.
struct GlobalScopeInstaller {
    GlobalScopeInstaller() { setScriptScopeProvider(&provideGlobalScope); }
} s_globalScopeInstaller;

} // namespace

zScriptThread::zScriptThread(lua_State* mainState) : m_mainState(mainState) {
    m_thread = lua_newthread(mainState);
    m_anchor = luaL_ref(mainState, LUA_REGISTRYINDEX);
}

zScriptThread::~zScriptThread() {
    zScriptVM::setThreadObject(m_thread, nullptr);
    luaL_unref(m_mainState, LUA_REGISTRYINDEX, m_anchor);
}

zScriptVM::zScriptVM() {
    // Made first so that it outlives the state, whose closing still releases counts.
    getScriptObjectCounts();
    m_state = lua_newstate(&allocate, this);
    if (!m_state) {
        logPrintfNarrow("LUA: cannot create the script state");
        std::abort();
    }
    luaL_openlibs(m_state);
    registerEngineScriptFunctions(m_state);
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

void zScriptVM::setThreadObject(lua_State* thread, zObject* object) {
    lua_pushthread(thread);
    if (object)
        lua_pushlightuserdata(thread, object);
    else
        lua_pushnil(thread);
    lua_rawset(thread, LUA_REGISTRYINDEX);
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
