/*
 * Checks the Lua class binding. Bound classes are registry tables chained to their base through
 * __parent, each with a const twin; constructed objects are userdata counted by
 * getScriptObjectCounts and deleted at collection unless another owner holds them. Methods check
 * the class of their object, and results of classes that were never bound come back as opaque
 * userdata. Two test classes are registered with binding hooks, and their static members let each
 * test choose what the methods return. The fixture resets those statics, drops its globals and
 * collects after each test.
 */
#include "core/zEvent.h"
#include "core/zScriptScope.h"
#include "scripting/zScriptBinding.h"

#include "scripting/ScriptTestSupport.h"

#include <new>
#include <string>

// A bound class whose const methods answer objects the tests choose.
class ScriptTestHolder : public zObject {
    Z_DECLARE_CLASS(ScriptTestHolder)
public:
    zEvent* getEvent() const { return s_event; }
    zObject* getNothing() const { return nullptr; }
    // What getEvent answers; tests point it at objects on their own stack, and TearDown sets it
    // back to null.
    static zEvent* s_event;
};
zEvent* ScriptTestHolder::s_event = nullptr;

// A class with a record that is never bound.
class ScriptTestUnbound : public zObject {
    Z_DECLARE_CLASS(ScriptTestUnbound)
};

class ScriptTestOpaqueHolder : public zObject {
    Z_DECLARE_CLASS(ScriptTestOpaqueHolder)
public:
    ScriptTestUnbound* getUnbound() const { return &s_unbound; }
    // A static object of a class given no binding hook, so scripts never count it and its userdata
    // has no metatable.
    static ScriptTestUnbound s_unbound;
};
ScriptTestUnbound ScriptTestOpaqueHolder::s_unbound;

Z_DEFINE_CLASS(ScriptTestHolder, zObject)
Z_DEFINE_CLASS(ScriptTestUnbound, zObject)
Z_DEFINE_CLASS(ScriptTestOpaqueHolder, zObject)

namespace {

// Set inside bindHolder to whether the coroutine library was already open when the hook ran; the
// first test expects true.
bool g_librariesBeforeHooks = false;

void bindHolder(zClass* record) {
    lua_State* state = getScriptVM().getState();
    lua_getglobal(state, "coroutine");
    g_librariesBeforeHooks = lua_istable(state, -1);
    lua_pop(state, 1);
    std::unique_ptr<zScriptScope> scope = getScriptScope().subclass(record, u"zObject");
    scope->constructor<ScriptTestHolder>();
    scope->constMethod<&ScriptTestHolder::getEvent>("getEvent");
    scope->constMethod<&ScriptTestHolder::getNothing>("getNothing");
}

void bindOpaqueHolder(zClass* record) {
    std::unique_ptr<zScriptScope> scope = getScriptScope().subclass(record, u"zObject");
    scope->constructor<ScriptTestOpaqueHolder>();
    scope->constMethod<&ScriptTestOpaqueHolder::getUnbound>("getUnbound");
}

} // namespace

// Registering with a hook is what binds each class; ScriptTestUnbound is defined here but never
// registered, so its results stay opaque.
Z_REGISTER_CLASS(ScriptTestHolder, bindHolder);
Z_REGISTER_CLASS(ScriptTestOpaqueHolder, bindOpaqueHolder);

namespace {

using scripttest::ScriptFixture;

class ScriptBindingTest : public ScriptFixture {
protected:
    void TearDown() override {
        // The static is reset before the globals are dropped and collected, so no later test's
        // getEvent answers an object that has gone.
        ScriptTestHolder::s_event = nullptr;
        run("e, h, r = nil, nil, nil");
        collect();
        ScriptFixture::TearDown();
    }

    // The object a global holds, as checkClass sees it.
    // The live object a global holds; null when it is gone.
    zObject* globalObject(const char* name, const char* className) {
        lua_getglobal(state(), name);
        zObject* object = nullptr;
        // Asked for an exact match, so the name must be the object's own class; resolve then gives
        // null once the object is deleted.
        if (lua_type(state(), -1) == LUA_TUSERDATA)
            if (zScriptObjectSlot* slot = checkClass(state(), -1, className, true))
                object = getScriptObjectCounts().resolve(*slot);
        lua_pop(state(), 1);
        return object;
    }

    bool sameTable(const char* first, const char* second) {
        // rawequal compares identity, so no __eq metamethod can make two different tables look
        // equal.
        EXPECT_TRUE(run((std::string("same = rawequal(") + first + ", " + second + ")").c_str()));
        lua_getglobal(state(), "same");
        bool same = lua_toboolean(state(), -1) != 0;
        lua_pop(state(), 1);
        return same;
    }
};

TEST_F(ScriptBindingTest, TheVmWasReadyBeforeTheHooks) {
    EXPECT_TRUE(g_librariesBeforeHooks);
}

TEST_F(ScriptBindingTest, ConstructorGivesAUserdataOfItsClass) {
    // Constructing from Lua gives a userdata whose __type is the class name, counted once by the
    // script object counts.
    ASSERT_TRUE(run("e = zEvent() t, kind = e.__type, type(e)"));
    EXPECT_EQ(globalString("t"), "zEvent");
    EXPECT_EQ(globalString("kind"), "userdata");
    zObject* event = globalObject("e", "zEvent");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getClass(), zEvent::getStaticClass());
    EXPECT_EQ(getScriptObjectCounts().getCount(event), 1);
}

TEST_F(ScriptBindingTest, ClassesWithoutConstructorAreNotCallable) {
    // These bound classes have no constructor, so calling their table fails with Lua's own call
    // error.
    for (const char* name : {"zObject", "zComponent", "zComponent2", "zEventHandlerObject", "zComponentContainer"}) {
        SCOPED_TRACE(name);
        std::string line = runFailing((std::string("local made = ") + name + "()").c_str());
        EXPECT_NE(line.find("attempt to call"), std::string::npos) << line;
    }
}

TEST_F(ScriptBindingTest, TablesChainToTheirBase) {
    lua_State* L = state();
    // The registry is exposed as a global only for these checks and removed again at the end.
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setglobal(L, "registry");
    // Each class table chains to its base through __parent and each const table to the const base;
    // the root has none, const tables carry no __propset, and a class table is its own metatable.
    EXPECT_TRUE(sameTable("registry.zEvent.__parent", "registry.zObject"));
    EXPECT_TRUE(sameTable("registry['const zEvent'].__parent", "registry['const zObject']"));
    EXPECT_TRUE(sameTable("rawget(zEvent, '__parent')", "zObject"));
    EXPECT_TRUE(sameTable("registry.zEvent.__const", "registry['const zEvent']"));
    EXPECT_TRUE(sameTable("registry.zComponent2.__parent", "registry.zComponent"));
    EXPECT_TRUE(sameTable("registry.zComponentContainer.__parent", "registry.zObject"));
    EXPECT_TRUE(sameTable("registry.zAchievementSystem.__parent", "registry.zEventHandlerObject"));
    EXPECT_TRUE(sameTable("registry.zObject.__parent", "nil"));
    EXPECT_TRUE(sameTable("registry['const zObject'].__parent", "nil"));
    EXPECT_TRUE(sameTable("registry['const zEvent'].__propset", "nil"));
    EXPECT_TRUE(sameTable("getmetatable(zEvent)", "zEvent"));
    ASSERT_TRUE(run("t, ct = registry.zEvent.__type, registry['const zEvent'].__type registry = nil"));
    EXPECT_EQ(globalString("t"), "zEvent");
    EXPECT_EQ(globalString("ct"), "const zEvent");
}

TEST_F(ScriptBindingTest, MissingFieldsReadNilAndAssignmentsFail) {
    // Missing fields read nil on objects and class tables, while any assignment, even with a
    // numeric key, fails naming the key.
    ASSERT_TRUE(run("e = zEvent() missing = tostring(e.nothing) .. tostring(zEvent.nothing)"));
    EXPECT_EQ(globalString("missing"), "nilnil");
    struct Assignment {
        const char* text;
        const char* message;
    };
    const Assignment kAssignments[] = {
        {"e.colour = 1", "attempt to set colour, which isn't a property"},
        {"e[7] = 1", "attempt to set 7, which isn't a property"},
        {"zEvent.colour = 1", "attempt to set colour, which isn't a property"},
        {"zObject.size = 2", "attempt to set size, which isn't a property"},
    };
    for (const Assignment& a : kAssignments) {
        std::string line = runFailing(a.text);
        EXPECT_NE(line.find(a.message), std::string::npos) << line;
    }
}

TEST_F(ScriptBindingTest, MethodsCheckTheClassOfTheirObject) {
    ScriptTestHolder::s_event = nullptr;
    ASSERT_TRUE(run("h = ScriptTestHolder() r = tostring(h:getEvent())"));
    EXPECT_EQ(globalString("r"), "nil");
    struct WrongCall {
        const char* text;
        const char* message;
    };
    // Calls through a method taken off the object: a wrong class, a number, no value, a foreign
    // full userdata and a light userdata from debug.upvalueid all fail, naming the expected const
    // class.
    const WrongCall kWrongCalls[] = {
        {"local f = h.getEvent return f(zEvent())", "const ScriptTestHolder expected, got zEvent"},
        {"local f = h.getEvent return f(5)", "const ScriptTestHolder expected, got number"},
        {"local f = h.getEvent return f()", "const ScriptTestHolder expected, got no value"},
        {"local f = h.getEvent return f(io.stdout)", "const ScriptTestHolder expected, got userdata"},
        {"local f = h.getEvent return f(debug.upvalueid(function() return h end, 1))",
         "const ScriptTestHolder expected, got userdata"},
    };
    for (const WrongCall& call : kWrongCalls) {
        std::string line = runFailing(call.text);
        EXPECT_NE(line.find(call.message), std::string::npos) << line;
    }
}

TEST_F(ScriptBindingTest, CheckClassAcceptsDerivedClassesUnlessExact) {
    ASSERT_TRUE(run("h = ScriptTestHolder()"));
    lua_getglobal(state(), "h");
    // With exact false a derived object passes for its base and the const base; with exact true
    // only its own class passes, and the error names the plain class, not the const one.
    lua_pushcfunction(state(), [](lua_State* L) {
        checkClass(L, 1, "const zObject", false);
        checkClass(L, 1, "zObject", false);
        checkClass(L, 1, "ScriptTestHolder", true);
        return 0;
    });
    lua_pushvalue(state(), -2);
    // lua_pcall turns checkClass's Lua error into a status and a message on the stack, instead of
    // unwinding through the test.
    EXPECT_EQ(lua_pcall(state(), 1, 0, 0), LUA_OK);
    lua_pushcfunction(state(), [](lua_State* L) {
        checkClass(L, 1, "const zObject", true);
        return 0;
    });
    lua_pushvalue(state(), -2);
    ASSERT_NE(lua_pcall(state(), 1, 0, 0), LUA_OK);
    EXPECT_NE(std::string(lua_tostring(state(), -1)).find("zObject expected, got ScriptTestHolder"),
              std::string::npos);
    EXPECT_EQ(std::string(lua_tostring(state(), -1)).find("const zObject"), std::string::npos);
    lua_pop(state(), 2);
}

TEST_F(ScriptBindingTest, MethodResultsAreCountedTwiceAndNeverDeletedByScripts) {
    zEvent event;
    ScriptTestHolder::s_event = &event;
    ASSERT_TRUE(run("h = ScriptTestHolder() r = h:getEvent() t = r.__type"));
    EXPECT_EQ(globalString("t"), "zEvent");
    // A method result is counted twice while its userdata lives and once after it is collected, so
    // a script alone never brings it to zero; a null result leaves r as no string.
    EXPECT_EQ(getScriptObjectCounts().getCount(&event), 2);
    EXPECT_EQ(globalObject("r", "zEvent"), &event);
    ASSERT_TRUE(run("r = nil"));
    collect();
    EXPECT_EQ(getScriptObjectCounts().getCount(&event), 1);
    ASSERT_TRUE(run("r = h:getNothing()"));
    EXPECT_EQ(globalString("r"), "(not a string)");
}

TEST_F(ScriptBindingTest, ResultsOfUnboundClassesAreOpaque) {
    // An unbound class's result is a userdata with no metatable and no count, and methods then
    // refuse it as a plain userdata.
    ASSERT_TRUE(run("local o = ScriptTestOpaqueHolder() r = o:getUnbound() kind = type(r) mt = tostring(getmetatable(r))"));
    EXPECT_EQ(globalString("kind"), "userdata");
    EXPECT_EQ(globalString("mt"), "nil");
    EXPECT_EQ(getScriptObjectCounts().getCount(&ScriptTestOpaqueHolder::s_unbound), 0);
    std::string line = runFailing("local f = ScriptTestHolder().getEvent return f(r)");
    EXPECT_NE(line.find("const ScriptTestHolder expected, got userdata"), std::string::npos) << line;
}

TEST_F(ScriptBindingTest, DroppedConstructedEventIsDeletedAtTheNextCollection) {
    ASSERT_TRUE(run("e = zEvent()"));
    zWeakRef event(globalObject("e", "zEvent"));
    ASSERT_NE(event.get(), nullptr);
    ASSERT_TRUE(run("e = nil"));
    collect();
    EXPECT_EQ(event.get(), nullptr);
}

TEST_F(ScriptBindingTest, CollectionLeavesObjectsThatOthersCount) {
    ASSERT_TRUE(run("e = zEvent()"));
    zObject* object = globalObject("e", "zEvent");
    ASSERT_NE(object, nullptr);
    zWeakRef event(object);
    // The extra reference keeps the object through collection, and the releaseRef that follows
    // deletes it, as the weak reference then shows.
    object->addRef(); // another owner
    ASSERT_TRUE(run("e = nil"));
    collect();
    ASSERT_EQ(event.get(), object) << "deleted while another owner counts it";
    object->releaseRef();
    EXPECT_EQ(event.get(), nullptr);
}

TEST_F(ScriptBindingTest, DeletedObjectsAreGoneForTheirUserdata) {
    ASSERT_TRUE(run("h = ScriptTestHolder() e = zEvent()"));
    // Deleting from C++ leaves each userdata resolving to null, and a method call on it names a
    // deleted object.
    delete globalObject("h", "ScriptTestHolder");
    delete globalObject("e", "zEvent");
    EXPECT_EQ(globalObject("h", "ScriptTestHolder"), nullptr);
    std::string line = runFailing("return h:getEvent()");
    EXPECT_NE(line.find("const ScriptTestHolder expected, got a deleted ScriptTestHolder"), std::string::npos) << line;
    // Collecting the userdata deletes nothing a second time.
    ASSERT_TRUE(run("h, e = nil, nil"));
    collect();
}

TEST_F(ScriptBindingTest, CountsOfDeletedObjectsAreForgotten) {
    // Placement new puts two events at one address, to show counts follow an object's life and not
    // just its address: the first's counts go when it is destroyed, the second starts at zero, and
    // the old userdata r no longer resolves.
    alignas(zEvent) unsigned char storage[sizeof(zEvent)];
    zEvent* first = new (storage) zEvent();
    ScriptTestHolder::s_event = first;
    ASSERT_TRUE(run("h = ScriptTestHolder() r = h:getEvent()"));
    EXPECT_EQ(getScriptObjectCounts().getCount(first), 2);
    // Destroyed by hand, since the storage is on the stack; the global r still holds this address.
    first->~zEvent();

    // Another object at the same address starts without counts, and the old
    // userdata does not reach it.
    zEvent* second = new (storage) zEvent();
    EXPECT_EQ(getScriptObjectCounts().getCount(second), 0);
    ASSERT_TRUE(run("r2 = h:getEvent()"));
    EXPECT_EQ(getScriptObjectCounts().getCount(second), 2);
    EXPECT_EQ(globalObject("r", "zEvent"), nullptr);
    EXPECT_EQ(globalObject("r2", "zEvent"), second);
    ASSERT_TRUE(run("r, r2 = nil, nil"));
    collect();
    EXPECT_EQ(getScriptObjectCounts().getCount(second), 1);
    // Destroying the second event forgets the one count left after collection.
    second->~zEvent();
    EXPECT_EQ(getScriptObjectCounts().getCount(second), 0);
}

TEST_F(ScriptBindingTest, ParentLoopsMadeByScriptsEndInAnError) {
    // A script-made table whose __parent is itself: reading a missing field walks the chain and
    // stops with a 'class chain deeper' error instead of looping forever.
    ASSERT_TRUE(run("loop = {} rawset(loop, '__parent', loop) loop.__index = zEvent.__index "
                    "probe = setmetatable({}, loop)"));
    std::string line = runFailing("return probe.anything");
    EXPECT_NE(line.find("class chain deeper"), std::string::npos) << line;
    ASSERT_TRUE(run("loop, probe = nil, nil"));
}

TEST_F(ScriptBindingTest, ClosingAMachineFinalisesItsObjects) {
    zWeakRef kept;
    {
        // A separate machine binds zObject as root and zEvent under it; when it closes at the end
        // of the block the event it made is deleted, as the weak reference shows.
        zScriptVM vm;
        vm.getGlobalScope().rootClass(zObject::getStaticClass());
        vm.getGlobalScope().subclass(zEvent::getStaticClass(), u"zObject")->constructor<zEvent>();
        ASSERT_TRUE(vm.runString("kept = zEvent()"));
        lua_getglobal(vm.getState(), "kept");
        kept = checkObject(vm.getState(), -1, "zEvent");
        lua_pop(vm.getState(), 1);
        ASSERT_NE(kept.get(), nullptr);
    }
    EXPECT_EQ(kept.get(), nullptr);
}

TEST_F(ScriptBindingTest, BindingBeforeTheBaseIsReported) {
    zScriptVM vm;
    scripttest::LogCapture capture;
    // Binding zEvent under zObject before zObject is bound logs one ASSERT line and still binds
    // the class, with no __parent.
    vm.getGlobalScope().subclass(zEvent::getStaticClass(), u"zObject")->constructor<zEvent>();
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "ASSERT: classname<Base>::name() != classname_unknown");
    // The class is bound all the same, without a parent.
    ASSERT_TRUE(vm.runString("local e = zEvent() t = e.__type p = rawget(zEvent, '__parent')"));
    lua_getglobal(vm.getState(), "t");
    EXPECT_STREQ(lua_tostring(vm.getState(), -1), "zEvent");
    lua_getglobal(vm.getState(), "p");
    EXPECT_TRUE(lua_isnil(vm.getState(), -1));
    lua_pop(vm.getState(), 2);
}

TEST_F(ScriptBindingTest, ObjectsStillHeldAtExitAreFinalisedThen) {
    // Left for the machine's closing at exit, which the leak check watches.
    ASSERT_TRUE(run("keptUntilExit = { zEvent(), ScriptTestHolder(), zEvent() }"));
}

} // namespace
