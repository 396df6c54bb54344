#include "scripting/zScriptLibrary.h"

#include "core/zLog.h"
#include "scripting/zScript.h"
#include "scripting/zScriptVM.h"

#include <lua.hpp>

#include <memory>
#include <string>

const char* const kScriptLibraryFolder = "res/scripts/library/";

namespace {

const char* const kLibraryExtension = ".lua";
// Lua's searcher list is package.searchers; the preload searcher stays first
// and the library searcher comes second and last.
const int kLibrarySearcherIndex = 2;

enum class Search { FOUND, MISSING, BROKEN };

// The library's path, or empty for a name that would leave the folder.
std::string libraryPath(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.back() == '.' || name.find("..") != std::string::npos ||
        name.find_first_of("/\\") != std::string::npos)
        return std::string();
    std::string path = kScriptLibraryFolder;
    for (char unit : name)
        path += unit == '.' ? '/' : unit;
    return path + kLibraryExtension;
}

// Pushes what the searcher answers: for FOUND the compiled chunk and its
// path, for MISSING why there is none, for BROKEN the compiler's message.
// Runs its Lua calls in a protected call, so that nothing here unwinds past
// the strings it holds; a failure there is logged and pushes nothing.
Search pushLibrary(lua_State* state, const std::string& name) {
    const std::string path = libraryPath(name);
    std::unique_ptr<zScript> script(path.empty() ? nullptr : zScript::create(zString(path.c_str())));
    const std::string text = script ? toNarrow(script->getText()) : std::string();
    const std::string chunkName = "@" + path;
    Search search = script ? Search::FOUND : Search::MISSING;
    zScriptVM::callProtected(state, [&](lua_State* thread) {
        if (search == Search::MISSING) {
            if (path.empty())
                lua_pushfstring(thread, "\n\t'%s' names no library file", name.c_str());
            else
                lua_pushfstring(thread, "\n\tno file '%s' in the pack or on the disk", path.c_str());
        } else if (luaL_loadbufferx(thread, text.data(), text.size(), chunkName.c_str(), "t") != LUA_OK) {
            // Text only, as for every script. The message is left as the answer.
            search = Search::BROKEN;
        } else {
            lua_pushstring(thread, path.c_str());
        }
    });
    return search;
}

// The searcher: package.searchers calls it with the module's name.
int searchScriptLibrary(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    const int base = lua_gettop(state);
    const Search search = pushLibrary(state, name);
    const int pushed = lua_gettop(state) - base;
    // Nothing was pushed when the protected call failed (already logged).
    if (pushed == 0)
        return luaL_error(state, "cannot read the script library '%s'", name);
    if (search == Search::BROKEN)
        return luaL_error(state, "error loading script library '%s':\n\t%s", name, lua_tostring(state, -1));
    return pushed;
}

} // namespace

void installScriptLibrarySearcher(lua_State* state) {
    const int base = lua_gettop(state);
    lua_getglobal(state, "package");
    if (lua_istable(state, -1))
        lua_getfield(state, -1, "searchers");
    if (!lua_istable(state, -1)) {
        logPrintfNarrow("LUA: no package.searchers; script libraries cannot be required");
        lua_settop(state, base);
        return;
    }
    // Lua's own searchers go: they read Lua files from package.path (the
    // working folder among them) and C modules from package.cpath.
    for (int i = (int)lua_rawlen(state, -1); i > kLibrarySearcherIndex; --i) {
        lua_pushnil(state);
        lua_rawseti(state, -2, i);
    }
    lua_pushcfunction(state, &searchScriptLibrary);
    lua_rawseti(state, -2, kLibrarySearcherIndex);
    lua_settop(state, base);
}
