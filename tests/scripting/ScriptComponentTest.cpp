/*
 * Tests that a scripted world object's component runs its chunk once at world initialisation and
 * keeps the returned table. The tests also cover the frame, second and event waits of its running
 * coroutine, the error paths of runScript, and the component's calls that answer numbers or
 * strings. Each test builds objects through the fixture and advances the world with step(), whose
 * default time the tests use for frame waits. Progress is read back from the global "trace", which
 * kTrace's mark appends to, so the order of letters shows which parts of a script ran and when.
 */
#include "scripting/ScriptWorldSupport.h"

#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"

#include <climits>

namespace {

using scripttest::LogCapture;

// An event class of the game side, known to scripts by name only.
class cEventTestSignal : public zEvent {
    Z_DECLARE_CLASS(cEventTestSignal)
};
Z_DEFINE_CLASS(cEventTestSignal, zEvent)
Z_REGISTER_CLASS(cEventTestSignal, nullptr);

class ScriptComponentTest : public scripttest::ScriptWorldFixture {
protected:
    // Clearing "trace" and "count" first keeps marks from earlier tests from leaking in, since
    // tests compare against the exact text, with "nil" meaning nothing was marked.
    void SetUp() override {
        ScriptWorldFixture::SetUp();
        clearGlobals({"trace", "count"});
    }
    // The globals are cleared before the base TearDown, while the fixture's script state is still
    // there to clear them in.
    void TearDown() override {
        clearGlobals({"trace", "count"});
        ScriptWorldFixture::TearDown();
    }
    std::string trace() { return global("trace"); }
    // The event lives on the stack, so any listener must run during sendEvent itself, as the tests
    // that read trace right after signal rely on.
    void signal(zWorld2Obj* object) {
        cEventTestSignal event;
        object->sendEvent(&event);
    }
};

// A script whose table has the function "go" to run.
std::string runningScript(const std::string& body) {
    // The empty eventWorldInitialise keeps loading silent, because a table without it logs one
    // line. The body sits on its own lines between the header and "end", so it may hold several
    // statements.
    return "local t = {}\n"
           "function t.eventWorldInitialise() end\n"
           "function t.go()\n" + body + "\nend\n"
           "return t";
}

const char* const kTrace = "local function mark(s) trace = (trace or '') .. s end\n";

// Two steps still give a count of 1, which shows that initialisation calls the table once rather
// than at every update.
TEST_F(ScriptComponentTest, TheChunkRunsAtWorldInitialiseAndItsTableGetsTheCallOnce) {
    LogCapture log;
    zWorld2Obj* object = addScripted("A", "local t = {}\n"
                                          "function t.eventWorldInitialise() count = (count or 0) + 1 end\n"
                                          "return t");
    step();
    step();
    EXPECT_EQ(global("count"), "1");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(componentOf(object)->hasFunction("eventWorldInitialise"));
}

// logLines is the exact number of "LUA: " lines loading must give, and keepsTable says whether the
// component ends up holding a registry reference to the returned table.
struct ChunkCase {
    const char* title;
    const char* text;
    size_t logLines;
    bool keepsTable;
};

// A table is kept even when it lacks eventWorldInitialise or that function raises; only a chunk
// that fails or returns no table leaves the reference at LUA_NOREF. Extra return values after the
// table are ignored without a log line.
const ChunkCase kChunks[] = {
    {"number: inert and silent", "return 5", 0, false},
    {"nothing returned", "local x = 1", 0, false},
    {"table then more values", "return {eventWorldInitialise = function() end}, 2, 'x'", 0, true},
    {"table without eventWorldInitialise", "return {}", 1, true},
    {"syntax error", "return {", 1, false},
    {"error in the chunk", "error('bad chunk')", 1, false},
    {"error in eventWorldInitialise", "return {eventWorldInitialise = function() error('bad') end}", 1, true},
    {"binary chunk refused", "\x1bLua", 1, false},
};

TEST_F(ScriptComponentTest, ChunksThatFailOrReturnNoTableGiveOneLogLineAtMost) {
    for (const ChunkCase& chunk : kChunks) {
        SCOPED_TRACE(chunk.title);
        LogCapture log;
        zWorld2Obj* object = addScripted(chunk.title, chunk.text);
        EXPECT_EQ(log.lines.size(), chunk.logLines);
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.rfind("LUA: ", 0), 0u) << line;
        zScriptComponent* component = componentOf(object);
        EXPECT_EQ(component->getTableRef() != LUA_NOREF, chunk.keepsTable);
        // The thread's stack must be empty after loading, whatever the outcome, so nothing builds
        // up across objects.
        EXPECT_EQ(lua_gettop(component->getThread()), 0);
    }
}

TEST_F(ScriptComponentTest, ATextIsCutAtItsFirstNulByte) {
    // The length 19 is passed explicitly so the string keeps the NUL and the second statement: 9
    // bytes, the NUL, then 9 more.
    zScript* script = load(std::string("count = 7\0count = 8", 19));
    EXPECT_EQ(toNarrow(script->getText()), "count = 7");
    EXPECT_EQ(script->getAssetName(), scripts.back()->getAssetName());
    // Creating a script from a file that is not there answers nullptr rather than an empty script.
    EXPECT_EQ(zScript::create(zString(folder.file("absent.lua").c_str())), nullptr);
}

// waitFrames(1) ends at the first update. waitFrames(3) needs three more, so after two of them the
// trace is still "ab" and only the fourth step overall adds "c".
TEST_F(ScriptComponentTest, WaitFramesResumesAtTheNthUpdate) {
    zWorld2Obj* object =
        addScripted("A", runningScript(std::string(kTrace) + "mark('a') waitFrames(1) mark('b') waitFrames(3) mark('c')"));
    componentOf(object)->runScript("go");
    EXPECT_EQ(trace(), "a");
    step();
    EXPECT_EQ(trace(), "ab");
    step();
    step();
    EXPECT_EQ(trace(), "ab");
    step();
    EXPECT_EQ(trace(), "abc");
}

// Whatever count a caller records, one of 1 or less ends at the next update
// and the count down never leaves the int range.
TEST_F(ScriptComponentTest, AWaitOfOneFrameOrLessEndsAtTheNextUpdate) {
    for (int frames : {INT_MIN, -1, 0, 1}) {
        SCOPED_TRACE(frames);
        clearGlobals({"trace"});
        zWorld2Obj* object = addScripted("A", runningScript(std::string(kTrace) + "waitFrames(5) mark('a')"));
        componentOf(object)->runScript("go");
        // This replaces the waitFrames(5) the script recorded, so the count given here, not 5,
        // decides when the coroutine resumes.
        componentOf(object)->getRunningScript()->waitFrames(frames);
        EXPECT_EQ(trace(), "nil");
        step();
        EXPECT_EQ(trace(), "a");
        // Deleting the object and stepping once removes it before the next loop pass adds another
        // object with the same name.
        object->deleteObject();
        step();
    }
}

// Time adds up across steps. 0.25 + 0.25 reaches the first 0.5, and the second wait starts from
// zero, so 0.375 leaves it short while a second 0.375 (0.75 in all) passes it.
TEST_F(ScriptComponentTest, WaitSecondsResumesOnceTheStepsReachTheTime) {
    zWorld2Obj* object =
        addScripted("A", runningScript(std::string(kTrace) + "waitSeconds(0.5) mark('a') waitSeconds(0.5) mark('b')"));
    componentOf(object)->runScript("go");
    step(0.25f);
    EXPECT_EQ(trace(), "nil");
    step(0.25f);
    EXPECT_EQ(trace(), "a");
    step(0.375f);
    EXPECT_EQ(trace(), "a");
    step(0.375f);
    EXPECT_EQ(trace(), "ab");
    // Finished: removed at the update after.
    EXPECT_NE(componentOf(object)->getRunningScript(), nullptr);
    step();
    EXPECT_EQ(componentOf(object)->getRunningScript(), nullptr);
}

// Steps taken while the object is disabled do not count, so waitFrames(1) is still pending after
// two of them.
TEST_F(ScriptComponentTest, WaitsDoNotAdvanceWhileTheObjectIsDisabled) {
    zWorld2Obj* object = addScripted("A", runningScript(std::string(kTrace) + "waitFrames(1) mark('a')"));
    componentOf(object)->runScript("go");
    object->setEnabled(false);
    step();
    step();
    EXPECT_EQ(trace(), "nil");
    object->setEnabled(true);
    step();
    EXPECT_EQ(trace(), "a");
}

// The listening object hears cEventTestSignal through its handler named eventTestSignal, which
// gets the object as its only argument (mark 'S'). Its go waits for the same class under a
// lower-case name.
TEST_F(ScriptComponentTest, AnAwaitedEventIsMatchedWithoutRegardToCaseThroughAListener) {
    const std::string body = std::string(kTrace) + "waitForEvent('ceventtestsignal') mark('done')";
    zWorld2Obj* listening = addScripted(
        "A", "local t = {}\n" + std::string(kTrace) +
                 "function t.eventWorldInitialise() addEventListener(getObject(), 'cEventTestSignal') runScript('go') end\n"
                 "function t.eventTestSignal(...) mark(select('#', ...) == 1 and ... == getObject() and 'S' or '?') end\n"
                 "function t.go()\n" + body + "\nend\nreturn t");
    zWorld2Obj* deaf = addScripted("B", runningScript(body));
    componentOf(deaf)->runScript("go");
    step();
    zEvent other;
    // A plain zEvent is not the awaited class, so neither the handler nor the wait reacts.
    listening->sendEvent(&other);
    step();
    EXPECT_EQ(trace(), "nil");
    signal(deaf);  // no listener there: never resumes
    signal(listening);
    // The handler runs inside sendEvent, but the waiting coroutine resumes only at the next
    // update, so "done" appears after step().
    EXPECT_EQ(trace(), "S");
    step();
    EXPECT_EQ(trace(), "Sdone");
    // Without a listener the object never heard the signal, so its coroutine is still waiting for
    // events.
    EXPECT_EQ(componentOf(deaf)->getRunningScript()->getWaitMode(), zRunningScript::WAIT_EVENTS);
}

// A bare coroutine.yield sets no wait, so five steps never resume the script. Its yielded values
// are not left on the stack, and a new runScript replaces it.
TEST_F(ScriptComponentTest, ACoroutineYieldedByItselfStaysUntilTheNextRunScript) {
    zWorld2Obj* object = addScripted(
        "A", "local t = {}\n" + std::string(kTrace) +
                 "function t.eventWorldInitialise() runScript('go') end\n"
                 "function t.go() mark('y') coroutine.yield(1, 2) mark('never') end\n"
                 "function t.other() mark('o') end\nreturn t");
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(trace(), "y");
    zRunningScript* first = componentOf(object)->getRunningScript();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lua_gettop(first->getThread()), 0);
    EXPECT_TRUE(componentOf(object)->runScript("other"));
    EXPECT_EQ(trace(), "yo");
}

// A missing function still makes runScript answer true and log one line. The idle running script
// stays in place, reports running, and logs nothing more at later updates.
TEST_F(ScriptComponentTest, RunScriptOfAMissingFunctionLogsOnceAndStaysIdle) {
    zWorld2Obj* object = addScripted("A", "return {}");
    {
        LogCapture log;
        EXPECT_TRUE(componentOf(object)->runScript("missing"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("LUA: ", 0), 0u);
    }
    LogCapture quiet;
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_TRUE(quiet.lines.empty());
    ASSERT_NE(componentOf(object)->getRunningScript(), nullptr);
    EXPECT_TRUE(componentOf(object)->getRunningScript()->isRunning());
}

// callNumbersFunction fills slot 0 from the last value returned, then slot 1 from the one before
// it, and so on. Non-numbers and missing values become 0, so "pair" returning 3, 7 into four slots
// gives 0, 0, 7, 3. A raising call sets every slot to 0 and logs nothing.
TEST_F(ScriptComponentTest, ObjectiveCallsAnswerTheirResults) {
    LogCapture log;
    zWorld2Obj* object = addScripted("A", "return {eventWorldInitialise = function() end,\n"
                                          "  pair = function() return 3, 7 end,\n"
                                          "  mixed = function() return 'x', '2.5' end,\n"
                                          "  text = function() return 'hello' end,\n"
                                          "  number = function() return 12 end,\n"
                                          "  table = function() return {} end,\n"
                                          "  fails = function() error('no') end}");
    zScriptComponent* component = componentOf(object);
    std::vector<double> numbers(2, -1.0);
    component->callNumbersFunction("pair", numbers);
    EXPECT_EQ(numbers, (std::vector<double>{7.0, 3.0}));
    component->callNumbersFunction("mixed", numbers);
    EXPECT_EQ(numbers, (std::vector<double>{2.5, 0.0}));
    std::vector<double> more(4, -1.0);
    component->callNumbersFunction("pair", more);
    EXPECT_EQ(more, (std::vector<double>{0.0, 0.0, 7.0, 3.0}));
    component->callNumbersFunction("fails", numbers);
    EXPECT_EQ(numbers, (std::vector<double>{0.0, 0.0}));
    EXPECT_TRUE(log.lines.empty());

    // callStringFunction turns a number into its text and answers an empty string for a table or
    // an error. Only the error adds the one log line counted below.
    EXPECT_EQ(toNarrow(component->callStringFunction("text")), "hello");
    EXPECT_EQ(toNarrow(component->callStringFunction("number")), "12");
    EXPECT_EQ(toNarrow(component->callStringFunction("table")), "");
    EXPECT_EQ(toNarrow(component->callStringFunction("fails")), "");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(lua_gettop(component->getThread()), 0);
}

TEST_F(ScriptComponentTest, RepeatedHasFunctionLeavesTheStackAsItWas) {
    // f is a number, not a function, so hasFunction must say false for it as it does for the
    // absent g. The 1000 rounds make even a one-slot stack leak per call show up.
    zWorld2Obj* object = addScripted("A", "return {eventWorldInitialise = function() end, f = 1}");
    zScriptComponent* component = componentOf(object);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(component->hasFunction("eventWorldInitialise"));
        EXPECT_FALSE(component->hasFunction("f"));
        EXPECT_FALSE(component->hasFunction("g"));
    }
    EXPECT_EQ(lua_gettop(component->getThread()), 0);
}

TEST_F(ScriptComponentTest, DestroyingTheComponentRemovesItsListenersAndRegistryEntries) {
    zWorld2Obj* target = addPlain("T");
    zWorld2Obj* object = addScripted(
        "A", runningScript("waitFrames(100)"));
    componentOf(object)->runScript("go");
    ASSERT_TRUE(runAs(object, "addEventListener(getObjectByName('T'), 'cEventTestSignal')"));
    ASSERT_NE(target->getDispatcher().getHandlers(cEventTestSignal::getStaticClass()), nullptr);
    EXPECT_EQ(target->getDispatcher().getHandlers(cEventTestSignal::getStaticClass())->size(), 1u);
    EXPECT_EQ(threadEntriesFor(object), 2);  // its own thread and the running script's

    // Deletion takes effect at the next update, which must unhook the listener from the other
    // object and drop both registry entries.
    object->deleteObject();
    step();
    EXPECT_EQ(target->getDispatcher().getHandlers(cEventTestSignal::getStaticClass())->size(), 0u);
    EXPECT_EQ(threadEntriesFor(object), 0);
    // Signalling the target afterwards must reach no handler of the destroyed component.
    signal(target);
}

// Faults mended on purpose.

TEST_F(ScriptComponentTest, RunScriptFromInsideTheRunningScriptIsAnErrorNotADeletion) {
    // go's sendEvent calls the listener, whose runScript fails and is logged while go carries on
    // to mark '1'. After the frame wait, go's own runScript fails the same way at the update,
    // giving the second line and never reaching 'never'.
    LogCapture log;
    zWorld2Obj* object = addScripted(
        "A", "local t = {}\n" + std::string(kTrace) +
                 "function t.eventWorldInitialise() addEventListener(getObject(), 'zEvent') end\n"
                 "function t.event() runScript('other') end\n"
                 "function t.go() sendEvent(getObject(), zEvent()) mark('1') waitFrames(1) runScript('other') mark('never') end\n"
                 "function t.other() mark('o') end\nreturn t");
    componentOf(object)->runScript("go");
    // The nested call failed inside the listener; the coroutine went on.
    EXPECT_EQ(trace(), "1");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("runScript called while the running script runs"), std::string::npos);
    step();
    EXPECT_EQ(trace(), "1");
    EXPECT_EQ(log.lines.size(), 2u);
    // The failed coroutine stays idle until something else replaces it.
    EXPECT_TRUE(componentOf(object)->runScript("other"));
    EXPECT_EQ(trace(), "1o");
}

TEST_F(ScriptComponentTest, WaitsOutsideTheRunningScriptAreErrorsAndLeaveItWaiting) {
    LogCapture log;
    zWorld2Obj* object = addScripted(
        "A", "local t = {}\n" + std::string(kTrace) +
                 "function t.eventWorldInitialise()\n"
                 "  waitFrames(2) mark('i')\n"  // no running script yet: returns at once
                 "  runScript('go')\n"
                 "  waitFrames(1) mark('never')\n"
                 "end\n"
                 "function t.go()\n"
                 // A coroutine the script made runs for no object: its wait does nothing.
                 "  local ok = coroutine.resume(coroutine.create(function() waitSeconds(1) end))\n"
                 "  mark(ok and 'c' or '?') waitFrames(5) mark('g')\n"
                 "end\nreturn t");
    // Only the waitFrames(1) after runScript('go') logs, and that error ends eventWorldInitialise
    // before 'never'. The earlier waitFrames(2) and the inner coroutine's waitSeconds return
    // without a log line.
    EXPECT_EQ(trace(), "ic");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("waitFrames called outside the running script"), std::string::npos);
    zRunningScript* running = componentOf(object)->getRunningScript();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getWaitMode(), zRunningScript::WAIT_FRAMES);
    EXPECT_EQ(running->getFramesLeft(), 4);  // the layer's catch-up update after initialisation
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(trace(), "icg");
}

TEST_F(ScriptComponentTest, ScriptsDeletingTheirObjectOutsideALayerFinishFirst) {
    // makeScripted leaves the object outside any layer, so initialisation is sent by hand. The
    // deleteThis inside tick waits until the call has finished, which is why "after" is still set.
    // tick returns nothing, so the string call answers "".
    zWorld2Obj* loose = makeScripted("loose", std::string("return {tick = function() deleteThis() trace = 'after' end}"));
    zWeakRef alive(loose);
    zEventWorldInitialise initialise;  // by hand: the object is in no layer
    loose->sendEvent(&initialise);
    EXPECT_EQ(toNarrow(componentOf(loose)->callStringFunction("tick")), "");
    EXPECT_EQ(trace(), "after");
    EXPECT_EQ(alive.get(), nullptr);
}

} // namespace
