#pragma once
// The class-binding layer: bound classes get a class metatable in the Lua
// registry under their name, a const twin under "const " and the name, and
// a static table in the globals, each chained to its base's by "__parent".
// Objects cross into scripts as userdata that hold the object; a count map
// keeps objects alive while scripts hold them.

#include "core/zObject.h"
#include "core/zScriptScope.h"

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

// The content of a bound userdata: the object and the generation of its
// count entry, by which a userdata sees that its object has gone.
struct zScriptObjectSlot {
    zObject* object;
    uint64_t generation;
};

// Per object: the counts that scripts hold. An entry is forgotten when its
// object is deleted, whoever deletes it.
class zScriptObjectCounts {
public:
    zScriptObjectCounts() = default;
    zScriptObjectCounts(const zScriptObjectCounts&) = delete;
    zScriptObjectCounts& operator=(const zScriptObjectCounts&) = delete;

    // Adds to the count of a live object; answers the generation that the
    // userdata holding it carries.
    uint64_t add(zObject* object, int amount);
    // The object of a slot, or null once it has been deleted.
    zObject* resolve(const zScriptObjectSlot& slot);
    // Gives up one count of the slot and empties it. The object is deleted
    // when no count is left and nothing else counts it.
    void release(zScriptObjectSlot& slot);
    // The count held for a live object; 0 when none.
    int getCount(const zObject* object);

private:
    struct Entry {
        int count = 0;
        uint64_t generation = 0;
        zWeakRef target;
    };
    // The entry of a live object; an entry whose object is gone is dropped.
    Entry* find(const zObject* object);

    std::unordered_map<const zObject*, Entry> m_entries;
    uint64_t m_lastGeneration = 0;
};

zScriptObjectCounts& getScriptObjectCounts();

// A binding scope over a Lua state: the global scope (empty path) or the
// scope of one class (path = the class name).
class zLuaScriptScope : public zScriptScope {
public:
    // A non-empty path makes a new static table in the globals under it.
    // Members are added on class scopes only.
    zLuaScriptScope(lua_State* state, const std::string& path);

    void rootClass(const zClass* record) override;
    std::unique_ptr<zScriptScope> subclass(const zClass* record, const zString& parentName) override;
    void constructor(Factory factory) override;
    void constMethod(const char* name, ConstMethod method, const zClass* resultClass) override;

private:
    // Makes (or reuses) the class metatable and its const twin of a class.
    void makeClassTables(const std::string& name);

    lua_State* m_state;
    std::string m_path;
};

// The userdata at the index, checked to be of the expected class (exactly,
// or that class or one derived from it); raises a Lua argument error
// "<expected> expected, got <type>" otherwise.
zScriptObjectSlot* checkClass(lua_State* state, int index, const char* expectedName, bool exact);
// checkClass, then the live object it holds; a deleted one raises an error.
zObject* checkObject(lua_State* state, int index, const char* expectedName, bool exact = false);
// The live object of the userdata at the index when it is of the expected
// class or one derived from it; null otherwise. Never raises.
zObject* testObject(lua_State* state, int index, const char* expectedName);
// Pushes an object as a userdata of the named bound class, adding the count
// to its entry; nil for null. An object of a class that is not bound is an
// opaque light userdata and is not counted.
void pushObject(lua_State* state, zObject* object, const char* className, int count);
