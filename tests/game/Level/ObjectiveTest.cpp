// The objective model: the list of objectives and the current one, state
// changes and the level record's run flags, the timer, target marks, and
// what the objective asks of its script.

#include "game/Level/support/ObjectiveTestSupport.h"

#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Level/cObjectiveFactory.h"
#include "Game/Level/cObjectiveTargetDestroyCreator.h"
#include "core/zEventHandler.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"

#include <climits>

namespace {

class ObjectiveTest : public objectivetest::LevelFixture {
protected:
    void TearDown() override {
        // Script globals written by this file's scripts ("timedOut" from the timer listener,
        // "started" from the loader's script) are cleared before the base teardown, so the next
        // test starts with them unset; the timer test needs "timedOut" to read nil at first.
        clearGlobals({"timedOut", "started"});
        LevelFixture::TearDown();
    }

    // Objectives "A", "B", ... in that order, with those states.
    std::vector<cObjective*> addObjectives(const std::vector<int32_t>& states) {
        std::vector<cObjective*> made;
        for (size_t i = 0; i < states.size(); ++i) {
            // Names are single letters from "A" upward, so cases can name objectives by position.
            // The state is written straight into the field, not through activate(), so
            // gCurrentObjective is left as it was.
            made.push_back(addObjective(std::string(1, (char)('A' + i)).c_str()));
            made.back()->state = states[i];
        }
        return made;
    }
    // The objective's own zEventUpdate handlers.
    static int ownUpdateHandlers(cObjective* objective) {
        // Only handlers registered for zEventUpdate are fetched; a null list means none were ever
        // registered, which gives 0.
        const zEventHandlerList* handlers = objective->getDispatcher().getHandlers(zEventUpdate::getStaticClass());
        int count = 0;
        // Handlers of other owners can sit on the same dispatcher, so only those owned by the
        // objective itself are counted. The timer tests expect one while a timer exists and zero
        // after removeTimer().
        if (handlers)
            for (zEventHandler* handler : *handlers)
                count += handler->getOwner() == objective;
        return count;
    }
    static std::string currentName() {
        // Reduces the mark to a name, with "none" for no current objective, so table cases can
        // give the expected result as a string.
        return gCurrentObjective ? toNarrow(gCurrentObjective->getName()) : "none";
    }
};

TEST_F(ObjectiveTest, ObjectivesAreListedInCreationOrderUntilTheyGo) {
    std::vector<cObjective*> made = addObjectives({0, 1, 0});
    // gObjectives holds the objectives in creation order, the same order addObjectives returns
    // them.
    EXPECT_EQ(gObjectives, made);
    // The reflection record places cObjective directly under cVorlashObject.
    EXPECT_EQ(cObjective::getStaticClass()->getBase(), cVorlashObject::getStaticClass());
    EXPECT_EQ(toNarrow(cObjective::getStaticClass()->getName()), "cObjective");

    // The objective being deleted is made current first, to check that its removal also clears
    // gCurrentObjective.
    gCurrentObjective = made[1];
    made[1]->deleteObject();
    // The list and the mark are checked only after a step, which is when the test expects the
    // deletion to have taken effect.
    step();
    EXPECT_EQ(gObjectives, (std::vector<cObjective*>{made[0], made[2]}));
    EXPECT_EQ(gCurrentObjective, nullptr) << "the current objective went";

    // asObjective returns the objective itself for a cObjective, and null for any other object or
    // for null.
    EXPECT_EQ(asObjective(made[0]), made[0]);
    EXPECT_EQ(asObjective(addTarget("T")), nullptr);
    EXPECT_EQ(asObjective(nullptr), nullptr);
}

TEST_F(ObjectiveTest, SelectingNextAndPreviousWrapsToActiveObjectivesAndMeetsTheFormerOneLast) {
    struct Case {
        std::vector<int32_t> states;
        int current; // -1: none
        bool next;
        const char* expected;
    };
    // In these cases only state 1 counts as active: in {1, 0, 2} both other objectives are skipped
    // and A stays current. The former current objective is reached last in the cycle, so in {1, 1,
    // 0} both directions from A land on B, the only other active one.
    const Case cases[] = {
        {{1, 1, 0}, 0, false, "B"},    // back from the first wraps to the last
        {{1, 1, 0}, 0, true, "B"},     //
        {{1, 0, 1}, 0, true, "C"},     // inactive ones are passed over
        {{1, 0, 1}, 2, true, "A"},     // forward from the last wraps to the first
        {{1, 0, 2}, 0, true, "A"},     // alone active: stays current
        {{1, 0, 2}, 0, false, "A"},    //
        {{2, 0, 0}, 0, true, "none"},  // no active objective
        {{3, 1, 1}, 0, false, "C"},    // a failed current one passes the mark on
        {{1, 1, 1}, -1, true, "none"}, // nothing current: nothing to move
    };
    for (const Case& c : cases) {
        std::vector<cObjective*> made = addObjectives(c.states);
        // The mark is set directly, without activate(), so each case starts from exactly the
        // stated current objective.
        gCurrentObjective = c.current < 0 ? nullptr : made[(size_t)c.current];
        c.next ? cObjective::selectNextObjective() : cObjective::selectPreviousObjective();
        EXPECT_EQ(currentName(), c.expected) << "from " << c.current << (c.next ? " next" : " previous");
        // The mark is cleared before the objectives are deleted, and the step lets the deletions
        // take effect before the next case builds its own.
        gCurrentObjective = nullptr;
        for (cObjective* objective : made)
            objective->deleteObject();
        step();
    }
}

TEST_F(ObjectiveTest, CompletingPassesTheMarkToTheNextActiveObjective) {
    std::vector<cObjective*> made = addObjectives({0, 0, 0});
    // The first activation, made with no current objective, takes the mark; activating C
    // afterwards leaves the mark on A.
    made[0]->activate();
    made[2]->activate();
    EXPECT_EQ(currentName(), "A") << "the first activation";

    // Completing the current objective hands the mark forward to the next active one. Here that is
    // C, because B is inactive.
    made[0]->complete();
    EXPECT_EQ(currentName(), "C");
    made[1]->complete(); // not current, not even active: accepted
    EXPECT_EQ(made[1]->state, cObjective::STATE_COMPLETE);
    EXPECT_EQ(currentName(), "C");
    // With no active objective left, the mark clears.
    made[2]->complete();
    EXPECT_EQ(currentName(), "none");

    // A failed objective can be activated again, and an activation made with no current objective
    // makes it current.
    made[2]->setFailed();
    made[2]->activate();
    EXPECT_EQ(made[2]->state, cObjective::STATE_ACTIVE) << "objectives can be reopened";
    EXPECT_EQ(currentName(), "C");
    made[2]->setFailed();
    EXPECT_EQ(currentName(), "C") << "failing leaves the mark";
}

TEST_F(ObjectiveTest, CompletionSetsTheRunFlagsOfTheObjectivesAllComplete) {
    struct Case {
        const char* name;
        std::vector<bool> optional;
        std::vector<int> completed; // in this order
        bool primary;
        bool secondary;
    };
    // runPrimaryDone is set once every non-optional objective is complete, and runSecondaryDone
    // once every optional one is. In "one primary left" no objective is optional, so secondary is
    // already true after one completion, while primary still waits for objective 0.
    const Case cases[] = {
        {"all primary", {false, false}, {0, 1}, true, true},
        {"one primary left", {false, false}, {1}, false, true},
        {"optional left", {false, false, true}, {0, 1}, true, false},
        {"optional done, primary left", {false, true}, {1}, false, true},
        {"everything", {true, false}, {1, 0}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level record is reset for each case so flags from an earlier case cannot carry over.
        levelRecord() = cLevelRecord();
        // Every objective starts in state 1, active, so complete() applies to each one.
        std::vector<cObjective*> made = addObjectives(std::vector<int32_t>(c.optional.size(), 1));
        for (size_t i = 0; i < made.size(); ++i)
            made[i]->optional = c.optional[i];
        for (int index : c.completed)
            made[(size_t)index]->complete();
        EXPECT_EQ(levelRecord().runPrimaryDone, c.primary);
        EXPECT_EQ(levelRecord().runSecondaryDone, c.secondary);

        // Flags are never cleared again.
        made[0]->setFailed();
        // After the first objective is failed, one more completion makes the flags be looked at
        // again. A flag that was set must stay set even though not every objective is complete any
        // more.
        made.back()->complete();
        // Written as implications: a case that expected false makes no demand on the flag
        // afterwards.
        EXPECT_TRUE(levelRecord().runPrimaryDone || !c.primary);
        EXPECT_TRUE(levelRecord().runSecondaryDone || !c.secondary);
        for (cObjective* objective : made)
            objective->deleteObject();
        step();
    }
}

TEST_F(ObjectiveTest, CompletionWithoutPlayerStatsChangesOnlyTheObjective) {
    cPlayerStats* stats = gPlayerStats;
    // With gPlayerStats null, complete() is expected to change only the objective's state. The
    // flag check after the stats are restored shows nothing was recorded.
    gPlayerStats = nullptr;
    cObjective* objective = addObjective("A");
    objective->complete();
    EXPECT_EQ(objective->state, cObjective::STATE_COMPLETE);
    gPlayerStats = stats;
    EXPECT_FALSE(levelRecord().runPrimaryDone);
}

// The world-initialise hook subscribes the objective to cEventObjectiveTimedOut, and the handler
// counts each delivery in the global timedOut, which stays nil until the first timeout.
const char* const kTimedOutListener = "local t = {}\n"
                                      "function t.eventWorldInitialise()\n"
                                      "  addEventListener(getObject(), 'cEventObjectiveTimedOut')\n"
                                      "end\n"
                                      "function t.eventObjectiveTimedOut() timedOut = (timedOut or 0) + 1 end\n"
                                      "return t";

TEST_F(ObjectiveTest, TheTimerCountsOnceItRunsAndTimesOutOnceAtExactlyItsLimit) {
    cObjective* objective = addObjective("A", kTimedOutListener);
    // The limit is set before activate(), which is when the timer's update handler is installed;
    // the next test shows that a limit set later is ignored.
    objective->timerLimit = 10.0f;
    objective->activate();
    ASSERT_TRUE(objective->hasTimer());
    EXPECT_EQ(ownUpdateHandlers(objective), 1);

    // With timerRunning still false, updates add nothing. The flag is then set by hand, which the
    // test message ties to the timer display having appeared.
    step(1.0f);
    EXPECT_EQ(objective->timerElapsed, 0.0f) << "not before the display has appeared";
    objective->timerRunning = true;
    for (int i = 0; i < 9; ++i)
        step(1.0f);
    EXPECT_EQ(objective->timerElapsed, 9.0f);
    EXPECT_EQ(global("timedOut"), "nil");
    // 9 + 1.5 would pass the 10-second limit, so the elapsed time is clamped to exactly 10 and the
    // timeout event fires once.
    step(1.5f);
    EXPECT_EQ(objective->timerElapsed, 10.0f) << "held at the limit";
    EXPECT_EQ(global("timedOut"), "1");
    // Further updates past the limit neither advance the time nor raise the event again.
    step(1.0f);
    step(1.0f);
    EXPECT_EQ(objective->timerElapsed, 10.0f);
    EXPECT_EQ(global("timedOut"), "1") << "once per timer run";
}

TEST_F(ObjectiveTest, OnlyALimitSetBeforeActivationStartsTheTimerAndAReactivationKeepsOneTick) {
    cObjective* late = addObjective("Late");
    late->activate();
    // The limit and the running flag are set after activation, so no handler exists and nothing is
    // counted.
    late->timerLimit = 10.0f;
    late->timerRunning = true;
    step(1.0f);
    EXPECT_FALSE(late->hasTimer());
    EXPECT_EQ(late->timerElapsed, 0.0f);

    cObjective* twice = addObjective("Twice");
    twice->timerLimit = 10.0f;
    twice->timerRunning = true;
    twice->activate();
    zEventHandler* first = twice->timerHandler;
    // A second activation must not install a second handler: the handler pointer is unchanged, and
    // one update adds 1.0, not 2.0.
    twice->activate();
    EXPECT_EQ(twice->timerHandler, first);
    EXPECT_EQ(ownUpdateHandlers(twice), 1);
    step(1.0f);
    EXPECT_EQ(twice->timerElapsed, 1.0f) << "counted once per update";

    // removeTimer() drops the handler but keeps timerElapsed. Calling it again with no handler
    // left does nothing.
    twice->removeTimer();
    EXPECT_FALSE(twice->hasTimer());
    EXPECT_EQ(ownUpdateHandlers(twice), 0);
    step(1.0f);
    EXPECT_EQ(twice->timerElapsed, 1.0f) << "elapsed time is kept";
    twice->removeTimer(); // none left: nothing happens
}

TEST_F(ObjectiveTest, TargetsCarryTheGlowAndTheDestroyMarkerUntilRemoved) {
    cObjective* objective = addObjective("A");
    cVorlashObject* marked = addTarget("Marked");
    cVorlashObject* plain = addTarget("Plain");
    objective->addTarget(marked, true);
    objective->addTarget(plain, false);
    // Adding the same target twice is not deduplicated: marked gets two glows and two destroy
    // creators, and targets holds three entries.
    objective->addTarget(marked, true);

    ASSERT_EQ(countComponents(marked, cScrollingGlowRenderable::getStaticClass()), 2);
    auto* glow = static_cast<cScrollingGlowRenderable*>(
        marked->findComponent(cScrollingGlowRenderable::getStaticClass()));
    // The glow is red, half transparent on the inside and fully transparent on the outside, one
    // unit wide.
    EXPECT_EQ(glow->getInnerColour(), zRGBA(255, 0, 0, 128));
    EXPECT_EQ(glow->getOuterColour(), zRGBA(255, 0, 0, 0));
    EXPECT_EQ(glow->getWidth(), 1.0f);
    EXPECT_EQ(countComponents(marked, cObjectiveTargetDestroyCreator::getStaticClass()), 2);
    // A target added with false gets the glow but no destroy creator.
    EXPECT_EQ(countComponents(plain, cScrollingGlowRenderable::getStaticClass()), 1);
    EXPECT_EQ(countComponents(plain, cObjectiveTargetDestroyCreator::getStaticClass()), 0);
    ASSERT_EQ(objective->targets.size(), 3u);
    EXPECT_EQ(objective->targets[1].get(), plain);

    // removeTarget strips every glow and creator from the object, but erases only its first entry
    // in targets, which leaves [plain, marked].
    objective->removeTarget(marked);
    EXPECT_EQ(countComponents(marked, cScrollingGlowRenderable::getStaticClass()), 0);
    EXPECT_EQ(countComponents(marked, cObjectiveTargetDestroyCreator::getStaticClass()), 0);
    ASSERT_EQ(objective->targets.size(), 2u) << "one entry goes";
    EXPECT_EQ(objective->targets[0].get(), plain);
    EXPECT_EQ(objective->targets[1].get(), marked);

    // Deleting a target leaves its entry in place; after the step, the entry's get() reads null.
    plain->deleteObject();
    step();
    ASSERT_EQ(objective->targets.size(), 2u);
    EXPECT_EQ(objective->targets[0].get(), nullptr) << "a destroyed target reads as none";

    // A bare cVorlashObject has nothing for the glow to outline, so it gets no glow, but the
    // destroy creator is still added when asked for.
    auto* unglowed = new cVorlashObject();
    layer->addObject(unglowed);
    objective->addTarget(unglowed, true);
    EXPECT_EQ(countComponents(unglowed, cScrollingGlowRenderable::getStaticClass()), 0) << "no outline to glow";
    EXPECT_EQ(countComponents(unglowed, cObjectiveTargetDestroyCreator::getStaticClass()), 1)
        << "without a glow the target is still marked";
    objective->removeTarget(unglowed);
    EXPECT_EQ(countComponents(unglowed, cObjectiveTargetDestroyCreator::getStaticClass()), 0);
}

// The numbers a getTargetCounts function answers.
TEST_F(ObjectiveTest, TargetCountsTakeTheScriptsNumbersInOrderAndZerosForTheRest) {
    struct Case {
        const char* body;
        int32_t done;
        int32_t total;
    };
    // The objective takes the first two results and ignores the rest. A non-number gives 0 for its
    // slot, and fractions truncate toward zero (2.9 gives 2, -2.9 gives -2). Out-of-range values
    // clamp to INT32_MAX or INT32_MIN, NaN gives 0, and an error gives 0 and 0. Every case returns
    // true and logs nothing.
    const Case cases[] = {
        {"return 3, 7", 3, 7},
        {"return 2, 5, 9", 2, 5},
        {"return 3, 'x'", 3, 0},
        {"return 'x', 4", 0, 4},
        {"return 5", 5, 0},
        {"return '6', 8", 6, 8}, // a numeric string is a number to Lua
        {"return 2.9, -2.9", 2, -2},
        {"return 1e300, -1e300", INT32_MAX, INT32_MIN},
        {"return 0/0, 1", 0, 1},
        {"error('boom')", 0, 0},
    };
    for (const Case& c : cases) {
        cObjective* objective =
            addObjective("A", std::string("return {eventWorldInitialise = function() end,"
                                          " getTargetCounts = function() ") +
                                  c.body + " end}");
        // Both outputs start at -1, so a slot that is never written would show up.
        int32_t done = -1;
        int32_t total = -1;
        scripttest::LogCapture log;
        EXPECT_TRUE(objective->getTargetCounts(done, total));
        EXPECT_EQ(done, c.done) << c.body;
        EXPECT_EQ(total, c.total) << c.body;
        EXPECT_TRUE(log.lines.empty()) << c.body << ": " << log.lines.front();
        // Each case's objective is deleted, and the step clears it before the next case creates
        // another "A".
        objective->deleteObject();
        step();
    }
}

TEST_F(ObjectiveTest, TextsComeFromTheScriptWithTheShortAndLongForms) {
    struct Case {
        const char* table;
        const char* shortText;
        const char* description;
        const char* longText;
    };
    // The short text falls back to the description when getShortDescription is absent. The long
    // text is the description, a space and the details, or just the description when the details
    // are empty or not a string. A numeric description becomes the text "42".
    const Case cases[] = {
        {"{eventWorldInitialise = function() end, getDescription = function() return 'Take the bridge' end,"
         " getShortDescription = function() return 'Bridge' end,"
         " getDetails = function() return 'Before dawn.' end}",
         "Bridge", "Take the bridge", "Take the bridge Before dawn."},
        {"{eventWorldInitialise = function() end, getDescription = function() return 'Hold' end,"
         " getDetails = function() return '' end}",
         "Hold", "Hold", "Hold"},
        {"{eventWorldInitialise = function() end, getDescription = function() return 42 end,"
         " getDetails = function() return {} end}",
         "42", "42", "42"},
    };
    for (const Case& c : cases) {
        cObjective* objective = addObjective("A", std::string("return ") + c.table);
        scripttest::LogCapture log;
        EXPECT_EQ(toNarrow(objective->getShortDescription()), c.shortText);
        EXPECT_EQ(toNarrow(objective->getDescription()), c.description);
        EXPECT_EQ(toNarrow(objective->getLongDescription()), c.longText);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        objective->deleteObject();
        step();
    }
}

TEST_F(ObjectiveTest, AFailingTextFunctionIsLoggedAndGivesEmptyText) {
    cObjective* objective = addObjective("A", "return {eventWorldInitialise = function() end,"
                                            " getDescription = function() error('no text') end}");
    scripttest::LogCapture log;
    // This script has no getShortDescription, so the short form goes through the failing
    // getDescription. It comes back empty and produces exactly one log line, which starts with
    // "LUA: " and carries the error message.
    EXPECT_EQ(objective->getShortDescription(), zString());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("LUA: ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("no text"), std::string::npos) << log.lines[0];
}

TEST_F(ObjectiveTest, WithoutAScriptTextsAreEmptyAndThereAreNoCounts) {
    cObjective* objective = addObjective("A");
    scripttest::LogCapture log;
    // The values 7 and 8 show that, without a script, getTargetCounts returns false and leaves
    // both outputs untouched.
    int32_t done = 7;
    int32_t total = 8;
    EXPECT_FALSE(objective->getTargetCounts(done, total));
    EXPECT_EQ(done, 7);
    EXPECT_EQ(total, 8);
    EXPECT_EQ(objective->getShortDescription(), zString());
    EXPECT_EQ(objective->getDescription(), zString());
    EXPECT_EQ(objective->getLongDescription(), zString());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ObjectiveTest, TheLevelLoaderMakesOneObjectivePerObjectiveElementOfAnyCase) {
    struct Case {
        const char16_t* templateName; // none: no template
        bool objective;
    };
    // The match is on the template name, ignoring case but requiring the whole word. "Objective2"
    // and "Objectives" are rejected, and so is an element with no template.
    const Case cases[] = {{u"Objective", true},   {u"objective", true},  {u"OBJECTIVE", true},
                          {u"Objective2", false}, {u"Objectives", false}, {nullptr, false}};
    for (const Case& c : cases) {
        cGlaTemplate record;
        cGlaElementGameObj element;
        if (c.templateName) {
            record.name = c.templateName;
            element.glaTemplate = &record;
        }
        EXPECT_EQ(isObjectiveElement(element), c.objective) << (c.templateName ? toNarrow(c.templateName) : "none");
    }

    cGlaTemplate record;
    record.name = u"Objective";
    cGlaElementGameObj scripted;
    scripted.setName(u"Take the bridge");
    scripted.glaTemplate = &record;
    // The Script property holds a loaded chunk whose world-initialise hook sets the global
    // "started" to whether getObject() returned an object.
    std::unique_ptr<cGlaPropRefScript> script(new cGlaPropRefScript());
    script->setName(u"Script");
    script->value = load("return {eventWorldInitialise = function() started = getObject() ~= nil end}");
    scripted.addProp(std::move(script));
    // createObjective takes the element's name and, since a Script property is present, attaches a
    // zScriptComponent. The hook's effect is checked only after the objective is added to the
    // layer.
    cObjective* made = createObjective(scripted);
    EXPECT_EQ(toNarrow(made->getName()), "Take the bridge");
    ASSERT_NE(made->findComponent(zScriptComponent::getStaticClass()), nullptr);
    layer->addObject(made);
    EXPECT_EQ(global("started"), "true") << "the script runs once the objective is in the level";

    cGlaElementGameObj plain;
    plain.setName(u"Plain");
    plain.glaTemplate = &record;
    cObjective* unscripted = createObjective(plain);
    EXPECT_EQ(unscripted->findComponent(zScriptComponent::getStaticClass()), nullptr);
    // Both objectives are already in gObjectives even though unscripted is not yet in a layer, so
    // creation alone registers an objective.
    EXPECT_EQ(gObjectives, (std::vector<cObjective*>{made, unscripted}));
    layer->addObject(unscripted);
}

} // namespace
