#pragma once
// A level for the objective tests: the script world's layer as the world's
// "Main" layer, a "HUD" layer after it holding an object that writes down
// the objective and level events reaching it, the game's script functions
// on the script machine, and player stats whose current level has a record.
// Convoys and target glows are not in the game yet: the level installs small
// ones of its own through their links.

#include "scripting/ScriptWorldSupport.h"

#include "Game/Base/cVorlashObject.h"
#include "Game/Level/cConvoyLink.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cTargetGlowLink.h"
#include "core/zComponent2.h"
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

class TestGlow : public zComponent2 {
    Z_DECLARE_CLASS(TestGlow)
public:
    TestGlow(const zRGBA& first, const zRGBA& second, float rate) : first(first), second(second), rate(rate) {}
    zRGBA first;
    zRGBA second;
    float rate;
};

class TestGlowLink : public cTargetGlowLink {
public:
    TestGlowLink() { install(this); }
    zComponent2* createGlow(const zRGBA& first, const zRGBA& second, float rate) override {
        return new TestGlow(first, second, rate);
    }
    const zClass* getGlowClass() const override { return TestGlow::getStaticClass(); }
};

// A convoy as the game's convoys keep it: its vehicles by weak reference,
// the count it started with and its two flags.
class TestConvoy : public cVorlashObject {
    Z_DECLARE_CLASS(TestConvoy)
public:
    std::vector<zWeakRefT<zWorld2Obj>> vehicles;
    int32_t initialCount = 0;
    bool active = false;
    bool allowDeactivation = true;
    // The vehicle activations asked for, in order: "on" or "off".
    std::vector<std::string> vehicleSwitches;
};

class TestConvoyLink : public cConvoyLink {
public:
    TestConvoyLink() { install(this); }
    bool isConvoy(const zWorld2Obj* object) const override;
    void collectLivingVehicles(zWorld2Obj* convoy, std::vector<zWorld2Obj*>& out) const override;
    int32_t getInitialCount(const zWorld2Obj* convoy) const override;
    int32_t getAliveCount(const zWorld2Obj* convoy) const override;
    bool isActive(const zWorld2Obj* convoy) const override;
    void setActive(zWorld2Obj* convoy, bool active) override;
    void setAllowDeactivation(zWorld2Obj* convoy, bool allow) override;
    void setVehiclesActive(zWorld2Obj* convoy, bool active) override;
};

class LevelFixture : public scripttest::ScriptWorldFixture {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A new objective named so, added to the level layer; with a script
    // component running the text when there is one.
    cObjective* addObjective(const char* name, const std::string& scriptText = std::string());
    // A plain game object in the level layer.
    cVorlashObject* addTarget(const char* name);
    // A convoy of that many vehicles, all in the level layer.
    TestConvoy* addConvoy(const char* name, int vehicleCount);
    // Runs the chunk as the object's script would.
    bool runAs(zWorld2Obj* object, const std::string& text) {
        return ScriptWorldFixture::runAs(object, text.c_str());
    }
    static cLevelRecord& levelRecord();
    static int countComponents(zWorld2Obj* object, const zClass* record);

    // Joins the objective's own handlers to the journal.
    void watchOwnHandlers(cObjective* objective);

    Journal journal;
    std::unique_ptr<zWorld2> world;
    zWorld2Layer* hudLayer = nullptr;
    HudWatcher* hud = nullptr;
    std::unique_ptr<TestGlowLink> glows;
    std::unique_ptr<TestConvoyLink> convoys;
};

} // namespace objectivetest
