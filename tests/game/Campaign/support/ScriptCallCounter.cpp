/*
 * Replaces each listed Lua global that is a function with a C closure that holds a pointer to its
 * counter and the original function. A call through the closure bumps the counter and forwards
 * every argument and every result. The counts stay in m_calls, so calls and neverCalled read them
 * after scripts have run, and names that were never wrapped read as zero.
 */
#include "game/Campaign/support/ScriptCallCounter.h"

#include "game/Level/support/GameScriptNames.h"

#include <lua.hpp>

#include <iterator>

namespace campaigntest {

namespace {

// Upvalue 1: the counter; upvalue 2: the game's function.
int countedCall(lua_State* state) {
    auto* counter = static_cast<int64_t*>(lua_touserdata(state, lua_upvalueindex(1)));
    ++*counter;
    const int arguments = lua_gettop(state);
    lua_pushvalue(state, lua_upvalueindex(2));
    // Putting the original function beneath the arguments places it where lua_call expects it, and
    // LUA_MULTRET keeps all its returns.
    lua_insert(state, 1);
    lua_call(state, arguments, LUA_MULTRET);
    // After the call only the results remain on the stack, so the stack height is the number of
    // results handed back.
    return lua_gettop(state);
}

} // namespace

const std::vector<const char*>& gameScriptFunctionNames() {
    static const std::vector<const char*> s_names(std::begin(gamescripttest::kGameScriptFunctionNames),
                                                   std::end(gamescripttest::kGameScriptFunctionNames));
    return s_names;
}

std::vector<std::string> ScriptCallCounter::wrap(lua_State* state) {
    std::vector<std::string> notFunctions;
    for (const char* name : gameScriptFunctionNames()) {
        lua_getglobal(state, name);
        if (!lua_isfunction(state, -1)) {
            lua_pop(state, 1);
            notFunctions.push_back(name);
            continue;
        }
        // The counter is created at zero the first time a name is wrapped.
        int64_t& counter = m_calls[name];
        lua_pushlightuserdata(state, &counter);
        // Moving the counter under the function makes the counter upvalue 1 and the function
        // upvalue 2, as countedCall reads them.
        lua_insert(state, -2);
        lua_pushcclosure(state, &countedCall, 2);
        lua_setglobal(state, name);
    }
    return notFunctions;
}

int64_t ScriptCallCounter::calls(const std::string& name) const {
    auto found = m_calls.find(name);
    return found == m_calls.end() ? 0 : found->second;
}

std::vector<std::string> ScriptCallCounter::neverCalled() const {
    std::vector<std::string> names;
    for (const char* name : gameScriptFunctionNames())
        if (calls(name) == 0)
            names.push_back(name);
    return names;
}

} // namespace campaigntest
