// The campaign as a player meets it, in one game shared by every case: each
// level of the list loads cleanly, the mortal test player wins every level
// in order within its lives (respawning when its tank is lost), each level
// reached through the level select and each tutorial card dismissed, and
// between levels it spends the campaign's pay in the shop; past the halfway
// comic to the game-complete sequence, and the save file then holds every
// level completed, and every tutorial page was shown on the way (c06's
// supply train under way before its first wagon falls, and chased); then a
// level with a clock is lost on purpose, and the endless level of "-game"
// is played while its vehicles hunt the tank, at last a frail one, until
// they have taken every life and one is bought on the respawn screen.
// The game's random numbers run from a seed that the run prints and
// QUARNEL_CAMPAIGN_SEED sets.
// Meanwhile the classes in play and the level scripts' calls of the game's
// script functions are counted.

#include "game/Campaign/support/CampaignRun.h"
#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/GameClassLists.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/weapons/cExplosionKind.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/level/cLevelEndMenu.h"
#include "core/zClass.h"
#include "core/zEvent.h"

#include <cstdio>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using namespace campaigntest;

// The level after which the halfway comic shows: the twelfth.
constexpr int32_t kHalfwayLevel = cLevelEndMenu::HALFWAY_LEVEL;
// The levels at least from which the test player brings every intel home.
constexpr int32_t kLevelsWithAFullSetOfIntel = 3;
// The level whose supply train is chased down: it is under way, this far
// from where it stood (world units), before a wagon falls, and the chase
// takes at least these game seconds.
const std::string kTrainChaseLevel = "c06";
constexpr float kTrainUnderWay = 20.0f;
constexpr float kLeastChaseSeconds = 30.0f;

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

TEST(Campaign, EveryListedLevelLoadsWithoutWarnings) {
    ASSERT_TRUE(CampaignSession::get().started());
    const std::vector<LevelLoad>& loads = loadEveryListedLevel();
    ASSERT_EQ((int32_t)loads.size(), getLevelCount());
    ASSERT_FALSE(loads.empty()) << "the level list is empty";
    for (const LevelLoad& load : loads) {
        SCOPED_TRACE(load.scene);
        EXPECT_TRUE(load.briefed) << "the level's briefing never offered to start";
        EXPECT_TRUE(load.problems.empty()) << joined(load.problems);
        EXPECT_EQ(load.tutorialPagesCountedSeen, 0) << "tutorial pages count as seen, though none showed";
    }
}

TEST(Campaign, TheTestPlayerWinsEveryLevelInOrderUpToTheGameCompleteSequence) {
    ASSERT_TRUE(CampaignSession::get().started());
    const CampaignPlay& campaign = playCampaign();
    std::printf("[ CAMPAIGN ] played from seed %u\n", (unsigned)campaign.seed);
    ASSERT_GT(campaign.levelCount, 0);
    const int32_t mustWin = std::min(campaign.levelCount, kLevelsTheTestPlayerWins);
    EXPECT_GE((int32_t)campaign.levels.size(), mustWin) << "stopped: " << campaign.stoppedAt;
    for (size_t i = 0; i < campaign.levels.size(); ++i) {
        const LevelPlay& play = campaign.levels[i];
        SCOPED_TRACE(play.scene);
        EXPECT_TRUE(play.briefed);
        std::string pages;
        for (const int32_t page : play.tutorialPages)
            pages += " " + std::to_string(page);
        std::printf("[ CAMPAIGN ] %s: %s after %.0f s, %d lives at the start, %d respawns, %d tutorials (pages:%s), "
                    "intel %d/%d%s\n",
                    play.scene.c_str(), play.won ? "won" : "not won", (double)play.seconds, (int)play.livesAtStart,
                    (int)play.respawns, (int)play.tutorialsDismissed, pages.c_str(), (int)play.intel,
                    (int)cLevelEndMenu::MAX_INTEL, play.lifeForIntel ? ", +1 life" : "");
        EXPECT_FALSE(play.outOfLives) << "the tank was lost with no life to spend or buy: " << play.endedWith;
        if ((int32_t)i >= mustWin) {
            if (!play.won || !play.recorded)
                std::printf("[ CAMPAIGN ] %s not won yet by the test player (%s after %.0f s): %s\n",
                            play.scene.c_str(), play.failed ? "mission failed" : "no level end", (double)play.seconds,
                            play.endedWith.c_str());
            continue;
        }
        EXPECT_TRUE(play.won) << (play.failed ? "mission failed" : "no level end") << " after " << play.seconds
                              << " s: " << play.endedWith;
        EXPECT_TRUE(play.recorded) << "the level-end menu did not settle with the level completed";
        EXPECT_TRUE(play.primaryDone) << "a won level without its primary objectives done";
    }
    if ((int32_t)campaign.levels.size() < campaign.levelCount || !campaign.levels.back().won)
        return;
    // The comic shows after the twelfth level when the list goes on past it.
    const int32_t expectedComic = campaign.levelCount > kHalfwayLevel + 1 ? kHalfwayLevel : -1;
    EXPECT_EQ(campaign.halfwayComicAfter, expectedComic);
    EXPECT_EQ(campaign.gameCompleteAfter, campaign.levelCount - 1) << "stopped: " << campaign.stoppedAt;
    EXPECT_EQ(campaign.savedCompleted, std::vector<bool>((size_t)campaign.levelCount, true)) << "the save file";
}

// The test player detours for intel where it is safe: in some levels it
// brings the full set home, and the level-end menu gives a life for each
// first full set, and for nothing less.
TEST(Campaign, TheTestPlayerBringsAFullSetOfIntelHomeFromSomeLevelsEachWorthALife) {
    const CampaignPlay& campaign = playCampaign();
    ASSERT_FALSE(campaign.levels.empty());
    int32_t fullSets = 0;
    for (const LevelPlay& play : campaign.levels) {
        if (!play.won)
            continue;
        SCOPED_TRACE(play.scene);
        const bool fullSet = play.intel == cLevelEndMenu::MAX_INTEL;
        fullSets += fullSet ? 1 : 0;
        EXPECT_EQ(play.lifeForIntel, fullSet) << play.intel << " intel";
    }
    EXPECT_GE(fullSets, kLevelsWithAFullSetOfIntel);
}

// c06's supply train is on its way before the tank can fire on it from the
// yard gate, and stopping it takes a chase down the line.
TEST(Campaign, TheSupplyTrainIsUnderWayBeforeAWagonFallsAndTakesAChase) {
    const CampaignPlay& campaign = playCampaign();
    const auto play = std::find_if(campaign.levels.begin(), campaign.levels.end(),
                                   [](const LevelPlay& level) { return level.scene == kTrainChaseLevel; });
    ASSERT_NE(play, campaign.levels.end()) << "the campaign did not come to " << kTrainChaseLevel;
    ASSERT_TRUE(play->won);
    EXPECT_GE(play->seconds, kLeastChaseSeconds) << "won without a chase";
    const float run = CampaignSession::get().behaviours().trainRunBeforeALoss(kTrainChaseLevel);
    EXPECT_GE(run, kTrainUnderWay) << "the train ran " << run << " units before a wagon fell";
}

// Beside the campaign's path, each by clicks: the splash at start, the help
// from the options, the pause menu's restart question declined in the first
// level, and the buy screens of the first shop cancelled. The campaign's
// own checks above see the progress they leave.
TEST(Campaign, TheScreensBesideThePathAreMetByClicksAndLeaveTheProgress) {
    ASSERT_TRUE(CampaignSession::get().started());
    const CampaignPlay& campaign = playCampaign();
    ASSERT_GT(campaign.levels.size(), 1u) << "no shop after the first level";
    const FrontEndVisit& visit = CampaignSession::get().frontEndVisit();
    EXPECT_TRUE(visit.splashLeft);
    EXPECT_TRUE(visit.helpSeen);
    EXPECT_TRUE(visit.questionDeclined);
    EXPECT_TRUE(visit.buyScreensCancelled);
    EXPECT_TRUE(campaign.levels.front().won) << "the declined restart ended the level";
}

// Between levels the test player spends what the campaign paid: the points
// on upgrades and the gold on powers, which it drags into its drop slots;
// the next level is then started from the level select.
TEST(Campaign, TheTestPlayerBuysItsLoadoutInTheShopWithTheCampaignsPay) {
    const CampaignPlay& campaign = playCampaign();
    ASSERT_GT(campaign.levels.size(), 1u) << "no shop after the first level";
    int32_t upgrades = 0, slotsFilled = 0;
    for (size_t i = 0; i < campaign.shopVisits.size(); ++i) {
        const ShopVisit& visit = campaign.shopVisits[i];
        EXPECT_TRUE(visit.completed) << "the shop after level " << i << " did not run again after the purchases";
        upgrades += visit.upgradesBought;
        slotsFilled += visit.slotsFilled;
    }
    EXPECT_GT(upgrades, 0) << "no upgrade bought with the campaign's points";
    EXPECT_GT(slotsFilled, 0) << "no drop slot filled with a power bought with the campaign's gold";
}

// Every tutorial page comes as a card in the campaign's play, and is
// dismissed there; the loads before the play leave the pages unseen.
TEST(Campaign, EveryTutorialPageIsShownInPlay) {
    const CampaignPlay& campaign = playCampaign();
    ASSERT_FALSE(campaign.levels.empty());
    std::set<int32_t> shown;
    for (const LevelPlay& play : campaign.levels)
        shown.insert(play.tutorialPages.begin(), play.tutorialPages.end());
    for (int32_t page = 0; page < cPlayerStats::TUTORIAL_PAGE_COUNT; ++page)
        EXPECT_EQ(shown.count(page), 1u) << "tutorial page " << page << " never shown";
}

// A player who starts the objective's clock and lets it run out gets the
// mission-failed menu from the level's script, never the level-end menu.
TEST(Campaign, ALevelLostOnTheClockEndsInTheMissionFailedMenu) {
    const LostLevel& lost = loseLevelOnTheClock();
    ASSERT_FALSE(lost.scene.empty()) << "the list holds no level " << toNarrow(kLevelLostOnTheClock);
    ASSERT_TRUE(lost.briefed);
    ASSERT_TRUE(lost.clockStarted) << "the objective's clock never started";
    EXPECT_TRUE(lost.failed) << "no mission-failed menu after " << lost.updates << " updates";
    EXPECT_FALSE(lost.ended) << "a level-end menu for a lost level";
    EXPECT_EQ(lost.levelFailedCalls, 1) << "the level's script ends it once";
}

// The level of "-game" sends every vehicle hunting the player, who plays
// on, mortal, for a while; the campaign's convoys keep formation instead.
TEST(Campaign, TheEndlessLevelSendsItsVehiclesHunting) {
    const EndlessPlay& endless = playTheEndlessLevel();
    ASSERT_TRUE(endless.briefed) << "the endless level's briefing never offered to start";
    EXPECT_TRUE(endless.endlessMode);
    EXPECT_TRUE(endless.hunted) << "no hunting vehicle after " << endless.updates << " updates";
    EXPECT_GE(endless.huntedSeconds, kHuntedSeconds) << "the hunt was played for a shorter while";
}

// The hunters' fire destroys the tank, made frail, again and again: each
// loss brings the respawn screen, answered with a life for a new tank, and
// with none left a life is bought there with gold, and play goes on.
TEST(Campaign, TheHuntersTakeEveryLifeOfAFrailTankAndALifeIsBoughtOnTheRespawnScreen) {
    const EndlessPlay& endless = playTheEndlessLevel();
    ASSERT_TRUE(endless.hunted) << "no hunting vehicle after " << endless.updates << " updates";
    const LivesUnderFire& lives = endless.lives;
    std::string kinds;
    for (const int32_t kind : lives.destroyedBy)
        kinds += " " + std::to_string(kind);
    std::printf("[ LIVES    ] %d lives at the start, %d tanks lost (damage kinds:%s), %d lives bought for %d gold\n",
                (int)lives.livesAtStart, (int)lives.tanksLost, kinds.c_str(), (int)lives.livesBought,
                (int)lives.goldSpent);
    SCOPED_TRACE(lives.endedWith);
    EXPECT_GT(lives.tanksLost, lives.livesAtStart) << "the hunt did not take every life";
    ASSERT_EQ((int32_t)lives.destroyedBy.size(), lives.tanksLost);
    for (const int32_t kind : lives.destroyedBy)
        EXPECT_TRUE(kind >= 0 && kind != cEventTakeDamage::KIND_RAMMING) << "a tank destroyed by damage kind " << kind;
    EXPECT_EQ(lives.respawns, lives.tanksLost) << "a lost tank not respawned through the respawn screen";
    EXPECT_EQ(lives.livesBought, 1) << "no life bought on the respawn screen";
    EXPECT_EQ(lives.goldSpent, lives.livesBought * gWeaponStats.respawn_cost);
    EXPECT_TRUE(lives.playsOn) << "no play after the bought life";
}

// The count itself, whatever the levels hold: the classes of any level in
// play are seen (the player's tank, its HUD, the level-end menu, the shop),
// parts through their owners, the application and the stats outside the world.
TEST(Campaign, TheCensusCountsTheClassesOfThePlayedCampaign) {
    const CampaignPlay& campaign = playCampaign();
    ASSERT_FALSE(campaign.levels.empty());
    const ClassCensus& census = CampaignSession::get().census();
    for (const char* name : {"cTestApp", "cPlayerStats", "cWorldController", "cHud", "cPlayerTank", "cMapControl",
                             "cGround", "cObjective", "cLevelEndMenu", "cLoadingScreen", "cVorlashLayer"})
        EXPECT_TRUE(census.seen(name)) << name;
    EXPECT_TRUE(classReached(census, "cBaseMenu")) << "a base, reached through its menus";
    EXPECT_FALSE(census.seen("cBuyGoldScreen")) << "no store on this platform";
}

TEST(Campaign, EveryGameClassIsMadeInPlay) {
    const CampaignPlay& campaign = playCampaign();
    playTheEndlessLevel();
    ASSERT_FALSE(campaign.levels.empty());
    const std::vector<std::string> missing = classesNotReached(CampaignSession::get().census());
    if (kClassReachEnforced) {
        EXPECT_TRUE(missing.empty()) << missing.size() << " classes never made: " << joined(missing);
    } else if (!missing.empty()) {
        std::printf("[ REACH    ] %zu game classes not yet made in play: %s\n", missing.size(),
                    joined(missing).c_str());
    }
    for (const LeftOutClass& left : classesLeftOut())
        EXPECT_FALSE(CampaignSession::get().census().seen(left.name)) << left.name << " (" << left.why << ")";
}

// Behaviours met by what they do in the played campaign, each named when
// it was not: the scripted barriers move where a player sees them move, a
// flame turret's stream burns, c08's kill zone itself destroys whoever
// follows the tank onto the bridge, and the air strike and the plain bomb,
// bought in the shop, are committed by the HUD and dropped.
TEST(Campaign, TheListedBehavioursAreMetInPlay) {
    const CampaignPlay& campaign = playCampaign();
    playTheEndlessLevel();
    ASSERT_FALSE(campaign.levels.empty());
    const BehaviourWatch& watch = CampaignSession::get().behaviours();
    const std::string flameTurret =
        "a flame turret fires (the tank came within " + std::to_string(watch.nearestFlameTurret()) + " of one standing)";
    const std::string bridge = BehaviourWatch::zoneKey("c08", "Bridge");
    const struct {
        std::string behaviour;
        bool met;
    } behaviours[] = {
        {"a scripted barrier moves for half a second or more",
         watch.barrierMoveUpdates() >= BehaviourWatch::VISIBLE_MOVE_UPDATES},
        {flameTurret, watch.flameTurretFired()},
        {"the player's air strike is committed", watch.airStrikesCommitted() > 0},
        {"the plain bomb power drops a bomb", watch.plainBombsDropped() > 0},
        {"c08's kill zone destroys someone on the bridge itself (it acted " + std::to_string(watch.zoneActs(bridge)) +
             " times)",
         watch.zoneKills(bridge) > 0},
        {"commandos land while c13 is in play", watch.commandosLandedInC13()},
    };
    std::printf("[ BEHAVE   ] %d air strikes committed, %d plain bombs dropped, c08's kill zone took %d\n",
                (int)watch.airStrikesCommitted(), (int)watch.plainBombsDropped(), (int)watch.zoneKills(bridge));
    std::vector<std::string> unmet;
    for (const auto& behaviour : behaviours)
        if (!behaviour.met)
            unmet.push_back(behaviour.behaviour);
    // c08's bridge, a lorry wreck (c12, c13) and a tin shed (demo1, c06, c09).
    for (const int32_t kind : {EXPLOSION_TREE_2, EXPLOSION_LARGE_VEHICLE, EXPLOSION_METAL_LOCKER_2})
        if (watch.explosionKinds().count(kind) == 0)
            unmet.push_back("an explosion of kind " + std::to_string(kind) + " is made");
    EXPECT_TRUE(unmet.empty()) << "behaviours not met in play: " << joined(unmet);
}

TEST(Campaign, EveryScriptFunctionIsCalledByALevelScript) {
    const CampaignPlay& campaign = playCampaign();
    playTheEndlessLevel();
    ASSERT_FALSE(campaign.levels.empty());
    const CampaignSession& session = CampaignSession::get();
    EXPECT_TRUE(session.scriptFunctionsNotRegistered().empty()) << joined(session.scriptFunctionsNotRegistered());
    const std::vector<std::string> never = session.scriptCalls().neverCalled();
    if (kScriptReachEnforced) {
        EXPECT_TRUE(never.empty()) << never.size() << " script functions never called: " << joined(never);
    } else if (!never.empty()) {
        std::printf("[ REACH    ] %zu script functions not yet called by a level script: %s\n", never.size(),
                    joined(never).c_str());
    }
}

// Every registered class of the game is in exactly one of the lists, or is
// abstract, or is a message. (Classes the registry does not hold, such as
// the HUD's and the menus', are listed by hand.)
TEST(Campaign, TheClassListsHoldEveryRegisteredGameClassOnce) {
    std::multiset<std::string> listed;
    for (const char* name : classesMadeInPlay())
        listed.insert(name);
    for (const char* name : classesOnlyBases())
        listed.insert(name);
    std::set<std::string> parts;
    for (const ClassCensus::Part& part : classesMadeAsParts())
        parts.insert(part.part);
    listed.insert(parts.begin(), parts.end());
    for (const LeftOutClass& left : classesLeftOut())
        listed.insert(left.name);

    std::set<std::string> unlisted;
    for (const zClass* record : zClass::registeredClasses()) {
        const std::string name = toNarrow(record->getName());
        const bool gameName = name.size() > 1 && name[0] == 'c' && name.compare(0, 4, "cGla") != 0;
        const bool engine = std::find_if(engineClassesNamedLikeTheGames().begin(),
                                         engineClassesNamedLikeTheGames().end(),
                                         [&](const char* e) { return name == e; }) !=
                            engineClassesNamedLikeTheGames().end();
        if (!gameName || engine || record->isAbstract() || record->isA(zEvent::getStaticClass()))
            continue;
        if (listed.count(name) == 0)
            unlisted.insert(name);
    }
    EXPECT_TRUE(unlisted.empty()) << "registered game classes in no list: "
                                  << joined(std::vector<std::string>(unlisted.begin(), unlisted.end()));
    for (const std::string& name : std::set<std::string>(listed.begin(), listed.end()))
        EXPECT_EQ(listed.count(name), 1u) << name << " is listed more than once";
}

// Last, so that the reach above is the played campaign's own: the tank put
// on the bridge deck of the last level fires the sappers' charge, and the
// mines round it on the far bank go up a moment later, whatever road the
// tank took.
TEST(Campaign, TheSappersMinesGoOffWhenTheTankDrivesOntoTheBridgeDeck) {
    const SapperMines& sappers = driveOntoTheSappersBridge();
    ASSERT_FALSE(sappers.scene.empty()) << "the list holds no level " << toNarrow(kLevelWithSappers);
    ASSERT_TRUE(sappers.briefed);
    ASSERT_TRUE(sappers.tank) << "no player tank after the briefing";
    ASSERT_TRUE(sappers.found) << "no mines where the sappers laid them";
    EXPECT_TRUE(sappers.armedBefore) << "the mines went off before the tank came";
    EXPECT_TRUE(sappers.setOff) << "the mines stayed armed " << kMostFuseSeconds << " s";
    EXPECT_GE(sappers.seconds, 1.0f) << "the fuse burns a second";
}

} // namespace
