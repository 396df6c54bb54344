#pragma once
// Counts the calls that level scripts make to the game's script functions:
// once the game has registered them, each global of the list is replaced by
// a closure that counts, then calls the game's own function with the same
// arguments and answers its results.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct lua_State;

namespace campaigntest {

// The game's 42 script functions.
const std::vector<const char*>& gameScriptFunctionNames();

class ScriptCallCounter {
public:
    // Wraps every listed global of the state that is a function; answers
    // the names that were not functions.
    std::vector<std::string> wrap(lua_State* state);

    int64_t calls(const std::string& name) const;
    // The listed functions never called, in list order.
    std::vector<std::string> neverCalled() const;

private:
    // Counters live in a map whose nodes never move: the closures keep their addresses.
    std::map<std::string, int64_t> m_calls;
};

} // namespace campaigntest
