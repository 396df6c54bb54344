#include "scripting/zScriptBinding.h"

#include "core/zLog.h"
#include "scripting/zScriptVM.h"

#include <cstdio>
#include <cstring>

// The C functions below run inside Lua calls, whose errors unwind with
// longjmp: they hold nothing with a destructor where Lua may raise.

namespace {

const char* const kConstPrefix = "const ";
const size_t kConstPrefixLength = 6;
// Counts that a userdata adds for its object: one for an object a script
// constructed, two for a method's result, which the script side must never
// delete.
const int kConstructedCount = 1;
const int kMethodResultCount = 2;
// Longer "__parent" chains are taken as a loop a script made.
const int kMaxClassDepth = 64;
const size_t kMessageSize = 256;

std::string constName(const std::string& name) {
    return kConstPrefix + name;
}

void rawSetField(lua_State* state, int table, const char* key) {
    table = lua_absindex(state, table);
    lua_pushstring(state, key);
    lua_insert(state, -2);
    lua_rawset(state, table);
}

void rawGetField(lua_State* state, int table, const char* key) {
    table = lua_absindex(state, table);
    lua_pushstring(state, key);
    lua_rawget(state, table);
}

int raiseClassChainTooDeep(lua_State* state) {
    return luaL_error(state, "class chain deeper than %d", kMaxClassDepth);
}

// Walks from the table at the top of the stack through "__parent" for a
// table holding the key in the sub-table field; pushes the value found
// (nil when none) and answers whether it was found. The start is replaced.
bool findInChain(lua_State* state, int key, const char* field) {
    int table = lua_gettop(state);
    for (int depth = 0; depth < kMaxClassDepth; ++depth) {
        rawGetField(state, table, field);
        if (lua_istable(state, -1)) {
            lua_pushvalue(state, key);
            lua_rawget(state, -2);
            if (!lua_isnil(state, -1)) {
                lua_replace(state, table);
                lua_settop(state, table);
                return true;
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);
        rawGetField(state, table, "__parent");
        lua_replace(state, table);
        if (!lua_istable(state, table))
            return false;
    }
    raiseClassChainTooDeep(state);
    return false;
}

// Arguments: the indexed value, the key.
int indexMetamethod(lua_State* state) {
    if (!lua_getmetatable(state, 1)) {
        lua_pushnil(state);
        return 1;
    }
    int table = lua_gettop(state);
    for (int depth = 0; depth < kMaxClassDepth; ++depth) {
        lua_pushvalue(state, 2);
        lua_rawget(state, table);
        if (!lua_isnil(state, -1))
            return 1;
        lua_pop(state, 1);

        rawGetField(state, table, "__propget");
        if (lua_istable(state, -1)) {
            lua_pushvalue(state, 2);
            lua_rawget(state, -2);
            if (!lua_isnil(state, -1)) {
                lua_pushvalue(state, 1);
                lua_call(state, 1, 1);
                return 1;
            }
            lua_pop(state, 1);
        }
        lua_pop(state, 1);

        rawGetField(state, table, "__const");
        if (lua_istable(state, -1)) {
            lua_pushvalue(state, 2);
            lua_rawget(state, -2);
            if (!lua_isnil(state, -1))
                return 1;
            lua_pop(state, 1);
        }
        lua_pop(state, 1);

        rawGetField(state, table, "__parent");
        lua_replace(state, table);
        if (!lua_istable(state, table)) {
            lua_pushnil(state);
            return 1;
        }
    }
    return raiseClassChainTooDeep(state);
}

int raiseNotAProperty(lua_State* state) {
    return luaL_error(state, "attempt to set %s, which isn't a property", luaL_tolstring(state, 2, nullptr));
}

// Arguments: object, key, value.
int newindexMetamethod(lua_State* state) {
    if (!lua_getmetatable(state, 1) || !findInChain(state, 2, "__propset"))
        return raiseNotAProperty(state);
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 3);
    lua_call(state, 2, 0);
    return 0;
}

// Arguments: static table, key, value.
int staticNewindexMetamethod(lua_State* state) {
    lua_pushvalue(state, 1);
    if (!findInChain(state, 2, "__propset"))
        return raiseNotAProperty(state);
    lua_pushvalue(state, 3);
    lua_call(state, 1, 0);
    return 0;
}

// The slot of the userdata at the index when it is of the expected class;
// otherwise null, with the type name of the value in typeName.
zScriptObjectSlot* testClass(lua_State* state, int index, const char* expectedName, bool exact,
                             char* typeName, size_t typeNameSize) {
    index = lua_absindex(state, index);
    int top = lua_gettop(state);
    std::snprintf(typeName, typeNameSize, "%s", luaL_typename(state, index));
    if (lua_type(state, index) != LUA_TUSERDATA || !lua_getmetatable(state, index)) {
        lua_settop(state, top);
        return nullptr;
    }
    int table = lua_gettop(state);
    rawGetField(state, table, "__type");
    if (lua_type(state, -1) == LUA_TSTRING)
        std::snprintf(typeName, typeNameSize, "%s", lua_tostring(state, -1));
    lua_pop(state, 1);
    lua_getfield(state, LUA_REGISTRYINDEX, expectedName);
    int expected = lua_gettop(state);
    bool matches = false;
    if (lua_istable(state, expected) && lua_rawlen(state, index) >= sizeof(zScriptObjectSlot)) {
        if (exact) {
            matches = lua_rawequal(state, table, expected) != 0;
        } else {
            for (int depth = 0; depth < kMaxClassDepth && !matches && lua_istable(state, table); ++depth) {
                rawGetField(state, table, "__const");
                matches = lua_rawequal(state, table, expected) || lua_rawequal(state, -1, expected);
                lua_pop(state, 1);
                rawGetField(state, table, "__parent");
                lua_replace(state, table);
            }
        }
    }
    lua_settop(state, top);
    return matches ? static_cast<zScriptObjectSlot*>(lua_touserdata(state, index)) : nullptr;
}

int raiseArgumentError(lua_State* state, int index, const char* format, const char* expectedName,
                       const char* typeName) {
    const char* message = lua_pushfstring(state, format, expectedName, typeName);
    return luaL_argerror(state, index, message);
}

// The "__gc" of class metatables; upvalue 1: the metatable's name. Never
// raises: a userdata whose metatable a script swapped is left alone.
int collectObject(lua_State* state) {
    char typeName[kMessageSize];
    zScriptObjectSlot* slot =
        testClass(state, 1, lua_tostring(state, lua_upvalueindex(1)), true, typeName, sizeof(typeName));
    if (slot && slot->object)
        getScriptObjectCounts().release(*slot);
    return 0;
}

// The static table's "__call"; upvalue 1: the class metatable, upvalue 2:
// the factory. Every argument is ignored.
int constructObject(lua_State* state) {
    zScriptScope::Factory factory =
        *static_cast<zScriptScope::Factory*>(lua_touserdata(state, lua_upvalueindex(2)));
    // Made before the object, so that running out of memory loses nothing.
    zScriptObjectSlot* slot = static_cast<zScriptObjectSlot*>(lua_newuserdata(state, sizeof(zScriptObjectSlot)));
    zObject* object = factory();
    slot->object = object;
    slot->generation = getScriptObjectCounts().add(object, kConstructedCount);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_setmetatable(state, -2);
    return 1;
}

// Upvalue 1: the const class name, 2: the method, 3: the result class name.
int callBoundConstMethod(lua_State* state) {
    zObject* self = checkObject(state, 1, lua_tostring(state, lua_upvalueindex(1)), false);
    zScriptScope::ConstMethod method =
        *static_cast<zScriptScope::ConstMethod*>(lua_touserdata(state, lua_upvalueindex(2)));
    pushObject(state, method(self), lua_tostring(state, lua_upvalueindex(3)), kMethodResultCount);
    return 1;
}

void pushGcClosure(lua_State* state, const std::string& tableName) {
    lua_pushstring(state, tableName.c_str());
    lua_pushcclosure(state, &collectObject, 1);
}

// Fills the metatable on top of the stack.
void fillClassMetatable(lua_State* state, const std::string& tableName, bool withSetters) {
    lua_pushcfunction(state, &indexMetamethod);
    rawSetField(state, -2, "__index");
    lua_pushcfunction(state, &newindexMetamethod);
    rawSetField(state, -2, "__newindex");
    pushGcClosure(state, tableName);
    rawSetField(state, -2, "__gc");
    lua_pushstring(state, tableName.c_str());
    rawSetField(state, -2, "__type");
    lua_newtable(state);
    rawSetField(state, -2, "__propget");
    if (withSetters) {
        lua_newtable(state);
        rawSetField(state, -2, "__propset");
    }
}

// Sets "__parent" of the table below the top of the stack to the table on
// top, and pops both.
void linkParentAndPop(lua_State* state) {
    rawSetField(state, -2, "__parent");
    lua_pop(state, 1);
}

} // namespace

uint64_t zScriptObjectCounts::add(zObject* object, int amount) {
    Entry* entry = find(object);
    if (!entry) {
        entry = &m_entries[object];
        entry->generation = ++m_lastGeneration;
        entry->target = object;
    }
    entry->count += amount;
    return entry->generation;
}

zObject* zScriptObjectCounts::resolve(const zScriptObjectSlot& slot) {
    Entry* entry = find(slot.object);
    return entry && entry->generation == slot.generation ? slot.object : nullptr;
}

void zScriptObjectCounts::release(zScriptObjectSlot& slot) {
    zObject* object = resolve(slot) ? slot.object : nullptr;
    slot.object = nullptr;
    if (!object)
        return;
    Entry& entry = m_entries.find(object)->second;
    // An object that something else counts is left to its other owners.
    if (--entry.count >= 1 || object->getRefCount() != 0)
        return;
    m_entries.erase(object);
    delete object;
}

int zScriptObjectCounts::getCount(const zObject* object) {
    Entry* entry = find(object);
    return entry ? entry->count : 0;
}

zScriptObjectCounts::Entry* zScriptObjectCounts::find(const zObject* object) {
    auto it = m_entries.find(object);
    if (it == m_entries.end())
        return nullptr;
    if (!it->second.target.get()) {
        m_entries.erase(it);
        return nullptr;
    }
    return &it->second;
}

zScriptObjectCounts& getScriptObjectCounts() {
    static zScriptObjectCounts s_counts;
    return s_counts;
}

// Registration runs its Lua calls protected: a failure is logged and the
// binding left incomplete, never unwound through these frames.

namespace {

// A new static table in the globals under the name: its own metatable, with
// the class lookups and empty property tables.
void makeStaticTable(lua_State* state, const char* name) {
    lua_pushglobaltable(state);
    lua_pushstring(state, name);
    lua_newtable(state);
    lua_pushvalue(state, -1);
    lua_setmetatable(state, -2);
    lua_pushcfunction(state, &indexMetamethod);
    rawSetField(state, -2, "__index");
    lua_pushcfunction(state, &staticNewindexMetamethod);
    rawSetField(state, -2, "__newindex");
    lua_newtable(state);
    rawSetField(state, -2, "__propget");
    lua_newtable(state);
    rawSetField(state, -2, "__propset");
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

// Sets "__parent" of the table named in the registry (or, for globals, the
// global) to the table of the parent's name.
void linkParents(lua_State* state, const char* name, const char* parent, const char* constant,
                 const char* constantParent) {
    luaL_getmetatable(state, name);
    luaL_getmetatable(state, parent);
    linkParentAndPop(state);

    luaL_getmetatable(state, constant);
    luaL_getmetatable(state, constantParent);
    linkParentAndPop(state);

    lua_getglobal(state, name);
    lua_getglobal(state, parent);
    linkParentAndPop(state);
}

} // namespace

zLuaScriptScope::zLuaScriptScope(lua_State* state, const std::string& path) : m_state(state), m_path(path) {
    if (m_path.empty())
        return;
    const char* name = m_path.c_str();
    zScriptVM::callProtected(m_state, [name](lua_State* lua) { makeStaticTable(lua, name); });
}

void zLuaScriptScope::makeClassTables(const std::string& name) {
    const std::string constant = constName(name);
    zScriptVM::callProtected(m_state, [&name, &constant](lua_State* state) {
        luaL_newmetatable(state, name.c_str());
        fillClassMetatable(state, name, true);
        luaL_newmetatable(state, constant.c_str());
        fillClassMetatable(state, constant, false);
        rawSetField(state, -2, "__const");
        lua_pop(state, 1);
    });
}

void zLuaScriptScope::rootClass(const zClass* record) {
    std::string name = toNarrow(record->getName());
    zLuaScriptScope classScope(m_state, name);
    makeClassTables(name);
}

std::unique_ptr<zScriptScope> zLuaScriptScope::subclass(const zClass* record, const zString& parentName) {
    const std::string name = toNarrow(record->getName());
    const std::string parent = toNarrow(parentName);
    bool parentBound = false;
    zScriptVM::callProtected(m_state, [&parent, &parentBound](lua_State* state) {
        luaL_getmetatable(state, parent.c_str());
        parentBound = lua_istable(state, -1);
        lua_pop(state, 1);
    });
    if (!parentBound)
        reportAssert("classname<Base>::name() != classname_unknown", __FILE__, __LINE__,
                     zString(u"binding ") + record->getName() + u" before its base " + parentName);

    auto classScope = std::make_unique<zLuaScriptScope>(m_state, name);
    makeClassTables(name);
    if (!parentBound)
        return classScope;

    const std::string constant = constName(name);
    const std::string constantParent = constName(parent);
    zScriptVM::callProtected(m_state, [&](lua_State* state) {
        linkParents(state, name.c_str(), parent.c_str(), constant.c_str(), constantParent.c_str());
    });
    return classScope;
}

void zLuaScriptScope::constructor(Factory factory) {
    if (m_path.empty())
        return; // members belong to class scopes
    const char* path = m_path.c_str();
    zScriptVM::callProtected(m_state, [path, factory](lua_State* state) {
        lua_getglobal(state, path);
        luaL_getmetatable(state, path);
        *static_cast<Factory*>(lua_newuserdata(state, sizeof(Factory))) = factory;
        lua_pushcclosure(state, &constructObject, 2);
        rawSetField(state, -2, "__call");
        lua_pop(state, 1);
    });
}

void zLuaScriptScope::constMethod(const char* name, ConstMethod method, const zClass* resultClass) {
    if (m_path.empty())
        return;
    const std::string selfName = constName(m_path);
    const std::string resultName = toNarrow(resultClass->getName());
    zScriptVM::callProtected(m_state, [&, name, method](lua_State* state) {
        luaL_getmetatable(state, selfName.c_str());
        lua_pushstring(state, selfName.c_str());
        *static_cast<ConstMethod*>(lua_newuserdata(state, sizeof(ConstMethod))) = method;
        lua_pushstring(state, resultName.c_str());
        lua_pushcclosure(state, &callBoundConstMethod, 3);
        rawSetField(state, -2, name);
        lua_pop(state, 1);
    });
}

namespace {

zScriptObjectSlot* checkSlot(lua_State* state, int index, const char* expectedName, bool exact, char* typeName,
                             size_t typeNameSize) {
    zScriptObjectSlot* slot = testClass(state, index, expectedName, exact, typeName, typeNameSize);
    if (!slot) {
        const char* shownName = expectedName;
        if (exact && std::strncmp(shownName, kConstPrefix, kConstPrefixLength) == 0)
            shownName += kConstPrefixLength;
        raiseArgumentError(state, index, "%s expected, got %s", shownName, typeName);
    }
    return slot;
}

} // namespace

zScriptObjectSlot* checkClass(lua_State* state, int index, const char* expectedName, bool exact) {
    char typeName[kMessageSize];
    return checkSlot(state, index, expectedName, exact, typeName, sizeof(typeName));
}

zObject* checkObject(lua_State* state, int index, const char* expectedName, bool exact) {
    char typeName[kMessageSize];
    zScriptObjectSlot* slot = checkSlot(state, index, expectedName, exact, typeName, sizeof(typeName));
    zObject* object = getScriptObjectCounts().resolve(*slot);
    if (!object)
        raiseArgumentError(state, index, "%s expected, got a deleted %s", expectedName, typeName);
    return object;
}

zObject* testObject(lua_State* state, int index, const char* expectedName) {
    char typeName[kMessageSize];
    zScriptObjectSlot* slot = testClass(state, index, expectedName, false, typeName, sizeof(typeName));
    return slot ? getScriptObjectCounts().resolve(*slot) : nullptr;
}

void pushObject(lua_State* state, zObject* object, const char* className, int count) {
    if (!object) {
        lua_pushnil(state);
        return;
    }
    luaL_getmetatable(state, className);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_pushlightuserdata(state, object);
        return;
    }
    zScriptObjectSlot* slot = static_cast<zScriptObjectSlot*>(lua_newuserdata(state, sizeof(zScriptObjectSlot)));
    slot->object = object;
    slot->generation = getScriptObjectCounts().add(object, count);
    lua_insert(state, -2);
    lua_setmetatable(state, -2);
}
