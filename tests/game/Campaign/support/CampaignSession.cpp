/*
 * Owns the one game that all the campaign tests share and the means to drive it. get() creates and
 * starts the session on first use. Starting moves into a scratch folder with its own HOME, links
 * the demo pack's resources, and makes a platform that records message boxes. The game's parts
 * wrap the script API to count calls. It then seeds the random generators and passes the splash
 * and help screens. Each update steps the test player when playing, runs the engine and lets the
 * census and behaviour watchers look at the world. The input helpers hold each press over several
 * updates. end() deletes the session and restores the folder and HOME.
 */
#include "game/Campaign/support/CampaignSession.h"

#include "game/Campaign/support/GameClassLists.h"

#include "Game/App/cGamePartsImpl.h"
#include "Game/App/cTestApp.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/menu/cBaseMenu.h"
#include "core/math/zRandom.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerScene.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "scripting/zScriptVM.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace campaigntest {

namespace {

// Updates a press is held before it is let go, so that a step sees it down.
constexpr int32_t kPressUpdates = 2;
// A drag moves the pointer in this many steps, one an update.
constexpr int32_t kDragSteps = 8;
// The environment variable that sets the campaign's seed.
const char* const kSeedVariable = "QUARNEL_CAMPAIGN_SEED";
// The seed when the environment sets none.
constexpr uint32_t kDefaultSeed = 1;

// The value is read as decimal. An unset or empty value, or one with trailing non-digit
// characters, gives kDefaultSeed: "42" gives 42, "42x" gives 1.
uint32_t campaignSeed() {
    const char* set = std::getenv(kSeedVariable);
    char* end = nullptr;
    const unsigned long value = set ? std::strtoul(set, &end, 10) : 0;
    return set && *set && end && *end == '\0' ? (uint32_t)value : kDefaultSeed;
}

// A function-local static pointer, so get() and end() share one slot that holds at most one
// session.
CampaignSession*& sessionSlot() {
    static CampaignSession* s_session = nullptr;
    return s_session;
}

// The game's parts, with the script functions counted once the game has registered them.
class CountingParts : public cGamePartsImpl {
public:
    CountingParts(ScriptCallCounter& counter, std::vector<std::string>& notRegistered)
        : m_counter(counter), m_notRegistered(notRegistered) {}
    // The base class registers the game's functions first, so the counter wraps functions that
    // already exist. The list wrap returns replaces the session's notRegistered list.
    void registerGameScriptApi() override {
        cGamePartsImpl::registerGameScriptApi();
        zEngine* engine = zEngine::getInstance();
        if (zScriptVM* scripts = engine ? engine->getScriptVM() : nullptr)
            m_notRegistered = m_counter.wrap(scripts->getState());
    }

private:
    ScriptCallCounter& m_counter;
    std::vector<std::string>& m_notRegistered;
};

// The factory given to the platform takes no arguments, so the counter and list reach it through
// this global, and the app it makes is read back from made.
struct GameMaking {
    ScriptCallCounter* counter = nullptr;
    std::vector<std::string>* notRegistered = nullptr;
    cTestApp* made = nullptr;
};
GameMaking gMaking;

zApplication* makeCountedGame() {
    // Reads gMaking, which start() fills in before the platform's initialise calls this.
    gMaking.made = new cTestApp(std::make_unique<CountingParts>(*gMaking.counter, *gMaking.notRegistered));
    return gMaking.made;
}

// Ends the session before the program's statics go.
class SessionEnvironment : public testing::Environment {
public:
    void TearDown() override { CampaignSession::end(); }
};
// Registering at static initialisation makes gtest run TearDown after all tests, which deletes the
// session.
const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new SessionEnvironment());

} // namespace

// The desktop platform, with every message box kept (they never block in
// tests). The window's messages are never taken: the session plays through
// its own input alone. On a display shared with other tests, their pointer
// moves and focus changes, read during a level's loading frames, would reach
// the game and make each run a different campaign.
class RecordingPlatform : public zPlatformWin {
public:
    // Each box is recorded as "caption: text" before the desktop platform handles it.
    int showMessageBox(const zString& caption, const zString& text, uint32_t flags) override {
        boxes.push_back(toNarrow(caption) + ": " + toNarrow(text));
        return zPlatformWin::showMessageBox(caption, text, flags);
    }
    void pumpMessages() override {}
    std::vector<std::string> boxes;
};

// A failed start still leaves the session in the slot, so later calls return that same unstarted
// session.
CampaignSession& CampaignSession::get() {
    if (!sessionSlot()) {
        sessionSlot() = new CampaignSession();
        sessionSlot()->start();
    }
    return *sessionSlot();
}

// The slot is cleared, so a later get() creates and starts a new session.
void CampaignSession::end() {
    delete sessionSlot();
    sessionSlot() = nullptr;
}

CampaignSession::CampaignSession() : m_census(classesMadeAsParts()) {}

void CampaignSession::start() {
    // getcwd with a null buffer allocates the name, which is freed once copied; "/" is kept when
    // it fails.
    char* previous = getcwd(nullptr, 0);
    m_previousFolder = previous ? previous : "/";
    free(previous);
    const char* home = std::getenv("HOME");
    m_previousHome = home ? home : "";
    // HOME points inside the scratch folder, and the XDG variables are removed, so HOME is the
    // only one of these left set.
    std::filesystem::create_directories(m_folder.file("home"));
    setenv("HOME", m_folder.file("home").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", m_folder.file("res"));
#ifdef QUARNEL_SESSION_STARTUP_FILE
    // The start-up file the program names, as it stands.
    std::filesystem::create_symlink(QUARNEL_SESSION_STARTUP_FILE, m_folder.file("quarnel_startup.zdf"));
#else
    // No debug screen: its activate area would take the player's clicks.
    std::ofstream(m_folder.file("quarnel_startup.zdf")) << "{\"quarnel_startup\": {\"debug\": 0}}\n";
#endif
    // When the folder change fails, start stops before any platform or game is made.
    if (chdir(m_folder.path().c_str()) != 0)
        return;
    forgetLevelList();

    // Must come before initialise, because makeCountedGame reads these pointers while the platform
    // builds the game.
    gMaking = GameMaking{&m_scriptCalls, &m_notRegistered, nullptr};
    m_platform = new RecordingPlatform();
    if (!m_platform->initialise(u"quarnel", &makeCountedGame))
        return;
    m_engine = zEngine::getInstance();
    m_app = gMaking.made;
    // The same seed goes to both the game's generator and the C library's rand.
    m_seed = campaignSeed();
    seedRandom(m_seed);
    std::srand(m_seed);
    std::printf("[ SEED     ] the campaign's game runs from seed %u (%s=%u repeats it)\n", (unsigned)m_seed,
                kSeedVariable, (unsigned)m_seed);
    m_player = std::make_unique<testplayer::TestPlayer>(*m_platform);
    m_hands = std::make_unique<testplayer::PlayerInput>(*m_platform);
    // The progress of a player who has seen the help; the tutorials come in play.
    if (gPlayerStats) {
        gPlayerStats->helpFlag = true;
        gPlayerStats->save();
    }
    // The app's parts are noted before the first update, and the stats are noted after every
    // update.
    m_census.note(*m_app);
    update();
    m_visit.splashLeft = waitOutTheSplash(*this);
    m_visit.helpSeen = visitTheHelpFromTheOptions(*this);
}

// The player and input are released before the platform they were built on, and the level list is
// forgotten again before the old folder and HOME come back.
CampaignSession::~CampaignSession() {
    m_player.reset();
    m_hands.reset();
    delete m_platform;
    forgetLevelList();
    if (chdir(m_previousFolder.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << m_previousFolder;
    setenv("HOME", m_previousHome.c_str(), 1);
}

// The HUD is the world's second layer; at() throws when the world has fewer than two layers.
zWorld2Layer& CampaignSession::hudLayer() const { return *m_app->getWorld()->getLayers().at(1); }

const std::vector<std::string>& CampaignSession::messageBoxes() const { return m_platform->boxes; }

// The test player steps before the engine update, so its input is seen in the same update; the
// watchers then look at the world as it stands after it.
void CampaignSession::update(bool playing) {
    if (playing)
        m_player->step();
    m_engine->update();
    m_census.look(*m_app->getWorld());
    m_behaviours.look(*m_app->getWorld());
    if (gPlayerStats)
        m_census.note(*gPlayerStats);
}

// The condition is checked before each update and once after the last: with mostUpdates 3 there
// are at most 3 updates and 4 checks. True means some check held.
bool CampaignSession::updateUntil(const std::function<bool()>& condition, int32_t mostUpdates, bool playing) {
    for (int32_t i = 0; i < mostUpdates; ++i) {
        if (condition())
            return true;
        update(playing);
    }
    return condition();
}

void CampaignSession::postToWorld(zEvent& event) { m_app->getWorld()->postEvent(&event); }

// One update follows, so the key is both pressed and let go before this returns.
void CampaignSession::tapKey(uint32_t virtualKey) {
    m_hands->tapKey(virtualKey);
    update();
}

// The press is held for kPressUpdates updates, then let go with one more update: 3 updates a
// click.
void CampaignSession::clickAt(float x, float y) {
    m_hands->movePointer(zVec2f(x, y));
    m_hands->holdButton(true);
    for (int32_t i = 0; i < kPressUpdates; ++i)
        update();
    m_hands->holdButton(false);
    update();
}

// False when the menu has no scene; the buttons' positions are offset by the menu's own offset.
bool CampaignSession::clickButton(cBaseMenu& menu, const zString& action) {
    return menu.scene && clickButton(*menu.scene, menu.getOffset(), action);
}

// The first enabled, visible pressable with the matching action name is clicked; false when there
// is none.
bool CampaignSession::clickButton(const cGlaControllerScene& scene, const zVec2f& offset, const zString& action) {
    for (const auto& element : scene.getControllers()) {
        const cGlaControllerPressable* control = cGlaControllerPressable::fromController(element.get());
        if (!control || control->getActionName() != action || !control->isEnabled() || !control->isVisible())
            continue;
        clickAt(offset.x + control->positionX, offset.y + control->positionY);
        return true;
    }
    return false;
}

// Held for 2 updates, then moved in 8 steps of an eighth each, then let go: 11 updates. At step 4
// the pointer is halfway.
void CampaignSession::dragFromTo(const zVec2f& from, const zVec2f& to) {
    m_hands->movePointer(from);
    m_hands->holdButton(true);
    for (int32_t i = 0; i < kPressUpdates; ++i)
        update();
    for (int32_t step = 1; step <= kDragSteps; ++step) {
        m_hands->movePointer(from + (to - from) * ((float)step / (float)kDragSteps));
        update();
    }
    m_hands->holdButton(false);
    update();
}

// False for null, for a hidden menu, or for one still in any other state, such as its reveal.
bool menuRunning(const cBaseMenu* menu) {
    return menu && menu->isVisible() && menu->stateMachine.getCurrentState() == &cBaseMenu::stateRunning;
}

// The first component on the HUD layer that is of the class is returned. Once one is found, the
// other objects are skipped by the early return.
cBaseMenu* CampaignSession::hudMenu(const zClass* menuClass) const {
    cBaseMenu* found = nullptr;
    hudLayer().forEachObject([&](zWorld2Obj* object) {
        if (found)
            return;
        for (zComponent* component : object->getComponents())
            if (component && component->isKindOf(menuClass)) {
                found = static_cast<cBaseMenu*>(component);
                return;
            }
    });
    return found;
}

} // namespace campaigntest
