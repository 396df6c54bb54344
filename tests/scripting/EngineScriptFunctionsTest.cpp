/*
 * Drives the engine's script globals from Lua inside a ScriptWorldFixture world. Each test runs
 * text as the scripted "caller" object, or with no running object, against a plain "target"
 * object, then checks the world objects, globals read back from Lua and captured log lines. Timed
 * effects are checked by stepping the world with step(seconds), which lets cTimedEnable objects
 * and cTimedDelete components fire. Globals the scripts set are cleared before and after each
 * test, so no value from one test can satisfy another's check. The last test loads scripts through
 * asset managers, with a host installed for its lifetime.
 */
#include "scripting/ScriptWorldSupport.h"

#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "core/zEventHandlerT.h"
#include "scripting/cTimedDelete.h"
#include "scripting/cTimedEnable.h"
#include "scripting/zScriptBinding.h"
#include "world2D/zWorld2.h"

namespace {

using scripttest::LogCapture;

// A world-object class with a factory, so that scripts can create it.
class ScriptMadeObject : public zWorld2Obj {
    Z_DECLARE_CLASS(ScriptMadeObject)
};
Z_DEFINE_CLASS(ScriptMadeObject, zWorld2Obj)
Z_REGISTER_CLASS(ScriptMadeObject, nullptr);
// Runs at static initialisation through the comma operator and gives ScriptMadeObject a
// constructor, so createObject can make one; zWorld2Obj gets none, which the createObject test
// relies on.
const bool s_factoryInstalled =
    (ScriptMadeObject::getStaticClass()->setConstructor(new zConstructor<ScriptMadeObject>()), true);

// Counts the plain zEvents that reach an object.
class EventCounter : public zWorld2Obj {
public:
    EventCounter() {
        // The handler is both added and registered, so plain zEvents sent to this object reach
        // onEvent; the send-event test expects only a real zEvent to count.
        registerEventHandler(addEventHandler(new zEventHandlerT<EventCounter, zEvent>(this, &EventCounter::onEvent)));
    }
    int received = 0;

private:
    void onEvent(zEvent*) { ++received; }
};

// A script with a table and nothing to do.
const char* const kQuietScript = "return {eventWorldInitialise = function() end}";

// Every global the tests below assign; clear() sets each to nil before and after a test.
const char* const kGlobals[] = {"o", "r", "n", "made", "seen", "seenBefore", "trace"};

class EngineScriptFunctionsTest : public scripttest::ScriptWorldFixture {
protected:
    void SetUp() override {
        ScriptWorldFixture::SetUp();
        clear();
        // run() executes text as this object, which is what getObject returns and what
        // deleteObject() and createObject act for.
        caller = addScripted("caller", kQuietScript);
        target = addPlain("target");
    }
    void TearDown() override {
        clear();
        ScriptWorldFixture::TearDown();
    }
    void clear() {
        for (const char* name : kGlobals)
            clearGlobals({name});
    }
    bool run(const char* text) { return runAs(caller, text); }

    zWorld2Obj* caller = nullptr;
    // The hostile-number test expects the target at the origin, unrotated, enabled and alive after
    // every refused call.
    zWorld2Obj* target = nullptr;
};

// Each name must be bound as a C function, not a Lua one, once the fixture's world is set up.
TEST_F(EngineScriptFunctionsTest, TheTwentyGlobalsAreCFunctions) {
    const char* names[] = {"setPosition", "getPosition", "setRotation", "getRotation", "deleteObject",
                           "getObjectByName", "getObjectScript", "getObject", "sendEvent", "addEventListener",
                           "removeEventListener", "waitFrames", "waitSeconds", "waitForEvent", "deleteThis",
                           "createObject", "addToLayer", "zDbgPrint", "activateObject", "runScript"};
    for (const char* name : names) {
        lua_getglobal(state(), name);
        EXPECT_TRUE(lua_iscfunction(state(), -1)) << name;
        lua_pop(state(), 1);
    }
}

// Position and angle pass unscaled both ways: setPosition(o, 3, 4) leaves the object at (3, 4),
// and Lua's concatenation reads them back as '3,4,1.5'.
TEST_F(EngineScriptFunctionsTest, TransformsCrossUnscaled) {
    ASSERT_TRUE(run("o = getObjectByName('target') setPosition(o, 3, 4) setRotation(o, 1.5)\n"
                    "local x, y = getPosition(o) r = x .. ',' .. y .. ',' .. getRotation(o)"));
    EXPECT_EQ(global("r"), "3,4,1.5");
    EXPECT_EQ(target->getPosition().x, 3.0f);
    EXPECT_EQ(target->getPosition().y, 4.0f);
    EXPECT_EQ(target->getAngle(), 1.5f);
}

TEST_F(EngineScriptFunctionsTest, LookupsAnswerObjectsOrNil) {
    addScripted("scripted", "return {name = 'mine', eventWorldInitialise = function() end}");
    ASSERT_TRUE(run("r = tostring(getObjectByName('target') ~= nil) .. tostring(getObjectByName('nobody'))\n"
                    "  .. tostring(getObject() == getObjectByName('caller'))\n"
                    "  .. getObjectScript(getObjectByName('scripted')).name\n"
                    "  .. tostring(getObjectScript(getObjectByName('target')))\n"
                    "  .. tostring(getObjectScript(42))"));
    // The adjacent literals join into one string: target found, nobody is nil, getObject is the
    // caller, the scripted table's name, then nil for a plain object and for the number 42.
    EXPECT_EQ(global("r"), "truenil" "true" "mine" "nil" "nil");
}

TEST_F(EngineScriptFunctionsTest, ActivateObjectAtOnceOrAfterADelay) {
    // Passing nil as the flag disables the target, while the next call with no flag at all enables
    // it.
    ASSERT_TRUE(run("o = getObjectByName('target') activateObject(o, nil)"));
    EXPECT_FALSE(target->isEnabled());
    ASSERT_TRUE(run("activateObject(o)"));
    EXPECT_TRUE(target->isEnabled());
    // With a delay of 2 the change waits in a cTimedEnable on the layer: three half-second steps
    // reach 1.5 s and the target is still off, the fourth reaches 2 s and enables it, and one more
    // step removes the timer.
    ASSERT_TRUE(run("activateObject(o, false) activateObject(o, true, 2)"));
    EXPECT_FALSE(target->isEnabled());
    EXPECT_NE(layer->getFirstObjectOfClass(cTimedEnable::getStaticClass()), nullptr);
    for (int i = 0; i < 3; ++i)
        step(0.5f);
    EXPECT_FALSE(target->isEnabled());
    step(0.5f);
    EXPECT_TRUE(target->isEnabled());
    step();
    EXPECT_EQ(layer->getFirstObjectOfClass(cTimedEnable::getStaticClass()), nullptr);
}

// The timer must outlive its target without touching it: after the target is deleted, two
// one-second steps pass the 0.5 s delay and the timer still leaves the layer.
TEST_F(EngineScriptFunctionsTest, ADelayedEnableOfATargetThatDiedDoesNothing) {
    ASSERT_TRUE(run("activateObject(getObjectByName('target'), false, 0.5)"));
    target->deleteObject();
    step(1.0f);
    step(1.0f);
    EXPECT_EQ(layer->getFirstObjectOfClass(cTimedEnable::getStaticClass()), nullptr);
}

TEST_F(EngineScriptFunctionsTest, DeleteObjectAfterADelayAtOnceOrTheCaller) {
    // A weak reference, because the target is freed by the delayed delete and the raw pointer
    // would dangle.
    zWeakRef targetAlive(target);
    ASSERT_TRUE(run("deleteObject(getObjectByName('target'), 1.5)"));
    EXPECT_NE(target->findComponent(cTimedDelete::getStaticClass()), nullptr);
    // 1.5 s of delay: two half-second steps leave the target alive, and the third reaches 1.5 s
    // and frees it.
    step(0.5f);
    step(0.5f);
    EXPECT_NE(targetAlive.get(), nullptr);
    step(0.5f);
    EXPECT_EQ(targetAlive.get(), nullptr);

    zWorld2Obj* other = addPlain("other");
    // A delay that is not a number, such as 'x', deletes at once, and deleteObject() with no
    // arguments deletes the caller.
    ASSERT_TRUE(run("deleteObject(getObjectByName('other'), 'x')"));
    EXPECT_TRUE(other->isDeleted());
    ASSERT_TRUE(run("deleteObject()"));
    EXPECT_TRUE(caller->isDeleted());
}

TEST_F(EngineScriptFunctionsTest, CreateObjectMakesWorldObjectsOnly) {
    // select('#', ...) counts results, so each failing createObject must return nothing at all
    // rather than nil: a component class, an unknown name, and a world-object class without a
    // factory. The made object is added to the layer twice and must be found there.
    ASSERT_TRUE(run("n = select('#', createObject('zScriptComponent')) .. select('#', createObject('nothing'))\n"
                    "  .. select('#', createObject('zWorld2Obj'))\n"  // no factory
                    "made = createObject('ScriptMadeObject') addToLayer(made) addToLayer(made)"));
    EXPECT_EQ(global("n"), "000");
    EXPECT_EQ(layer->getFirstObjectOfClass(ScriptMadeObject::getStaticClass()) != nullptr, true);
}

TEST_F(EngineScriptFunctionsTest, AnObjectCreatedAndNeverPlacedGoesWithItsCreator) {
    ASSERT_TRUE(run("made = createObject('ScriptMadeObject')"));
    lua_getglobal(state(), "made");
    // The weak reference watches the made object without holding it, so it can show the object
    // going with its creator.
    zWeakRef made(static_cast<zObject*>(lua_touserdata(state(), -1)));
    lua_pop(state(), 1);
    ASSERT_NE(made.get(), nullptr);
    caller->deleteObject();
    step();
    EXPECT_EQ(made.get(), nullptr);
}

TEST_F(EngineScriptFunctionsTest, SendEventDeliversBeforeItReturns) {
    EventCounter* counter = new EventCounter();
    counter->setName(zString("counter"));
    layer->addObject(counter);
    // The listener script registers for zEvent on the counter during world initialisation, so the
    // send below is the first event its handler can see.
    addScripted("listener", "local t = {}\n"
                            "function t.eventWorldInitialise() addEventListener(getObjectByName('counter'), 'zEvent') end\n"
                            "function t.event() seen = true end\nreturn t");
    // seen is nil before the first send and true right after it; of the four sends only the zEvent
    // reaches the counter, not the table, the counter itself or the caller.
    ASSERT_TRUE(run("local c = getObjectByName('counter') seenBefore = seen\n"
                    "sendEvent(c, zEvent()) r = seen\n"
                    "sendEvent(c, {}) sendEvent(c, c) sendEvent(c, getObject())"));
    EXPECT_EQ(global("seenBefore"), "nil");
    EXPECT_EQ(global("r"), "true");
    EXPECT_EQ(counter->received, 1);

    // Run as the listener, since removeEventListener acts for the running object; afterwards the
    // counter still receives the event but the script handler no longer sets seen.
    ASSERT_TRUE(runAs(layer->getObjectByName(zString("listener")),
                      "removeEventListener(getObjectByName('counter'), 'zEvent') seen = nil\n"
                      "sendEvent(getObjectByName('counter'), zEvent())"));
    EXPECT_EQ(global("seen"), "nil");
    EXPECT_EQ(counter->received, 2);
}

// Three kinds of bad object argument: a deleted object a global still holds, a light userdata to a
// stack int, and a live object never handed to scripts. Every call with them is dropped without a
// log line, getters return no values, and the stranger stays enabled and off any layer.
TEST_F(EngineScriptFunctionsTest, ObjectArgumentsAreCheckedBeforeUse) {
    zWorld2Obj* doomed = addPlain("doomed");
    ASSERT_TRUE(run("o = getObjectByName('doomed')"));
    doomed->deleteObject();
    step();
    int local = 0;
    lua_pushlightuserdata(state(), &local);
    lua_setglobal(state(), "foreign");
    zWorld2Obj stranger;  // a live object never handed to scripts
    lua_pushlightuserdata(state(), &stranger);
    lua_setglobal(state(), "stranger");

    LogCapture log;
    ASSERT_TRUE(run("setPosition(o, 1, 2) setRotation(foreign, 1) activateObject(stranger, false)\n"
                    "deleteObject(o) deleteObject(foreign, 1) addToLayer(stranger) sendEvent(o, zEvent())\n"
                    "r = select('#', getPosition(o)) .. select('#', getRotation(foreign))\n"
                    "  .. select('#', getPosition(stranger)) .. select('#', getPosition(zEvent()))\n"
                    "  .. tostring(getObjectScript(o))"));
    EXPECT_EQ(global("r"), "0000nil");
    EXPECT_TRUE(stranger.isEnabled());
    EXPECT_EQ(stranger.getLayer(), nullptr);
    EXPECT_TRUE(log.lines.empty());
    // Drops the globals before the stack objects they point to go out of scope.
    clearGlobals({"foreign", "stranger"});
}

TEST_F(EngineScriptFunctionsTest, FunctionsNeedingACallerDoNothingWithoutOne) {
    // Runs in the machine with no running object, so getObject gives nil, lookups and createObject
    // return no values, and deleteThis, deleteObject, runScript and waitFrames do nothing: the
    // caller survives.
    ASSERT_TRUE(getScriptVM().runString("r = tostring(getObject()) .. select('#', getObjectByName('target'))\n"
                                        "  .. select('#', createObject('ScriptMadeObject'))\n"
                                        "deleteThis() deleteObject() runScript('x') waitFrames(1)"));
    EXPECT_EQ(global("r"), "nil00");
    EXPECT_FALSE(caller->isDeleted());
}

TEST_F(EngineScriptFunctionsTest, DbgPrintWritesTheEngineLog) {
    LogCapture log;
    // A number argument is logged as its text, '12'.
    ASSERT_TRUE(run("zDbgPrint('hello') zDbgPrint(12)"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hello", "12"}));
}

TEST_F(EngineScriptFunctionsTest, ComponentMethodsAnswerTheWorldObjectItsLayerAndWorld) {
    zWorld2 world;
    zWorld2Layer* worldLayer = new zWorld2Layer();
    world.addLayer(worldLayer);
    worldLayer->initialise();
    zWorld2Obj* object = makeScripted("inWorld", kQuietScript);
    worldLayer->addObject(object);
    // Pushes the component as a zScriptComponent userdata so its methods can be called from Lua
    // and, below, straight through lua_call to compare the layer pointer with worldLayer.
    pushObject(state(), componentOf(object), "zScriptComponent", 2);
    lua_setglobal(state(), "c");
    ASSERT_TRUE(getScriptVM().runString("local o = c:getWorldObj() r = o.__type\n"
                                        "n = type(c:getLayer()) .. ',' .. type(c:getWorld())"));
    EXPECT_EQ(global("r"), "zWorld2Obj");
    EXPECT_EQ(global("n"), "userdata,userdata");
    lua_getglobal(state(), "c");
    lua_getfield(state(), -1, "getLayer");
    lua_pushvalue(state(), -2);
    lua_call(state(), 1, 1);
    EXPECT_EQ(lua_touserdata(state(), -1), worldLayer);
    // Empties the stack, drops the global and collects, so the userdata is gone before the local
    // world is destroyed at the end of the test.
    lua_settop(state(), 0);
    clearGlobals({"c"});
    collect();
}

// The script kind of the asset loader, as the engine registers it.
// A level's script may pass any number. Each call below runs in a running
// script and is refused with one line naming the function and the argument:
// the target keeps its place, turn, life and enabled state through the
// updates after, and a refused wait returns at once.
struct HostileNumber {
    // Lua text run inside the hostile script's go function, with the local o bound to the target.
    const char* call;
    const char* function;
    // Position, counted from 1, that the refusal line must name.
    int argument;
    // Text the refusal line must end with.
    const char* reason;
};

// Values sit just past each range taken in the next test: waitFrames takes up to 2147483647,
// positions up to a million units, delays up to 86400 seconds. Strings such as '1e39' are turned
// into numbers by Lua, so they are checked like numbers: 1e39 exceeds the float maximum, and
// '1e400' becomes infinity.
const HostileNumber kHostileNumbers[] = {
    {"waitFrames(-2147483648)", "waitFrames", 1, "is a negative count"},
    {"waitFrames(2147483648)", "waitFrames", 1, "is more updates than a wait counts"},
    {"setPosition(o, 1e7, 0)", "setPosition", 2, "lies more than a million units out"},
    {"setPosition(o, 0, 0/0)", "setPosition", 3, "is no finite number"},
    {"setPosition(o, -1e300, 0)", "setPosition", 2, "is beyond the float range"},
    {"setRotation(o, math.huge)", "setRotation", 2, "is no finite number"},
    {"setRotation(o, '1e39')", "setRotation", 2, "is beyond the float range"},
    {"activateObject(o, false, -0.5)", "activateObject", 3, "is a negative time"},
    {"activateObject(o, false, '1e400')", "activateObject", 3, "is no finite number"},
    {"waitSeconds(-1)", "waitSeconds", 1, "is a negative time"},
    {"waitSeconds(-1/0)", "waitSeconds", 1, "is no finite number"},
    {"waitFrames(-1)", "waitFrames", 1, "is a negative count"},
    {"waitFrames(0/0)", "waitFrames", 1, "is no finite number"},
    // Last: without its check the target would be gone.
    {"deleteObject(o, 86401)", "deleteObject", 2, "is longer than a day"},
    {"deleteObject(o, -1)", "deleteObject", 2, "is a negative time"},
};

TEST_F(EngineScriptFunctionsTest, NumbersTheFunctionsCannotUseRefuseTheCallWithOneLine) {
    for (const HostileNumber& c : kHostileNumbers) {
        SCOPED_TRACE(c.call);
        clearGlobals({"r"});
        LogCapture log;
        // A fresh hostile object per case runs the call inside its go function; r = 'went on'
        // afterwards proves the refused call returned without waiting.
        zWorld2Obj* hostile = addScripted("hostile", "local t = {eventWorldInitialise = function() end}\n"
                                                     "function t.go() local o = getObjectByName('target') " +
                                                         std::string(c.call) + " r = 'went on' end\nreturn t");
        componentOf(hostile)->runScript("go");
        EXPECT_EQ(global("r"), "went on") << "the call waited";
        zWeakRef targetAlive(target);
        // Three one-second steps give any timer that slipped through time to fire before the
        // target is checked.
        for (int i = 0; i < 3; ++i)
            step(1.0f);
        ASSERT_NE(targetAlive.get(), nullptr) << "the target was deleted";
        EXPECT_EQ(target->getPosition(), zVec2f(0.0f, 0.0f));
        EXPECT_EQ(target->getAngle(), 0.0f);
        EXPECT_TRUE(target->isEnabled());
        EXPECT_FALSE(target->isDeleted());
        EXPECT_EQ(target->findComponent(cTimedDelete::getStaticClass()), nullptr);
        EXPECT_EQ(layer->getFirstObjectOfClass(cTimedEnable::getStaticClass()), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
        // The line must read 'Script: <function> refused: argument <n> (' then the value as text,
        // then ') <reason>'; the value itself is not compared.
        const std::string head =
            std::string("Script: ") + c.function + " refused: argument " + std::to_string(c.argument) + " (";
        const std::string tail = std::string(") ") + c.reason;
        const std::string line = log.lines.empty() ? std::string() : log.lines[0];
        EXPECT_EQ(line.compare(0, head.size(), head), 0) << line;
        EXPECT_TRUE(line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
            << line;
        // Deleting and stepping removes this case's hostile object before the next case adds its
        // own.
        hostile->deleteObject();
        step();
    }
}

// The edges of each range are taken, silently.
TEST_F(EngineScriptFunctionsTest, NumbersAtTheEdgesOfTheirRangesAreTaken) {
    LogCapture log;
    // waitFrames(2147483647) is taken, and one step lowers the count to 2147483646, so it holds
    // the whole positive int range.
    zWorld2Obj* waiter = addScripted("waiter", "return {eventWorldInitialise = function() end,\n"
                                               "  go = function() waitFrames(2147483647) end}");
    componentOf(waiter)->runScript("go");
    const zRunningScript* running = componentOf(waiter)->getRunningScript();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getWaitMode(), zRunningScript::WAIT_FRAMES);
    step();
    EXPECT_EQ(running->getFramesLeft(), 2147483646);

    // Each value is the edge of its range: a million units, a rotation of -1e30 within float
    // range, a day of delay, and a delete delay of 0, which still adds a cTimedDelete rather than
    // deleting at once.
    ASSERT_TRUE(run("o = getObjectByName('target') setPosition(o, 1e6, -1e6) setRotation(o, -1e30)\n"
                    "activateObject(o, false, 86400) deleteObject(o, 0)"));
    EXPECT_EQ(target->getPosition(), zVec2f(1.0e6f, -1.0e6f));
    EXPECT_EQ(target->getAngle(), -1.0e30f);
    EXPECT_NE(layer->getFirstObjectOfClass(cTimedEnable::getStaticClass()), nullptr);
    EXPECT_NE(target->findComponent(cTimedDelete::getStaticClass()), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Installs itself as the asset host and registers the script asset kind on its loader; the
// destructor uninstalls it so later tests see no host. There is no renderer, no atlas packing and
// nothing to pump between loading frames.
class ScriptAssetHost : public zAssetHost {
public:
    ScriptAssetHost() : loader(*this) {
        install(this);
        registerScriptAssetKind(loader);
    }
    ~ScriptAssetHost() override { install(nullptr); }
    zAssetLoader* getAssetLoader() override { return &loader; }
    zRenderer* getAssetRenderer() override { return nullptr; }
    bool getSpriteAtlasPacking() const override { return false; }
    void pumpLoadingFrame() override {}

    zAssetLoader loader;
};

// Two managers asking for one path share a single zScript with a reference count of 2. A missing
// file gives null and one warning while placeholders are allowed, and null with no log line once
// they are off.
TEST_F(EngineScriptFunctionsTest, ScriptsLoadThroughAssetSetsAndMissingOnesAreLogged) {
    ScriptAssetHost host;
    const zString path = writeFile("return 1");
    zAssetManager set;
    zScript* script = set.get<zScript>(path);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(toNarrow(script->getText()), "return 1");
    EXPECT_EQ(script->getAssetName(), path);
    zAssetManager other;
    EXPECT_EQ(other.get<zScript>(path), script);
    EXPECT_EQ(script->getRefCount(), 2);

    LogCapture log;
    const zString missing(folder.file("missing.lua").c_str());
    EXPECT_EQ(set.get<zScript>(missing), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"WARNING: Missing Script [" + toNarrow(missing) + "]"}));

    // With placeholders off the game handles the gap itself: nothing is logged.
    log.lines.clear();
    host.loader.setAllowPlaceholders(false);
    EXPECT_EQ(set.get<zScript>(zString(folder.file("other.lua").c_str())), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

} // namespace
