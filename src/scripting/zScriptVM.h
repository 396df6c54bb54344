#pragma once
// The single Lua state in which every script runs, with the global binding
// scope through which classes are bound, the map from script threads to the
// objects they run for, and the common report of script errors.

#include <lua.hpp>

#include <cstddef>
#include <memory>
#include <type_traits>

class zObject;
class zScriptScope;

// A coroutine thread of the script machine, kept from collection by a
// registry reference for as long as this object lives (which must end
// before the machine closes). Its thread-to-object entry goes with it.
// When the machine cannot make the thread (its memory is used up) the
// failure is logged and getState() answers none.
class zScriptThread {
public:
    explicit zScriptThread(lua_State* mainState);
    ~zScriptThread();
    zScriptThread(const zScriptThread&) = delete;
    zScriptThread& operator=(const zScriptThread&) = delete;

    lua_State* getState() const { return m_thread; }

private:
    lua_State* m_mainState;
    lua_State* m_thread;
    int m_anchor;
};

class zScriptVM {
public:
    zScriptVM();
    ~zScriptVM();
    zScriptVM(const zScriptVM&) = delete;
    zScriptVM& operator=(const zScriptVM&) = delete;

    lua_State* getState() const { return m_state; }
    zScriptScope& getGlobalScope() const { return *m_globalScope; }

    // Bytes the state holds now; allocations past the limit fail inside the
    // script as "not enough memory".
    size_t getMemoryUsed() const { return m_memoryUsed; }
    static constexpr size_t kMemoryLimit = size_t(256) << 20;

    // Loads and runs a chunk on the given thread (the main state by default);
    // a failure is reported and answers false.
    bool runString(const char* text, size_t length, const char* chunkName, lua_State* thread = nullptr);
    bool runString(const char* text, const char* chunkName = "=script");

    // Logs the error value on top of the thread's stack as "LUA: <message>"
    // and pops it.
    static void reportError(lua_State* thread);

    // Runs body(thread) inside a protected call on the thread, so that no
    // Lua error its calls raise (out of memory, a failing "__gc", a
    // metamethod) unwinds the C++ frames around it. The body itself must
    // hold nothing with a destructor where Lua may raise. What the body
    // leaves on its stack stays on the thread's stack. After an error
    // nothing stays, the error is logged ("LUA: <message>") and the answer
    // is false. The thread must not be suspended.
    template <typename Body>
    static bool callProtected(lua_State* thread, Body&& body) {
        using BodyType = std::remove_reference_t<Body>;
        return callProtected(
            thread, [](lua_State* state, void* context) { (*static_cast<BodyType*>(context))(state); },
            const_cast<void*>(static_cast<const void*>(&body)));
    }
    static bool callProtected(lua_State* thread, void (*run)(lua_State* state, void* context), void* context);

    // The object a thread runs for: set by its owner, cleared with null.
    // Works on suspended and failed threads too; false when the machine
    // could not record it (logged).
    static bool setThreadObject(lua_State* thread, zObject* object);
    // The object of the running thread; null for the main thread and for
    // coroutines that scripts made themselves.
    static zObject* getThreadObject(lua_State* thread);

private:
    static void* allocate(void* userData, void* block, size_t oldSize, size_t newSize);

    size_t m_memoryUsed = 0;
    lua_State* m_state = nullptr;
    std::unique_ptr<zScriptScope> m_globalScope;
};

// The single script machine, made on the first call and closed at exit.
zScriptVM& getScriptVM();
