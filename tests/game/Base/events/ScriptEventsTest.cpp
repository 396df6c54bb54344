// The game events that scripts know: which classes are bound, the three that
// scripts can make, and listeners receiving zone events.

#include "scripting/ScriptWorldSupport.h"
#include "support/ScriptBindingSupport.h"

#include "Game/Base/events/cGameEvents.h"
#include "core/zEventHandlerT.h"

#include <optional>
#include <string>

namespace {

// Keeps the new-objective events that reach it.
class ObjectiveWatcher : public zWorld2Obj {
public:
    // Three typed handlers, one for each of the events the script sends.
    ObjectiveWatcher() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<ObjectiveWatcher, cEventShowNewObjective>(this, &ObjectiveWatcher::onShow)));
        registerEventHandler(addEventHandler(
            new zEventHandlerT<ObjectiveWatcher, cEventActivateObjective>(this, &ObjectiveWatcher::onActivate)));
        registerEventHandler(addEventHandler(
            new zEventHandlerT<ObjectiveWatcher, cEventConvoyDestroyed>(this, &ObjectiveWatcher::onConvoyDestroyed)));
    }
    int shown = 0;
    int activated = 0;
    int convoysDestroyed = 0;
    // Starts as a non-null marker that is never dereferenced, so the test can see onShow overwrite
    // it with null; extraction starts true for the same reason.
    cObjective* objective = reinterpret_cast<cObjective*>(this); // anything but none
    bool extraction = true;

private:
    void onShow(cEventShowNewObjective* event) {
        ++shown;
        objective = event->objective;
        extraction = event->extraction;
    }
    void onActivate(cEventActivateObjective*) { ++activated; }
    void onConvoyDestroyed(cEventConvoyDestroyed*) { ++convoysDestroyed; }
};

class ScriptEventsTest : public scripttest::ScriptWorldFixture {
protected:
    void SetUp() override {
        ScriptWorldFixture::SetUp();
        // The global trace is cleared before and after each test, so no test sees another's marks.
        clearGlobals({"trace"});
    }
    void TearDown() override {
        clearGlobals({"trace"});
        ScriptWorldFixture::TearDown();
    }
};

TEST_F(ScriptEventsTest, TheElevenScriptClassesAreBoundUnderZEventAndNoOthers) {
    const char* const bound[] = {"cEventObjectiveTimedOut", "cEventObjectiveFailed",   "cEventObjectiveComplete",
                                 "cEventConvoyLeftZone",    "cEventConvoyEnteredZone", "cEventPlayerLeftZone",
                                 "cEventPlayerEnteredZone", "cEventObjectDestroyed",   "cEventShowNewObjective",
                                 "cEventActivateObjective", "cEventConvoyDestroyed"};
    // Each of the eleven names has zEvent as its script parent. The listed others have no parent
    // at all, because they are not bound.
    for (const char* name : bound)
        EXPECT_EQ(scriptParentOf(name), std::optional<std::string>("zEvent")) << name;
    const char* const unbound[] = {"cEventTakeDamage", "cEventPauseGame",         "zEventLoadLevel",
                                   "cEventLoadMenu",   "cEventObjectiveActivated", "cConvoyReachedEnd",
                                   "cEventSetConvoy"};
    for (const char* name : unbound)
        EXPECT_EQ(scriptParentOf(name), std::nullopt) << name;
}

TEST_F(ScriptEventsTest, ScriptsMakeEmptyObjectiveEventsAndSendThem) {
    auto* watcher = new ObjectiveWatcher();
    watcher->setName(u"watcher");
    // The watcher is added to the layer under a name so the script's getObjectByName can find it.
    layer->addObject(watcher);
    // A scripted object with an empty initialise handler, used only as the context for runAs.
    zWorld2Obj* caller = addScripted("caller", "return {eventWorldInitialise = function() end}");
    ASSERT_TRUE(runAs(caller, "local w = getObjectByName('watcher')\n"
                              "sendEvent(w, cEventShowNewObjective())\n"
                              "sendEvent(w, cEventActivateObjective())\n"
                              "sendEvent(w, cEventConvoyDestroyed())"));
    // Script-made events carry default fields: no objective and no extraction. Each handler runs
    // once.
    EXPECT_EQ(watcher->shown, 1);
    EXPECT_EQ(watcher->objective, nullptr);
    EXPECT_FALSE(watcher->extraction);
    EXPECT_EQ(watcher->activated, 1);
    EXPECT_EQ(watcher->convoysDestroyed, 1);

    scripttest::LogCapture log;
    // The class is bound, but scripts cannot construct it. Only the three events sent above can be
    // made from scripts.
    EXPECT_FALSE(runAs(caller, "local e = cEventPlayerEnteredZone()")) << "no script constructor";
}

TEST_F(ScriptEventsTest, AListeningScriptReceivesTheZoneEventsSentToItsZone) {
    // At world initialisation the script listens for two zone events; each handler appends its
    // letter to the global trace.
    zWorld2Obj* zone = addScripted(
        "zone", "local t = {}\n"
                "local function mark(s) trace = (trace or '') .. s end\n"
                "function t.eventWorldInitialise()\n"
                "  addEventListener(getObject(), 'cEventPlayerEnteredZone')\n"
                "  addEventListener(getObject(), 'cEventPlayerLeftZone')\n"
                "end\n"
                "function t.eventPlayerEnteredZone() mark('E') end\n"
                "function t.eventPlayerLeftZone() mark('L') end\n"
                "return t");
    // One step runs the world initialisation, so the listeners exist before any event is sent.
    step();
    cEventPlayerEnteredZone entered;
    cEventPlayerLeftZone left;
    cEventConvoyEnteredZone convoy; // not listened to
    zone->sendEvent(&entered);
    zone->sendEvent(&convoy);
    zone->sendEvent(&left);
    zone->sendEvent(&entered);
    // The unheard convoy event adds nothing. "ELE" shows that order is kept and that a repeated
    // event is delivered each time.
    EXPECT_EQ(global("trace"), "ELE");
}

} // namespace
