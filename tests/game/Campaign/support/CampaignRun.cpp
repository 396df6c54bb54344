/*
 * Drives the shared CampaignSession through the game to produce what the campaign tests check:
 * every listed level loaded in turn, the campaign played level by level, one level lost on its
 * clock, the endless level hunted, and the sappers' mines set off. Each public function works its
 * result out once, keeps it in a function-local static and returns that same object on later
 * calls. They build on one game in a fixed order: loseLevelOnTheClock runs playCampaign first,
 * playTheEndlessLevel runs loseLevelOnTheClock, and driveOntoTheSappersBridge runs
 * playTheEndlessLevel. Each one starts from the state the one before it left. Helpers in the
 * anonymous namespace find the HUD's menus, wait out briefings and click through the level-end
 * menu, the halfway comic and the shop.
 */
#include "game/Campaign/support/CampaignRun.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/LevelSelectVisit.h"
#include "game/Campaign/support/LivesUnderFire.h"
#include "game/Campaign/support/PlayInterruptions.h"
#include "game/Campaign/support/ShopVisit.h"

#include "Game/App/cGameOptions.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cGameMode.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Base/settings/cWorldScale.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/UI/frontend/cGameCompleteScreen.h"
#include "Game/UI/frontend/cHalfwayComic.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cLevelEndMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/shop/cEditMenu.h"
#include "Game/Units/player/cPlayerTank.h"
#include "os/osWindow.h"
#include "support/player/PlayReport.h"
#include "world2D/zWorld2Layer.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace campaigntest {

namespace {

// The most updates spent waiting for a briefing to offer play, or for the player's tank to appear.
constexpr int32_t kLoadUpdates = 600;
// The most updates spent waiting, after Escape, for the loading screen to go; the wait's outcome
// is not checked.
constexpr int32_t kBriefingGoneUpdates = 60;
// The most updates for a menu to reach its running state, and the length of goOn's loop between
// two levels.
constexpr int32_t kMenuUpdates = 1800;
// Updates between two clicks on the same menu, so one click is not taken twice.
constexpr int32_t kClickPause = 20;
// The script function whose call count tells how often the level script reported the level as
// failed.
const char* const kLevelFailedFunction = "showLevelFailedMenu";
// The class name the census must have seen before the endless level's hunt counts as begun.
const char* const kHunterClass = "cControllerVehicleEndless";
// The hunt of a frail tank gets this much longer for each life it must take
// (the campaign's intel gives lives).
constexpr float kHuntSecondsPerLife = 60.0f;
// The point clicked to hurry the level-end menu's reveal: clear of its buttons.
constexpr float kHurryX = 20.0f;
constexpr float kHurryY = 20.0f;
// The sappers' mines (mines have no names), and the middle of the bridge
// deck they watch, in scene pixels; a mine within a unit is theirs.
const zVec2f kSapperMines(128.0f, -256.0f);
const zVec2f kBridgeDeck(0.0f, 32.0f);
// Compared with a distance already scaled to world units, because mineAt is given a place
// multiplied by WORLD_UNITS_PER_PIXEL.
constexpr float kMinePlaceTolerance = 1.0f;

// Null when there is no HUD or no loading screen; the cast relies on the HUD's loading screen
// being a cLoadingScreen.
cLoadingScreen* briefing() { return gHud ? static_cast<cLoadingScreen*>(gHud->loadingScreen.get()) : nullptr; }
// Play is offered only once readyCount is strictly greater than READY_UPDATES, not when it equals
// it.
bool briefingOffersPlay() { return briefing() && briefing()->readyCount > cLoadingScreen::READY_UPDATES; }
cLevelEndMenu* levelEndMenu() { return gHud ? static_cast<cLevelEndMenu*>(gHud->levelEndMenu.get()) : nullptr; }
// True only while the mission-failed menu exists and is visible.
bool missionFailed() { return gHud && gHud->missionFailedMenu && gHud->missionFailedMenu->isVisible(); }

// The game-complete screen is found by looking for any object of its class on the HUD layer.
bool gameCompleteShowing(CampaignSession& session) {
    return session.hudLayer().getFirstObjectOfClass(cGameCompleteScreen::getStaticClass()) != nullptr;
}

// Loads the listed level through the flow, as "Next" does.
void loadListedLevel(CampaignSession& session, int32_t index) {
    // The load event takes its level from currentLevel, so the index must be set before the event
    // is posted; the one update lets the world handle it.
    gPlayerStats->currentLevel = index;
    zEventLoadNextLevel load;
    session.postToWorld(load);
    session.update();
}

// updateUntil checks before each update and once more at the end, so a briefing that becomes ready
// on the last update still counts.
bool waitForBriefing(CampaignSession& session) {
    return session.updateUntil([] { return briefingOffersPlay(); }, kLoadUpdates);
}

// Once a level load was asked for: the briefing is waited for and left. False
// when it never offered to start.
bool leaveTheBriefing(CampaignSession& session) {
    if (!waitForBriefing(session))
        return false;
    // Escape leaves the briefing. The wait for it to go is bounded and not checked, so true comes
    // back even if the loading screen lingers.
    session.tapKey(os::VK_ESCAPE);
    session.updateUntil([] { return !briefing(); }, kBriefingGoneUpdates);
    return true;
}

// A line counts as a problem when either marker appears anywhere in it.
bool isProblem(const std::string& line) {
    return line.find("WARNING: Missing") != std::string::npos || line.find("Unable to spawn") != std::string::npos;
}

// Plays until the level ends, answering the respawn screen and the
// tutorial cards meanwhile; the updates played.
int32_t playUntilTheLevelEnds(CampaignSession& session, PlayAnswers& answers) {
    // updates counts the condition's calls, which is one more than the updates made: a level that
    // ends at the third check counts 3 after 2 updates. The playing flag lets the test player step
    // on each update.
    const int32_t mostUpdates = testplayer::TestPlayer::updatesFor(kMostLevelSeconds);
    int32_t updates = 0;
    session.updateUntil(
        [&] {
            ++updates;
            answerWhatStopsPlay(session, answers);
            return levelEndMenu() || missionFailed() || answers.outOfLives;
        },
        mostUpdates, true);
    return updates;
}

// When the briefing never offers play, the result has only its scene set and briefed false;
// everything else keeps its default.
LevelPlay playLevel(CampaignSession& session, int32_t index) {
    LevelPlay play;
    play.scene = toNarrow(getLevelScene(index));
    play.briefed = waitForBriefing(session);
    if (!play.briefed)
        return play;
    // Lives are read while the briefing still stands, before play can spend any.
    play.livesAtStart = gPlayerStats ? gPlayerStats->lives : 0;
    session.tapKey(os::VK_ESCAPE);
    session.updateUntil([] { return !briefing(); }, kBriefingGoneUpdates);
    // The restart question is answered only on the first level, and whether it was declined goes
    // to the front-end record.
    if (index == 0)
        session.frontEndVisit().questionDeclined = declineTheRestartQuestion(session);
    // The test player is reset before the drive and again after it, so no goal from one level
    // carries into the menus or the next level.
    session.player().reset();
    PlayAnswers answers;
    const int32_t updates = playUntilTheLevelEnds(session, answers);
    play.endedWith = testplayer::describePlay(session.player()) + "; " + describeAnswers(answers);
    play.respawns = answers.respawns;
    play.outOfLives = answers.outOfLives;
    play.tutorialsDismissed = answers.tutorialsDismissed;
    play.tutorialPages = answers.tutorialPages;
    session.player().reset();
    play.seconds = (float)updates * testplayer::TestPlayer::updateSeconds();
    // Won needs the level-end menu to be present while the mission-failed menu is not visible, so
    // a level showing both counts as failed.
    play.failed = missionFailed();
    play.won = levelEndMenu() != nullptr && !play.failed;
    if (!play.won)
        return play;
    // The life for intel is read before the hurry click, while the menu is still revealing.
    play.lifeForIntel = levelEndMenu()->lifeGained;
    // Cards that cover the level-end menu are answered first, so the hurry click reaches the menu.
    answerWhatStopsPlay(session, answers);
    session.clickAt(kHurryX, kHurryY);
    session.updateUntil([] { return menuRunning(levelEndMenu()); }, kMenuUpdates);
    // The record is looked up only when the index lies inside the stats' levels; otherwise
    // recorded, intel and primaryDone keep their false or zero defaults.
    const cLevelRecord* record =
        index < (int32_t)gPlayerStats->levels.size() ? gPlayerStats->levels[(size_t)index].get() : nullptr;
    play.recorded = menuRunning(levelEndMenu()) && record && record->completed;
    play.intel = record ? record->runIntel : 0;
    play.primaryDone = record && record->primaryDone;
    return play;
}

// The shop after a level: the pay spent, then through the level select to
// the next level. False when a screen on the way did not come.
bool shopAndStartTheNext(CampaignSession& session, cEditMenu& shop, int32_t finished, CampaignPlay& campaign) {
    if (finished == 0)
        session.frontEndVisit().buyScreensCancelled = cancelTheBuyScreens(session);
    // The refills of every earlier visit are summed per power: visits {2:1} and {2:2, 5:1} give
    // {2:3, 5:1}. spendThePay is handed that total.
    std::map<int32_t, int32_t> boughtBefore;
    for (const ShopVisit& earlier : campaign.shopVisits)
        for (const auto& bought : earlier.refillsByPower)
            boughtBefore[bought.first] += bought.second;
    const ShopVisit visit = spendThePay(session, shop, boughtBefore, session.player().gunsFiredBoosted());
    campaign.shopVisits.push_back(visit);
    std::string powers;
    // Each power is written as " powerxcount", so {2:3, 5:1} prints " 2x3 5x1".
    for (const auto& bought : visit.refillsByPower)
        powers += " " + std::to_string(bought.first) + "x" + std::to_string(bought.second);
    std::printf("[ SHOP     ] after level %d: %d upgrades, %d refills (power x refills:%s), %d slots filled; %d points "
                "and %d gold left\n",
                (int)finished, (int)visit.upgradesBought, (int)visit.refillsBought, powers.c_str(),
                (int)visit.slotsFilled, gPlayerStats ? (int)gPlayerStats->victoryPoints : 0,
                gPlayerStats ? (int)gPlayerStats->gold : 0);
    // The level select is opened only when the visit completed; either failure gives the same
    // message.
    if (!visit.completed || !openTheLevelSelectFromTheShop(session)) {
        campaign.stoppedAt = "the shop after level " + std::to_string(finished) + " did not lead to the level select";
        return false;
    }
    // The level after the one just finished is asked for from the level select.
    if (!startFromTheLevelSelect(session, finished + 1)) {
        campaign.stoppedAt = "the level select did not start level " + std::to_string(finished + 1);
        return false;
    }
    return true;
}

// From the level-end menu to the next level's briefing, or the game-complete sequence.
bool goOn(CampaignSession& session, int32_t finished, CampaignPlay& campaign) {
    // A fresh PlayAnswers is used, because here only the cards that cover the menu matter.
    PlayAnswers answers;
    answerWhatStopsPlay(session, answers);
    if (!levelEndMenu() || !session.clickButton(*levelEndMenu(), u"NextLevel")) {
        campaign.stoppedAt = "no NextLevel on the level-end menu of level " + std::to_string(finished);
        return false;
    }
    // pause counts down once per update. A menu is clicked only when pause is zero or below, and
    // each click resets it to kClickPause, so the next 20 updates click nothing while that click
    // takes effect.
    int32_t pause = 0;
    for (int32_t i = 0; i < kMenuUpdates; ++i) {
        // The game-complete screen is checked before the briefing, and both before the comic or
        // shop get a click.
        if (gameCompleteShowing(session)) {
            campaign.gameCompleteAfter = finished;
            return false;
        }
        if (briefing())
            return true;
        // hudMenu gives null when no such menu is on the HUD, and menuRunning is false for null.
        auto* comic = static_cast<cHalfwayComic*>(session.hudMenu(cHalfwayComic::getStaticClass()));
        auto* shop = static_cast<cEditMenu*>(session.hudMenu(cEditMenu::getStaticClass()));
        if (pause <= 0 && menuRunning(comic)) {
            campaign.halfwayComicAfter = finished;
            session.clickButton(*comic, u"Next");
            pause = kClickPause;
        } else if (pause <= 0 && menuRunning(shop)) {
            if (!shopAndStartTheNext(session, *shop, finished, campaign))
                return false;
            pause = kClickPause;
        }
        --pause;
        session.update();
    }
    // All kMenuUpdates updates went by with neither a briefing nor the game-complete screen.
    campaign.stoppedAt = "between level " + std::to_string(finished) + " and the next";
    return false;
}

// From wherever the game stands to the main menu, then through "Play" to
// the first level.
bool startTheFirstLevel(CampaignSession& session, CampaignPlay& campaign) {
    // The main-menu event is posted from any state, and one update lets the world act on it.
    cEventLoadMenu toMainMenu(cEventLoadMenu::SCREEN_MAIN_MENU);
    session.postToWorld(toMainMenu);
    session.update();
    // A player new to the game goes from "Play" straight to the first level's briefing.
    if (!clickPlayOnTheMainMenu(session)) {
        campaign.stoppedAt = "no Play on the main menu";
        return false;
    }
    // After Play comes either the briefing, for a new player, or the level select; the wait stops
    // at whichever shows first.
    session.updateUntil([&] { return briefing() || levelSelectRunning(session); }, kMenuUpdates);
    if (briefing())
        return true;
    // Reached also when neither screen came within the bound; the level-select attempt then fails
    // and reports it.
    if (!startFromTheLevelSelect(session, 0)) {
        campaign.stoppedAt = "the level select did not start the first level";
        return false;
    }
    return true;
}

// Gives the first listed index whose scene equals the name, or -1 when none does; callers take a
// negative index as "not listed".
int32_t listedIndexOf(const char16_t* scene) {
    for (int32_t index = 0; index < getLevelCount(); ++index)
        if (getLevelScene(index) == zString(scene))
            return index;
    return -1;
}

// The test player plays until an objective's clock runs, then the tank
// stands still, invincible, so that the level is lost on the clock alone.
void playUntilTheClockRuns(CampaignSession& session, LostLevel& lost) {
    // Whether an objective's clock started within kMostLevelSeconds is recorded; the tank is made
    // invincible either way.
    PlayAnswers answers;
    lost.clockStarted = session.updateUntil(
        [&] {
            answerWhatStopsPlay(session, answers);
            return testplayer::TestPlayer::objectiveClockRunning();
        },
        testplayer::TestPlayer::updatesFor(kMostLevelSeconds), true);
    // The later wait in loseLevelOnTheClock runs without the playing flag, so after this reset the
    // test player takes no more steps.
    session.player().reset();
    cVorlashObject* tank = gPlayerTank.get();
    // Invincibility is given only when the global tank is a cPlayerTank. It lasts
    // kMostLevelSeconds, as long as the wait that follows.
    if (tank && tank->isKindOf(cPlayerTank::getStaticClass()))
        static_cast<cPlayerTank*>(tank)->setInvincibleFor(kMostLevelSeconds);
}

// Every object on the layer is visited. When several mines lie within the tolerance, the last one
// visited is kept; with none, the result is null.
const cMine* mineAt(zWorld2Layer& layer, const zVec2f& place) {
    const cMine* found = nullptr;
    layer.forEachObject([&](zWorld2Obj* object) {
        if (object->isKindOf(cMine::getStaticClass()) && (object->getPosition() - place).length() < kMinePlaceTolerance)
            found = static_cast<const cMine*>(object);
    });
    return found;
}

// The classes a level's play showed first: where each class of the reach
// check comes from, for a run that misses one.
void printNewlySeen(const std::string& scene, const std::set<std::string>& before, const ClassCensus& census) {
    std::string names;
    for (const std::string& name : census.classesSeen())
        if (before.count(name) == 0)
            names += (names.empty() ? "" : " ") + name;
    std::printf("[ CENSUS   ] %s first made: %s\n", scene.c_str(), names.empty() ? "-" : names.c_str());
}

} // namespace

// An empty vector is cached when the session did not start, and later calls get that same empty
// result.
const std::vector<LevelLoad>& loadEveryListedLevel() {
    static std::unique_ptr<std::vector<LevelLoad>> s_loads;
    if (s_loads)
        return *s_loads;
    s_loads = std::make_unique<std::vector<LevelLoad>>();
    CampaignSession& session = CampaignSession::get();
    if (!session.started())
        return *s_loads;
    for (int32_t index = 0; index < getLevelCount(); ++index) {
        // No level is played here: each load is posted while the previous level still stands in
        // its briefing.
        LevelLoad load;
        load.scene = toNarrow(getLevelScene(index));
        // The log and message-box counts are taken before the load, so only what this load added
        // is scanned.
        const size_t firstLine = session.log().lines.size();
        const size_t firstBox = session.messageBoxes().size();
        // The flags are copied before the load, and a page is counted when it was false then and
        // is true after the wait.
        const std::array<bool, cPlayerStats::TUTORIAL_PAGE_COUNT> seenBefore = gPlayerStats->tutorialShown;
        loadListedLevel(session, index);
        load.briefed = waitForBriefing(session);
        for (size_t page = 0; page < seenBefore.size(); ++page)
            load.tutorialPagesCountedSeen += gPlayerStats->tutorialShown[page] && !seenBefore[page] ? 1 : 0;
        for (size_t i = firstLine; i < session.log().lines.size(); ++i)
            if (isProblem(session.log().lines[i]))
                load.problems.push_back(session.log().lines[i]);
        for (size_t i = firstBox; i < session.messageBoxes().size(); ++i)
            load.problems.push_back(session.messageBoxes()[i]);
        // The load is recorded whether or not its briefing came.
        s_loads->push_back(load);
    }
    // The loads leave the progress as they found it: the first level is the current one.
    if (gPlayerStats)
        gPlayerStats->currentLevel = 0;
    return *s_loads;
}

// The levels are played in list order. The loop stops at the first one not won, or when goOn
// returns false, which includes reaching the game-complete screen.
const CampaignPlay& playCampaign() {
    static std::unique_ptr<CampaignPlay> s_play;
    if (s_play)
        return *s_play;
    s_play = std::make_unique<CampaignPlay>();
    CampaignSession& session = CampaignSession::get();
    if (!session.started()) {
        s_play->stoppedAt = "the game did not start";
        return *s_play;
    }
    CampaignPlay& campaign = *s_play;
    campaign.levelCount = getLevelCount();
    campaign.seed = session.seed();
    if (!startTheFirstLevel(session, campaign))
        return campaign;
    for (int32_t index = 0; index < campaign.levelCount; ++index) {
        // The classes seen before the level are snapshotted, so printNewlySeen names only those
        // this level made first.
        const std::set<std::string> seenBefore = session.census().classesSeen();
        campaign.levels.push_back(playLevel(session, index));
        const LevelPlay& play = campaign.levels.back();
        printNewlySeen(play.scene, seenBefore, session.census());
        if (!play.won) {
            // The message tells a level that never reached its briefing from one played but not
            // won.
            campaign.stoppedAt = play.scene + (play.briefed ? " was not won" : " did not come to its briefing");
            break;
        }
        if (!goOn(session, index, campaign))
            break;
    }
    // A fresh cPlayerStats is loaded, so the flags come from the save file rather than from the
    // game's stats in memory.
    cPlayerStats saved;
    saved.load();
    for (int32_t index = 0; index < campaign.levelCount; ++index)
        campaign.savedCompleted.push_back(index < (int32_t)saved.levels.size() && saved.levels[(size_t)index]->completed);
    return campaign;
}

const LostLevel& loseLevelOnTheClock() {
    static std::unique_ptr<LostLevel> s_lost;
    if (s_lost)
        return *s_lost;
    // The campaign is run for the state it leaves behind; its result is not used here.
    playCampaign();
    s_lost = std::make_unique<LostLevel>();
    CampaignSession& session = CampaignSession::get();
    // A level missing from the list, or a session that did not start, leaves every field at its
    // default.
    const int32_t index = listedIndexOf(kLevelLostOnTheClock);
    if (!session.started() || index < 0)
        return *s_lost;
    LostLevel& lost = *s_lost;
    // The call count is taken before the load, so levelFailedCalls covers only this loss.
    const int64_t failedBefore = session.scriptCalls().calls(kLevelFailedFunction);
    lost.scene = toNarrow(getLevelScene(index));
    loadListedLevel(session, index);
    lost.briefed = leaveTheBriefing(session);
    if (!lost.briefed)
        return lost;
    session.player().reset();
    playUntilTheClockRuns(session, lost);
    int32_t updates = 0;
    // This wait runs without the playing flag and the tank is invincible, so only the objective
    // clock can end the level. updates counts the condition's calls.
    session.updateUntil(
        [&] {
            ++updates;
            return levelEndMenu() || missionFailed();
        },
        testplayer::TestPlayer::updatesFor(kMostLevelSeconds));
    lost.updates = updates;
    lost.failed = missionFailed();
    lost.ended = levelEndMenu() != nullptr;
    lost.levelFailedCalls = session.scriptCalls().calls(kLevelFailedFunction) - failedBefore;
    return lost;
}

const EndlessPlay& playTheEndlessLevel() {
    static std::unique_ptr<EndlessPlay> s_endless;
    if (s_endless)
        return *s_endless;
    loseLevelOnTheClock();
    s_endless = std::make_unique<EndlessPlay>();
    CampaignSession& session = CampaignSession::get();
    if (!session.started())
        return *s_endless;
    EndlessPlay& endless = *s_endless;
    // The endless level is loaded by file and name through its own event, not through the level
    // list.
    zEventLoadLevel load(kDefaultLevelsFile, kDefaultLevelName);
    session.postToWorld(load);
    session.update();
    endless.briefed = leaveTheBriefing(session);
    if (!endless.briefed)
        return endless;
    session.player().reset();
    // gEndlessMode is read once the briefing has been left.
    endless.endlessMode = gEndlessMode;
    PlayAnswers answers;
    int32_t updates = 0;
    // The hunt counts as begun once the census has seen a vehicle of kHunterClass, within
    // kMostHuntSeconds.
    endless.hunted = session.updateUntil(
        [&] {
            ++updates;
            answerWhatStopsPlay(session, answers);
            return session.census().seen(kHunterClass);
        },
        testplayer::TestPlayer::updatesFor(kMostHuntSeconds), true);
    // Then the hunt goes on for a while, the tank mortal.
    int32_t hunting = 0;
    // The second phase runs only when a hunter came, and it stops early when the tank is out of
    // lives.
    if (endless.hunted)
        session.updateUntil(
            [&] {
                ++hunting;
                answerWhatStopsPlay(session, answers);
                return answers.outOfLives;
            },
            testplayer::TestPlayer::updatesFor(kHuntedSeconds), true);
    endless.updates = updates;
    endless.huntedSeconds = (float)hunting * testplayer::TestPlayer::updateSeconds();
    endless.respawns = answers.respawns;
    // Lives are spent only after a hunt. The budget grows with the lives held: 3 lives give 300 +
    // 3 × 60 = 480 seconds, turned into updates.
    if (endless.hunted)
        endless.lives = spendEveryLifeUnderFire(
            session, testplayer::TestPlayer::updatesFor(kMostLevelSeconds +
                                                        kHuntSecondsPerLife * (float)(gPlayerStats ? gPlayerStats->lives : 0)));
    session.player().reset();
    return endless;
}

const SapperMines& driveOntoTheSappersBridge() {
    static std::unique_ptr<SapperMines> s_sappers;
    if (s_sappers)
        return *s_sappers;
    playTheEndlessLevel();
    s_sappers = std::make_unique<SapperMines>();
    CampaignSession& session = CampaignSession::get();
    const int32_t index = listedIndexOf(kLevelWithSappers);
    if (!session.started() || index < 0)
        return *s_sappers;
    SapperMines& sappers = *s_sappers;
    sappers.scene = toNarrow(getLevelScene(index));
    loadListedLevel(session, index);
    sappers.briefed = leaveTheBriefing(session);
    if (!sappers.briefed)
        return sappers;
    // The tank may appear a few updates after the briefing goes, so it is waited for.
    session.updateUntil([] { return gPlayerTank.get() != nullptr; }, kLoadUpdates);
    cVorlashObject* tank = gPlayerTank.get();
    sappers.tank = tank != nullptr;
    // The mines' place is given in scene pixels and scaled to world units, then looked up on the
    // tank's own layer.
    const cMine* mines = tank && tank->getLayer() ? mineAt(*tank->getLayer(), kSapperMines * WORLD_UNITS_PER_PIXEL) : nullptr;
    sappers.found = mines != nullptr;
    if (!mines)
        return sappers;
    // The mine's state is read before the tank is moved, to show that it was unexploded until the
    // tank reached the deck.
    sappers.armedBefore = !mines->exploded;
    // The tank is placed straight onto the deck rather than driven there.
    tank->setPosition(kBridgeDeck * WORLD_UNITS_PER_PIXEL);
    int32_t updates = 0;
    // The wait runs without the playing flag, so the tank stays where it was put; setOff is true
    // when the mine explodes within kMostFuseSeconds.
    sappers.setOff = session.updateUntil(
        [&] {
            ++updates;
            return mines->exploded;
        },
        testplayer::TestPlayer::updatesFor(kMostFuseSeconds));
    sappers.seconds = (float)updates * testplayer::TestPlayer::updateSeconds();
    return sappers;
}

} // namespace campaigntest
