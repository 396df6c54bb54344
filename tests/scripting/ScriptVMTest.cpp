/*
 * Tests of the script machine on the one shared state. They check that there is a single machine
 * and global scope, and that failing scripts each log exactly one "LUA: " line and leave the state
 * runnable. They also check that oversized error messages are cut, that precompiled chunks are
 * refused, and that script threads carry their owner object and are anchored off the main stack.
 * Each test pairs every push with a pop, because the fixture expects the main stack to be empty at
 * both ends.
 */
#include "core/zScriptScope.h"
#include "scripting/zScriptVM.h"

#include "scripting/ScriptTestSupport.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using scripttest::LogCapture;
using scripttest::ScriptFixture;

class ScriptVMTest : public ScriptFixture {};

TEST_F(ScriptVMTest, OneMachineAndOneGlobalScope) {
    zScriptVM& vm = getScriptVM();
    EXPECT_EQ(&getScriptVM(), &vm);
    EXPECT_EQ(&getScriptScope(), &vm.getGlobalScope());
    EXPECT_EQ(&getScriptScope(), &getScriptScope());
    EXPECT_NE(vm.getState(), nullptr);
}

TEST_F(ScriptVMTest, StandardLibrariesAreReachable) {
    // Each lookup pushes one value, and the pop keeps the stack at zero for TearDown.
    for (const char* library : {"_G", "package", "coroutine", "table", "io", "os", "string", "bit32", "math", "debug"}) {
        lua_getglobal(state(), library);
        EXPECT_TRUE(lua_istable(state(), -1)) << library;
        lua_pop(state(), 1);
    }
}

TEST_F(ScriptVMTest, BoundClassesLiveInTheSameState) {
    for (const char* name : {"zObject", "zEvent", "zComponent2"}) {
        lua_getglobal(state(), name);
        EXPECT_TRUE(lua_istable(state(), -1)) << name;
        // The global static table and the registry metatable are both pushed, hence the pop of
        // two.
        luaL_getmetatable(state(), name);
        EXPECT_TRUE(lua_istable(state(), -1)) << name;
        lua_pop(state(), 2);
    }
}

TEST_F(ScriptVMTest, ScriptErrorLogsTheMessageOnce) {
    // Level 0 adds no position prefix, so the log line is exactly the message; a number is shown
    // as its text, and a table gets the fixed wording.
    EXPECT_EQ(runFailing("error('boom', 0)"), "LUA: boom");
    EXPECT_EQ(runFailing("error(42, 0)"), "LUA: 42");
    EXPECT_EQ(runFailing("error({})"), "LUA: (error object is a table value)");
    // A plain assignment after three failures proves the state still runs.
    EXPECT_TRUE(run("afterError = 'still running'"));
    EXPECT_EQ(globalString("afterError"), "still running");
}

// Scripts are content: whatever they do, the engine gets one "LUA: " line.
struct BadScript {
    const char* title;
    const char* text;
    const char* messagePart;
};

// Each messagePart must occur somewhere in the single logged line; the memory cases expect the
// allocator to refuse growth past kMemoryLimit.
const BadScript kBadScripts[] = {
    {"syntax error", "local = 1", "expected near '='"},
    {"unfinished chunk", "function f(", "expected"},
    {"runtime error", "local t = nil; return t.x", "attempt to index"},
    {"wrong argument type", "string.rep({}, 2)", "bad argument #1 to 'rep'"},
    {"call of a non-function", "zObject()", "attempt to call"},
    {"infinite recursion", "local function f() return 1 + f() end return f()", "stack overflow"},
    {"recursion through C", "local t = setmetatable({}, {__index = function(t, k) return t[k] end}) return t.x",
     "stack overflow"},
    {"huge string", "return string.rep('x', 2^30)", "not enough memory"},
    {"growing string", "local s = string.rep('x', 2^20) while true do s = s .. s end", "not enough memory"},
    {"huge table", "local t = {} for i = 1, 2^40 do t[i] = i end", "not enough memory"},
    {"binary chunk", "assert(load(string.dump(function() end), 'x', 't'))", "attempt to load a binary chunk"},
};

TEST_F(ScriptVMTest, BadScriptsGiveOneLogLineAndLeaveTheStateUsable) {
    for (const BadScript& bad : kBadScripts) {
        SCOPED_TRACE(bad.title);
        std::string line = runFailing(bad.text);
        // rfind at position 0 returning 0 is a starts-with test.
        EXPECT_EQ(line.rfind("LUA: ", 0), 0u) << line;
        EXPECT_NE(line.find(bad.messagePart), std::string::npos) << line;
        EXPECT_LE(getScriptVM().getMemoryUsed(), zScriptVM::kMemoryLimit);
        // Collecting the failed script's garbage before the next case keeps earlier failures from
        // pushing later ones over the limit.
        collect();
        // The global "usable" grows by one on each case, so every case must leave the state
        // working.
        EXPECT_TRUE(run("usable = (usable or 0) + 1"));
    }
}

TEST_F(ScriptVMTest, HugeErrorMessagesAreCutInTheLog) {
    // A 10,000,000-byte message must reach the log cut to under 10000 characters, still starting
    // with it.
    std::string line = runFailing("error(string.rep('y', 10000000), 0)");
    EXPECT_EQ(line.rfind("LUA: yyyy", 0), 0u);
    EXPECT_LT(line.size(), 10000u);
}

TEST_F(ScriptVMTest, PrecompiledChunksAreRefused) {
    std::string line = runFailing("\x1bLua");
    EXPECT_NE(line.find("binary"), std::string::npos) << line;
}

// Reports the name of the object the running thread works for, or nil.
int threadObjectName(lua_State* thread) {
    zObject* object = zScriptVM::getThreadObject(thread);
    // Returning zero results hands the script nil.
    if (!object)
        return 0;
    lua_pushstring(thread, toNarrow(object->getName()).c_str());
    return 1;
}

TEST_F(ScriptVMTest, ThreadsKnowTheObjectTheyRunFor) {
    // The global is removed at the end so later tests do not see it.
    lua_register(state(), "threadObjectName", &threadObjectName);
    zObject owner;
    owner.setName(u"owner");
    {
        zScriptThread thread(state());
        // Only this thread gets the owner; the coroutine created inside it finds none, so it
        // stores 'none', and the main state stays unbound.
        zScriptVM::setThreadObject(thread.getState(), &owner);
        const char* script = "fromThread = threadObjectName()\n"
                             "local co = coroutine.create(function() fromCoroutine = threadObjectName() or 'none' end)\n"
                             "coroutine.resume(co)";
        ASSERT_TRUE(getScriptVM().runString(script, strlen(script), "=test", thread.getState()));
        EXPECT_EQ(globalString("fromThread"), "owner");
        EXPECT_EQ(globalString("fromCoroutine"), "none");
        EXPECT_EQ(zScriptVM::getThreadObject(state()), nullptr);
    }
    lua_pushnil(state());
    lua_setglobal(state(), "threadObjectName");
}

TEST_F(ScriptVMTest, ThreadsAreAnchoredOffTheMainStack) {
    // Far more threads than the main stack has room for without growing it.
    const int kThreadCount = 5000;
    std::vector<std::unique_ptr<zScriptThread>> threads;
    for (int i = 0; i < kThreadCount; ++i)
        threads.push_back(std::make_unique<zScriptThread>(state()));
    EXPECT_EQ(lua_gettop(state()), 0);
    // Collecting before use shows the threads survive; every 500th is then run.
    collect();
    for (int i = 0; i < kThreadCount; i += kThreadCount / 10) {
        lua_State* thread = threads[i]->getState();
        ASSERT_EQ(lua_status(thread), LUA_OK);
        ASSERT_TRUE(getScriptVM().runString("anchored = true", 15, "=test", thread));
    }
    // Released threads are collectable again: memory falls back.
    size_t held = getScriptVM().getMemoryUsed();
    // Destroying the wrappers releases their anchors, so the next collection frees them and memory
    // drops below the earlier reading.
    threads.clear();
    collect();
    EXPECT_LT(getScriptVM().getMemoryUsed(), held);
}

} // namespace
