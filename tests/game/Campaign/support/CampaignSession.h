#pragma once
// The one game the campaign's tests share: the program's own platform start
// (window, sound, engine and the game's application) in a scratch folder
// whose "res/" is the demo pack, past the splash and a look at the help to
// the main menu, with a save file that has seen the help (the tutorials
// come in play). The game's random numbers start from a seed, printed, that
// QUARNEL_CAMPAIGN_SEED sets. It steps the game without the frame cap,
// with the (mortal) test player at the tank when a level is in play, notes after
// every update which classes are in play, counts the level scripts' calls
// of the game's script functions, keeps every log line and message box, and
// clicks the menus' buttons with the pointer. Its start-up file is the one
// QUARNEL_SESSION_STARTUP_FILE names where the program defines it, else one
// with no debug screen.

#include "game/Campaign/support/BehaviourWatch.h"
#include "game/Campaign/support/ClassCensus.h"
#include "game/Campaign/support/FrontEndDetour.h"
#include "game/Campaign/support/ScriptCallCounter.h"
#include "support/player/PlayerInput.h"
#include "support/player/TestPlayer.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class cBaseMenu;
class cGlaControllerScene;
class cTestApp;
class zClass;
class zEvent;
class zEngine;
class zWorld2Layer;

namespace campaigntest {

class RecordingPlatform;

class CampaignSession {
public:
    // Made on first use; gone when the test program's environment ends.
    static CampaignSession& get();
    static void end();

    ~CampaignSession();

    bool started() const { return m_app != nullptr; }
    uint32_t seed() const { return m_seed; }
    zEngine& engine() const { return *m_engine; }
    cTestApp& app() const { return *m_app; }
    zWorld2Layer& hudLayer() const;
    testplayer::TestPlayer& player() { return *m_player; }
    const ClassCensus& census() const { return m_census; }
    const BehaviourWatch& behaviours() const { return m_behaviours; }
    const ScriptCallCounter& scriptCalls() const { return m_scriptCalls; }
    const std::vector<std::string>& scriptFunctionsNotRegistered() const { return m_notRegistered; }
    const testsupport::LogCapture& log() const { return m_log; }
    // The screens beside the campaign's path: the start's, then the play's.
    FrontEndVisit& frontEndVisit() { return m_visit; }
    // Caption and text of every message box, in order.
    const std::vector<std::string>& messageBoxes() const;

    // One engine update (the player first while it plays); the census looks.
    void update(bool playing = false);
    // Updates until the condition holds, at most the given count; answers whether it held.
    bool updateUntil(const std::function<bool()>& condition, int32_t mostUpdates, bool playing = false);
    void postToWorld(zEvent& event);
    void tapKey(uint32_t virtualKey);
    // Presses and lets go on the menu's enabled button of that action; false without one.
    bool clickButton(cBaseMenu& menu, const zString& action);
    // The same on a scene drawn with its centre at the offset.
    bool clickButton(const cGlaControllerScene& scene, const zVec2f& offset, const zString& action);
    // Presses at one point, moves the pointer to the other over a few updates, and lets go there.
    void dragFromTo(const zVec2f& from, const zVec2f& to);
    void clickAt(float x, float y);
    // The first component of the class on an object of the HUD layer, or none.
    cBaseMenu* hudMenu(const zClass* menuClass) const;

private:
    CampaignSession();
    void start();

    uint32_t m_seed = 0;
    TempDir m_folder;
    std::string m_previousFolder;
    std::string m_previousHome;
    testsupport::LogCapture m_log;
    RecordingPlatform* m_platform = nullptr;
    zEngine* m_engine = nullptr;
    cTestApp* m_app = nullptr;
    std::unique_ptr<testplayer::TestPlayer> m_player;
    std::unique_ptr<testplayer::PlayerInput> m_hands;
    ClassCensus m_census;
    BehaviourWatch m_behaviours;
    ScriptCallCounter m_scriptCalls;
    std::vector<std::string> m_notRegistered;
    FrontEndVisit m_visit;
};

// The menu shows and runs, taking clicks.
bool menuRunning(const cBaseMenu* menu);

} // namespace campaigntest
