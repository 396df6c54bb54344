#pragma once
// A level for the objective tests: the script world's layer as the world's
// "Main" layer, a "HUD" layer after it holding an object that writes down
// the objective and level events reaching it, the game's script functions
// on the script machine, and player stats whose current level has a record.

#include "game/support/GameWorld.h"
#include "scripting/ScriptWorldSupport.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Level/cObjective.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "core/zComponent2.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2.h"

#include <memory>
#include <string>
#include <vector>

class cEventGotEndingLevel;
class cEventObjectiveActivated;
class cEventObjectiveComplete;
class cEventObjectiveFailed;
class cEventObjectiveTimedOut;
class cEventShowNewObjective;
class cEventShowObjectiveObjectDestroyed;
class cEventStopObjectiveTimer;
class cLevelRecord;

namespace objectivetest {

using Journal = std::vector<std::string>;

// Writes one line per event into the journal, naming the objective and its
// state at that moment: "activated A 0", "complete A 2 'text'", "failed A 3
// 'text'", "stop A 1", "new A 1", "extraction A 1", "destroyed A 1",
// "ending won" or "ending lost".
class HudWatcher : public zWorld2Obj {
public:
    explicit HudWatcher(Journal& journal);

private:
    Journal& m_journal;

    void onActivated(cEventObjectiveActivated* event);
    void onComplete(cEventObjectiveComplete* event);
    void onFailed(cEventObjectiveFailed* event);
    void onStop(cEventStopObjectiveTimer* event);
    void onShowNew(cEventShowNewObjective* event);
    void onDestroyed(cEventShowObjectiveObjectDestroyed* event);
    void onEnding(cEventGotEndingLevel* event);
};

// On an objective: writes the completion, failure and time-out events that
// reach the objective's own handlers into the journal, as "own complete A 2
// 'text'", "own failed A 3 'text'" and "own timed out A".
class OwnHandlerWatcher : public zComponent2 {
public:
    explicit OwnHandlerWatcher(Journal& journal);

private:
    void onComplete(cEventObjectiveComplete* event);
    void onFailed(cEventObjectiveFailed* event);
    void onTimedOut(cEventObjectiveTimedOut* event);

    Journal& m_journal;
};

class LevelFixture : public scripttest::ScriptWorldFixture, protected gametest::GameWorld {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new objective named so, added to the level layer; with a script
    // component running the text when there is one.
    cObjective* addObjective(const char* name, const std::string& scriptText = std::string());
    // A game object with a round body (an outline for the target glow) in the level layer.
    cVorlashObject* addTarget(const char* name);
    // A convoy of that many vehicles in one group on a road of its own, all
    // in the level layer; it stays inactive until something starts it.
    cConvoyManager* addConvoy(const char* name, int vehicleCount);
    // Runs the chunk as the object's script would.
    bool runAs(zWorld2Obj* object, const std::string& text) {
        return ScriptWorldFixture::runAs(object, text.c_str());
    }
    static cLevelRecord& levelRecord();
    static int countComponents(zWorld2Obj* object, const zClass* record);

    // Joins the objective's own handlers to the journal.
    void watchOwnHandlers(cObjective* objective);

    Journal journal;
    HudWatcher* hudWatcher = nullptr;
    std::unique_ptr<cGlaSet> convoyDefinitions;
};

} // namespace objectivetest
