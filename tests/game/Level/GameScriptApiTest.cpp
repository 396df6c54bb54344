// The game's script functions on objectives, the level's end and convoys, as
// objective scripts call them: what they change, what the HUD layer and the
// objective's own handlers receive, and in which order.

#include "game/Level/support/GameScriptNames.h"
#include "game/Level/support/ObjectiveTestSupport.h"

#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Level/cGameScriptApi.h"
#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cObjectiveTargetDestroyCreator.h"

#include <iterator>
#include <limits>
#include <set>

namespace {

using objectivetest::Journal;

using gamescripttest::kGameScriptFunctionNames;

// A script with a table and nothing to do.
const char* const kQuietScript = "return {eventWorldInitialise = function() end}";

// Fixture for the objective-side script functions: each test runs Lua chunks as a chosen level
// object through runAs, then reads the HUD-layer journal, the objectives' fields, the level record
// and script globals.
class GameScriptApiTest : public objectivetest::LevelFixture {
protected:
    // The globals r, n and kept are cleared both before and after each test, so a value left by
    // one test's script can never satisfy the next test's global() checks.
    void SetUp() override {
        LevelFixture::SetUp();
        clearGlobals({"r", "n", "kept"});
    }
    void TearDown() override {
        clearGlobals({"r", "n", "kept"});
        LevelFixture::TearDown();
    }

    // Fetches a global and returns its C function pointer, which is null when the global is not a
    // C function; the value is popped so the Lua stack is left as it was found.
    lua_CFunction globalFunction(const char* name) {
        lua_getglobal(state(), name);
        lua_CFunction function = lua_tocfunction(state(), -1);
        lua_pop(state(), 1);
        return function;
    }
    // Runs the chunk as the object's script would; it must not fail.
    void call(zWorld2Obj* caller, const std::string& text) { ASSERT_TRUE(runAs(caller, text)) << text; }
};

// The name table holds 42 entries, and every one must be a C function with no upvalues. Among the
// first 22 entries there must be exactly 20 distinct pointers, because each of the two alias pairs
// shares one native. Entries from index 22 on are the object and prop functions checked for
// neutral results further down.
TEST_F(GameScriptApiTest, FortyTwoGlobalsAreCFunctionsWithoutUpvaluesAndTwoPairsShareOne) {
    ASSERT_EQ(std::size(kGameScriptFunctionNames), 42u);
    std::set<lua_CFunction> natives;
    for (const char* name : kGameScriptFunctionNames) {
        lua_getglobal(state(), name);
        EXPECT_TRUE(lua_iscfunction(state(), -1)) << name;
        // lua_getupvalue returns null and pushes nothing when upvalue 1 does not exist, so with no
        // upvalue the single pop below still balances the stack.
        EXPECT_EQ(lua_getupvalue(state(), -1, 1), nullptr) << name;
        natives.insert(lua_tocfunction(state(), -1));
        lua_pop(state(), 1);
    }
    // Aliases are found by comparing raw function pointers, so two wrappers with the same
    // behaviour would not count as shared.
    EXPECT_EQ(globalFunction("setSecondaryObjective"), globalFunction("activateObjective"));
    EXPECT_EQ(globalFunction("showLevelEndMenu"), globalFunction("showLevelCompleteMenu"));
    // 22 names minus the two duplicated pointers gives 20. Any further sharing, or a lost alias,
    // changes that count.
    std::set<lua_CFunction> first22;
    for (size_t i = 0; i < 22; ++i)
        first22.insert(globalFunction(kGameScriptFunctionNames[i]));
    EXPECT_EQ(first22.size(), 20u) << "only the two pairs share";
}

// Both activations reach the journal in call order and leave both objectives ACTIVE.
// gCurrentObjective goes only to A, the first one activated. The secondary alias leaves optional
// false; only setOptionalObjective sets it.
TEST_F(GameScriptApiTest, ActivationTellsTheHudBeforeTheObjectiveBecomesActiveAndCurrent) {
    cObjective* a = addObjective("A");
    cObjective* b = addObjective("B");
    call(a, "activateObjective()");
    call(b, "setSecondaryObjective()");
    EXPECT_EQ(journal, (Journal{"activated A 0", "activated B 0"}));
    EXPECT_EQ(a->state, cObjective::STATE_ACTIVE);
    EXPECT_EQ(b->state, cObjective::STATE_ACTIVE);
    EXPECT_FALSE(b->optional) << "a secondary objective is not made optional";
    EXPECT_EQ(gCurrentObjective, a) << "only the first activation takes the mark";

    call(b, "setOptionalObjective()");
    EXPECT_TRUE(b->optional);
}

// Every function that needs an objective as its caller, called by another
// object, does nothing and tells nobody.
TEST_F(GameScriptApiTest, CallersThatAreNotObjectivesChangeNothing) {
    // The test needs a real objective, a target and a plain scripted building. Every chunk below
    // runs with the building as its caller.
    cObjective* a = addObjective("A");
    cVorlashObject* target = addTarget("T");
    zWorld2Obj* building = addScripted("Building", kQuietScript);
    // Eighteen calls. The last three pass the target T as their argument rather than an objective,
    // so they also have nothing to act on.
    const char* const calls[] = {"activateObjective()",
                                 "setSecondaryObjective()",
                                 "addObjectiveTarget(getObjectByName('T'))",
                                 "removeObjectiveTarget(getObjectByName('T'))",
                                 "setObjectiveTimer(5)",
                                 "setCurrentObjective()",
                                 "setOptionalObjective()",
                                 "showObjectiveComplete('x')",
                                 "showObjectiveFailed('x')",
                                 "showNewObjective()",
                                 "showExtractionObjective()",
                                 "showObjectDestroyed()",
                                 "showLevelEndMenu()",
                                 "showLevelCompleteMenu()",
                                 "showLevelFailedMenu()",
                                 "setObjectiveComplete(getObjectByName('T'))",
                                 "setObjectiveFailed(getObjectByName('T'))",
                                 "stopObjectiveTimer(getObjectByName('T'))"};
    for (const char* text : calls)
        call(building, text);
    // gtest evaluates the streamed front() only when the check fails, which means the journal is
    // non-empty at that point.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(a->state, cObjective::STATE_INACTIVE);
    EXPECT_EQ(gCurrentObjective, nullptr);
    // No glow appears on T, so addObjectiveTarget attached nothing. runPrimaryDone stays false, so
    // none of the level-end calls wrote the record.
    EXPECT_EQ(countComponents(target, cScrollingGlowRenderable::getStaticClass()), 0);
    EXPECT_FALSE(levelRecord().runPrimaryDone);
}

TEST_F(GameScriptApiTest, ShownCompletionAndFailureReachTheHudAndThenTheObjectiveWithTheirText) {
    struct Case {
        const char* call;
        std::vector<std::string> expected;
    };
    // Each case checks the pair of entries: the HUD's entry first, then the objective's own
    // handler. A number argument is turned into its text, so 42 gives '42'. A missing argument or
    // a table gives empty text.
    const Case cases[] = {
        {"showObjectiveComplete('Bridge taken')", {"complete A 2 'Bridge taken'", "own complete A 2 'Bridge taken'"}},
        {"showObjectiveComplete(42)", {"complete A 2 '42'", "own complete A 2 '42'"}},
        {"showObjectiveComplete()", {"complete A 2 ''", "own complete A 2 ''"}},
        {"showObjectiveComplete({})", {"complete A 2 ''", "own complete A 2 ''"}},
        {"showObjectiveFailed('Too late')", {"failed A 3 'Too late'", "own failed A 3 'Too late'"}},
        {"showObjectiveFailed()", {"failed A 3 ''", "own failed A 3 ''"}},
    };
    // Each case uses a fresh objective with a 30 s limit and 4 s elapsed. After the call the limit
    // is 0 and the tick is gone, but the elapsed 4 s remain.
    for (const Case& c : cases) {
        cObjective* a = addObjective("A");
        watchOwnHandlers(a);
        a->timerLimit = 30.0f;
        a->activate();
        a->timerElapsed = 4.0f;
        journal.clear();
        call(a, c.call);
        EXPECT_EQ(journal, c.expected) << c.call;
        EXPECT_EQ(a->timerLimit, 0.0f) << c.call;
        EXPECT_FALSE(a->hasTimer()) << c.call;
        EXPECT_EQ(a->timerElapsed, 4.0f) << c.call;
        // The objective is deleted and a step is run so the deletion takes effect before the next
        // case adds another objective named A.
        a->deleteObject();
        step();
    }
}

// A non-number limit is ignored and leaves 0. A limit of 90 set before activation gives the
// objective a timer when it activates. Changing the limit to 60 while active updates it and keeps
// the tick.
TEST_F(GameScriptApiTest, TheTimerIsSetBeforeActivationAndStoppedByAnyScript) {
    cObjective* a = addObjective("A");
    call(a, "setObjectiveTimer('soon')");
    EXPECT_EQ(a->timerLimit, 0.0f) << "a number is required";
    call(a, "setObjectiveTimer(90)");
    EXPECT_EQ(a->timerLimit, 90.0f);
    call(a, "activateObjective()");
    ASSERT_TRUE(a->hasTimer());
    call(a, "setObjectiveTimer(60)");
    EXPECT_EQ(a->timerLimit, 60.0f);
    EXPECT_TRUE(a->hasTimer());

    // timerRunning is forced on so that the 2 s step accumulates elapsed time. stopObjectiveTimer
    // then works even from a building, because the objective comes in as the argument; the journal
    // logs "stop A 1".
    a->timerRunning = true;
    step(2.0f);
    journal.clear();
    zWorld2Obj* building = addScripted("Building", kQuietScript);
    call(building, "stopObjectiveTimer(getObjectByName('A'))");
    EXPECT_EQ(journal, (Journal{"stop A 1"}));
    EXPECT_EQ(a->timerLimit, 0.0f);
    EXPECT_FALSE(a->hasTimer());
    EXPECT_EQ(a->timerElapsed, 2.0f) << "stopping keeps the elapsed time";

    // Setting a zero limit after activation removes the tick: hasTimer follows a nonzero limit.
    cObjective* b = addObjective("B");
    call(b, "setObjectiveTimer(20) activateObjective()");
    call(b, "setObjectiveTimer(0)");
    EXPECT_FALSE(b->hasTimer()) << "a limit of 0 removes the tick";
}

TEST_F(GameScriptApiTest, TheCurrentObjectiveIsTheCallerOrTheOneObjectivePassed) {
    cObjective* a = addObjective("A");
    cObjective* b = addObjective("B");
    addTarget("T");
    struct Step {
        cObjective* caller;
        const char* call;
        cObjective* expected;
    };
    // Traced in order: A marks itself. A passing B moves the mark to B. B passing T (not an
    // objective), nil, or two arguments keeps B. B passing A alone moves the mark to A. So the
    // mark moves only with no argument or with exactly one objective argument.
    const Step steps[] = {
        {a, "setCurrentObjective()", a},
        {a, "setCurrentObjective(getObjectByName('B'))", b},
        {b, "setCurrentObjective(getObjectByName('T'))", b},       // not an objective
        {b, "setCurrentObjective(nil)", b},                         // one argument, missing
        {b, "setCurrentObjective(getObjectByName('A'), 1)", b},    // two arguments
        {b, "setCurrentObjective(getObjectByName('A'))", a},
    };
    for (const Step& s : steps) {
        call(s.caller, s.call);
        EXPECT_EQ(gCurrentObjective, s.expected) << s.call;
    }
}

TEST_F(GameScriptApiTest, AnnouncementsGoToTheHudLayer) {
    cObjective* a = addObjective("A");
    // The three announcements are journalled after the activation, in call order, each tagged with
    // the calling objective's name.
    call(a, "activateObjective() showNewObjective() showExtractionObjective() showObjectDestroyed()");
    EXPECT_EQ(journal, (Journal{"activated A 0", "new A 1", "extraction A 1", "destroyed A 1"}));
}

// B is activated with a 15 s limit and its own handlers are watched. A then completes B from
// outside.
TEST_F(GameScriptApiTest, SetCompleteOrFailedEndsAnotherObjectiveWithoutABanner) {
    cObjective* a = addObjective("A");
    cObjective* b = addObjective("B");
    watchOwnHandlers(b);
    b->timerLimit = 15.0f;
    call(b, "activateObjective()");
    journal.clear();
    call(a, "setObjectiveComplete(getObjectByName('B'))");
    // The only entry is the stop. Neither the HUD banner nor B's own complete handler hears of it,
    // yet the limit and the tick are cleared.
    EXPECT_EQ(journal, (Journal{"stop B 2"}));
    EXPECT_FALSE(b->hasTimer());
    EXPECT_EQ(b->timerLimit, 0.0f);
    EXPECT_TRUE(levelRecord().runSecondaryDone) << "completion writes the record";

    journal.clear();
    // Failing B from A likewise logs only "stop B 3".
    call(a, "setObjectiveFailed(getObjectByName('B'))");
    EXPECT_EQ(journal, (Journal{"stop B 3"}));
    // An unknown name, nil, and no argument each add nothing, so the single entry from the failure
    // above stays the only one. A, the caller, stays inactive throughout.
    call(a, "setObjectiveFailed(getObjectByName('Nobody')) setObjectiveComplete(nil) setObjectiveFailed()");
    EXPECT_EQ(journal.size(), 1u) << "only objectives that are passed";
    EXPECT_EQ(a->state, cObjective::STATE_INACTIVE);
}

// Two primary objectives and one optional one: the level is won with only
// the primary flag; failing the level from the optional one changes no flag.
TEST_F(GameScriptApiTest, TheLevelEndsWonOrLostFromAnObjective) {
    cObjective* first = addObjective("First");
    cObjective* second = addObjective("Second");
    cObjective* extra = addObjective("Extra");
    // Trace: extra is made optional and activated. first completes through a banner, and
    // runPrimaryDone stays false. second ends the level won: it becomes COMPLETE, and only the
    // primary flag is set.
    call(extra, "setOptionalObjective() activateObjective()");
    call(first, "activateObjective() showObjectiveComplete()");
    EXPECT_FALSE(levelRecord().runPrimaryDone);
    call(second, "activateObjective() showLevelEndMenu()");
    EXPECT_EQ(second->state, cObjective::STATE_COMPLETE);
    EXPECT_TRUE(levelRecord().runPrimaryDone);
    EXPECT_FALSE(levelRecord().runSecondaryDone);
    EXPECT_EQ(journal.back(), "ending won");

    // extra gets a 5 s timer before it fails the level. It ends FAILED with "ending lost", the
    // flags are untouched, and the timer survives, unlike after showObjectiveFailed.
    extra->timerLimit = 5.0f;
    extra->activate();
    call(extra, "showLevelFailedMenu()");
    EXPECT_EQ(extra->state, cObjective::STATE_FAILED);
    EXPECT_EQ(journal.back(), "ending lost");
    EXPECT_TRUE(levelRecord().runPrimaryDone);
    EXPECT_FALSE(levelRecord().runSecondaryDone);
    EXPECT_TRUE(extra->hasTimer()) << "the level's end leaves the timer";

    // showLevelCompleteMenu, the alias of showLevelEndMenu, also ends the level won.
    call(first, "showLevelCompleteMenu()");
    EXPECT_EQ(journal.back(), "ending won");
}

// A convoy of three has its middle vehicle deleted and stepped away before it is targeted.
TEST_F(GameScriptApiTest, AConvoyTargetGlowsOnItsLivingVehiclesAndCarriesTheMarkerItself) {
    cObjective* a = addObjective("A");
    cConvoyManager* convoy = addConvoy("Convoy", 3);
    std::vector<zWorld2Obj*> vehicles = {convoy->vehicles[0].get(), convoy->vehicles[1].get(),
                                         convoy->vehicles[2].get()};
    vehicles[1]->deleteObject();
    step();
    // With no second argument, the convoy gets the destroy creator. The glow goes only onto the
    // two living vehicles, never onto the convoy itself, and the objective's target list holds the
    // convoy alone.
    call(a, "addObjectiveTarget(getObjectByName('Convoy'))");
    EXPECT_EQ(countComponents(vehicles[0], cScrollingGlowRenderable::getStaticClass()), 1);
    EXPECT_EQ(countComponents(vehicles[2], cScrollingGlowRenderable::getStaticClass()), 1);
    EXPECT_EQ(countComponents(convoy, cScrollingGlowRenderable::getStaticClass()), 0);
    EXPECT_EQ(countComponents(convoy, cObjectiveTargetDestroyCreator::getStaticClass()), 1);
    ASSERT_EQ(a->targets.size(), 1u);
    EXPECT_EQ(a->targets[0].get(), convoy);

    // Removing the convoy undoes all three effects.
    call(a, "removeObjectiveTarget(getObjectByName('Convoy'))");
    EXPECT_EQ(countComponents(vehicles[0], cScrollingGlowRenderable::getStaticClass()), 0);
    EXPECT_EQ(countComponents(vehicles[2], cScrollingGlowRenderable::getStaticClass()), 0);
    EXPECT_EQ(countComponents(convoy, cObjectiveTargetDestroyCreator::getStaticClass()), 0);
    EXPECT_TRUE(a->targets.empty());

    cVorlashObject* target = addTarget("T");
    // The second argument follows Lua truth: false and nil attach no destroy creator, while 0,
    // being neither nil nor false, attaches one.
    call(a, "addObjectiveTarget(getObjectByName('T'), false)");
    EXPECT_EQ(countComponents(target, cScrollingGlowRenderable::getStaticClass()), 1);
    EXPECT_EQ(countComponents(target, cObjectiveTargetDestroyCreator::getStaticClass()), 0);
    call(a, "addObjectiveTarget(getObjectByName('T'), nil)");
    EXPECT_EQ(countComponents(target, cObjectiveTargetDestroyCreator::getStaticClass()), 0) << "nil is false";
    call(a, "addObjectiveTarget(getObjectByName('T'), 0)");
    EXPECT_EQ(countComponents(target, cObjectiveTargetDestroyCreator::getStaticClass()), 1) << "0 is true";
}

// Object arguments that name nothing alive: deleted before this update,
// deleted earlier in this script, never handed out, or not a game object.
TEST_F(GameScriptApiTest, ObjectArgumentsThatNameNothingAliveChangeNothing) {
    // kept holds a handle to Gone taken before Gone is deleted and stepped away. Inside the chunk,
    // Going is deleted and then passed. Plain is an object made by addScripted. getObject is a
    // function value, and t is a table.
    cObjective* a = addObjective("A");
    addTarget("Gone");
    call(a, "kept = getObjectByName('Gone')");
    layer->getObjectByName(u"Gone")->deleteObject();
    step();
    addTarget("Going");
    addScripted("Plain", kQuietScript);
    call(a, "addObjectiveTarget(kept)\n"
            "local going = getObjectByName('Going')\n"
            "deleteObject(going)\n"
            "addObjectiveTarget(going)\n"
            "addObjectiveTarget(getObjectByName('Plain'))\n"
            "addObjectiveTarget(getObject)\n"
            "setCurrentObjective(kept)\n"
            "stopObjectiveTimer(kept)\n"
            "removeObjectiveTarget(kept)\n"
            "removeObjectiveTarget(going)\n"
            "n = getConvoyDeadCount(kept)");
    ASSERT_TRUE(runAs(a, "local t = {} addObjectiveTarget(t) removeObjectiveTarget(t)"));
    EXPECT_TRUE(a->targets.empty());
    EXPECT_EQ(gCurrentObjective, nullptr);
    EXPECT_TRUE(journal.empty());
    // Nothing was targeted, marked or journalled, and the convoy count on a dead handle reads 0.
    EXPECT_EQ(global("n"), "0");
}

// A convoy of five loses vehicles 0 and 3, and liveCount is set to 3 by hand. Initial reads 5,
// alive reads 3, and dead reads 5 − 3 = 2. Anything that is not a live convoy, including a missing
// argument or the convoy's name as a string, reads 0.
TEST_F(GameScriptApiTest, ConvoyCountsAnswerOneNumberAndZeroForAnythingElse) {
    cObjective* a = addObjective("A");
    cConvoyManager* convoy = addConvoy("Convoy", 5);
    addTarget("Building");
    // Two of its vehicles are gone; the convoy's own count follows its
    // vehicles' destruction (the convoy tests show that).
    convoy->vehicles[0].get()->deleteObject();
    convoy->vehicles[3].get()->deleteObject();
    convoy->liveCount = 3;
    step();
    struct Case {
        const char* call;
        const char* expected;
    };
    const Case cases[] = {
        {"getConvoyInitialCount(getObjectByName('Convoy'))", "5"},
        {"getConvoyAliveCount(getObjectByName('Convoy'))", "3"},
        {"getConvoyDeadCount(getObjectByName('Convoy'))", "2"},
        {"getConvoyInitialCount(getObjectByName('Building'))", "0"},
        {"getConvoyAliveCount(getObjectByName('Building'))", "0"},
        {"getConvoyDeadCount(getObjectByName('Building'))", "0"},
        {"getConvoyDeadCount()", "0"},
        {"getConvoyAliveCount('Convoy')", "0"},
    };
    for (const Case& c : cases) {
        // Each function is called twice. select('#', ...) counts its return values into n, and r
        // receives the value, so each must return exactly one number.
        call(a, std::string("n = select('#', ") + c.call + ") r = " + c.call);
        EXPECT_EQ(global("n"), "1") << c.call;
        EXPECT_EQ(global("r"), c.expected) << c.call;
    }
}

// Both vehicles start inactive. The first activation switches them on, marks the convoy active and
// clears allowDeactivation.
TEST_F(GameScriptApiTest, ActivatingAConvoyStartsItsVehiclesOnlyOnce) {
    cObjective* a = addObjective("A");
    cConvoyManager* convoy = addConvoy("Convoy", 2);
    zWorld2Obj* first = convoy->vehicles[0].get();
    zWorld2Obj* second = convoy->vehicles[1].get();
    first->setActive(false);
    second->setActive(false);
    call(a, "activateConvoy(getObjectByName('Convoy'))");
    EXPECT_TRUE(first->isActive());
    EXPECT_TRUE(second->isActive());
    EXPECT_TRUE(convoy->active);
    EXPECT_FALSE(convoy->allowDeactivation);

    // On a convoy already active, another call clears allowDeactivation again but leaves the
    // vehicles alone, so first stays off.
    convoy->allowDeactivation = true;
    first->setActive(false);
    call(a, "activateConvoy(getObjectByName('Convoy'))");
    EXPECT_FALSE(first->isActive()) << "already active: the vehicles are not switched again";
    EXPECT_TRUE(convoy->active);
    EXPECT_FALSE(convoy->allowDeactivation);

    // With active reset to false, a building argument or no argument leaves the convoy and its
    // vehicle untouched.
    convoy->active = false;
    addTarget("Building");
    call(a, "activateConvoy(getObjectByName('Building')) activateConvoy()");
    EXPECT_FALSE(convoy->active);
    EXPECT_FALSE(first->isActive());
}

// Registered now, without effect until the zones and props arrive: each
// returns at once, and only isBuildingAlive answers (false).
TEST_F(GameScriptApiTest, TheObjectAndPropFunctionsReturnTheirNeutralResults) {
    cObjective* a = addObjective("A");
    cVorlashObject* prop = addTarget("Prop");
    prop->setPosition(zVec2f(1.0f, 2.0f));
    // This covers the 20 names from index 22 on, each given the same five arguments.
    // isBuildingAlive returns one value, false. Every other name returns nothing, so n is "0" and
    // r reads "nil".
    for (size_t i = 22; i < std::size(kGameScriptFunctionNames); ++i) {
        const std::string name = kGameScriptFunctionNames[i];
        call(a, "n = select('#', " + name + "(getObjectByName('Prop'), 64, 32, 1, true)) r = " + name +
                    "(getObjectByName('Prop'), 64, 32, 1, true)");
        EXPECT_EQ(global("n"), name == "isBuildingAlive" ? "1" : "0") << name;
        EXPECT_EQ(global("r"), name == "isBuildingAlive" ? "false" : "nil") << name;
    }
    EXPECT_EQ(prop->getPosition(), zVec2f(1.0f, 2.0f));
    EXPECT_FALSE(prop->isDeleted());
}

// The argument readers behind every function.
TEST_F(GameScriptApiTest, ArgumentsAreReadInTheScriptsUnits) {
    lua_pushnumber(state(), 320.0);
    lua_pushnumber(state(), 90.0);
    lua_pushnumber(state(), 1e300);
    lua_pushstring(state(), "-2.5");
    lua_pushnil(state());
    lua_pushboolean(state(), 0);
    lua_pushnumber(state(), 0.0);
    lua_pushlstring(state(), "a\0\xff", 3);
    // 320 script units read as 10 world units, 90 degrees as π/2, and 1e300 overflows float to
    // +infinity. The string "-2.5" converts to a number, and nil reads as 0.
    EXPECT_EQ(scriptWorldUnitsArg(state(), 1), 10.0f);
    EXPECT_FLOAT_EQ(scriptRadiansArg(state(), 2), 1.5707964f);
    EXPECT_EQ(scriptFloatArg(state(), 3), std::numeric_limits<float>::infinity());
    EXPECT_EQ(scriptFloatArg(state(), 4), -2.5f);
    EXPECT_EQ(scriptFloatArg(state(), 5), 0.0f);
    EXPECT_FALSE(scriptTruthArg(state(), 5));
    // Truth follows Lua rules: nil and false are false, while 0 is true.
    EXPECT_FALSE(scriptTruthArg(state(), 6));
    EXPECT_TRUE(scriptTruthArg(state(), 7));
    size_t length = 0;
    const char* bytes = scriptTextArg(state(), 8, length);
    // The byte 0xff is widened with sign extension to 0xffff, and the embedded zero is kept
    // because the length is passed through.
    EXPECT_EQ(widenScriptText(bytes, length), zString(std::u16string(u"a\0\xffff", 3))) << "bytes widen with their sign";
    // A non-string gives null text. A number is not an object, and index 9 lies past the eight
    // pushed values.
    EXPECT_EQ(scriptTextArg(state(), 5, length), nullptr);
    EXPECT_EQ(scriptObjectArg(state(), 1), nullptr);
    EXPECT_EQ(scriptObjectArg(state(), 9), nullptr) << "past the arguments";
    // The stack is emptied so the pushed values do not leak into the fixture's later runs.
    lua_settop(state(), 0);
}

} // namespace
