// The level-end menu on the demo pack's HUD set, in a level: what entering
// settles (the count before the merge, the extra life, the rank, credits and
// the save), the two-phase reveal and the click that hurries it, the count-up
// texts, the buttons' flow events, a scene lacking its elements, a win on a
// level off the list, which leaves the campaign alone, the life for a
// level's intel collected in play, and the sheet as drawn: the pieces at
// rest, clear of each other, its rows without a gap.

#include "Game/UI/level/cLevelEndMenu.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Level/cLevelDestructibles.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "files/zMemoryStream.h"
#include "game/UI/support/LevelEndTestSupport.h"
#include "game/UI/support/SpriteNotingGfx.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using levelendtest::InLevelFixture;
using Row = cLevelEndMenu::ResultRow;

// The pack's first campaign level, and the level of "-game", off the list.
const char16_t* const kCampaignLevel = u"demo1";
const char16_t* const kOffListLevel = u"endless1";
// Room for a save file's bytes.
constexpr uint32_t kSaveRoom = 1u << 20;

class LevelEndMenuTest : public InLevelFixture {
protected:
    // The current record as a run left it.
    cLevelRecord& seedRun(int32_t units, int32_t intel, int32_t gold) {
        cLevelRecord& record = *gPlayerStats->getCurrentLevel();
        record.unitTotal = units;
        record.runIntel = intel;
        record.runGold = gold;
        record.runPrimaryDone = true;
        return record;
    }
    cLevelEndMenu* endLevel() {
        auto* menu = attach(new cLevelEndMenu());
        return menu;
    }
    bool isState(cLevelEndMenu* menu, cBaseMenu::State state) const {
        return menu->stateMachine.getCurrentState() == state;
    }
    static cBaseMenu::State reveal(int32_t (cLevelEndMenu::*state)(int32_t, int32_t)) {
        return cBaseMenu::menuState(state);
    }
    static bool shown(const cLevelEndMenu* menu, const char16_t* name) {
        auto* element = menuElements::sceneElement(menu->scene.get(), name, false);
        return element && element->visible;
    }
    // Frames until the buttons are live; the frame count, or -1.
    int framesUntilRunning(cLevelEndMenu* menu, int most) {
        for (int i = 0; i < most; ++i) {
            if (isState(menu, &cBaseMenu::stateRunning))
                return i;
            frame();
        }
        return -1;
    }
    // The stats as the save file holds them now.
    static std::unique_ptr<cPlayerStats> savedStats() {
        auto saved = std::make_unique<cPlayerStats>();
        saved->load();
        return saved;
    }
    // The stats as the save file would hold them, less the totals that play
    // credits on any level (gold, lives, the career counts): every level
    // record, the level select's place, the points, tanks and settings.
    static std::vector<uint8_t> campaignBytes(cPlayerStats& stats) {
        const std::array<int32_t, 4> totals = {stats.gold, stats.lives, stats.unitsDestroyedTotal,
                                               stats.objectsDestroyedTotal};
        stats.gold = stats.lives = stats.unitsDestroyedTotal = stats.objectsDestroyedTotal = 0;
        std::vector<uint8_t> bytes(kSaveRoom);
        zMemoryStream stream(bytes.data(), kSaveRoom);
        stats.write(stream);
        bytes.resize(stream.tell());
        stats.gold = totals[0];
        stats.lives = totals[1];
        stats.unitsDestroyedTotal = totals[2];
        stats.objectsDestroyedTotal = totals[3];
        EXPECT_LT(bytes.size(), kSaveRoom) << "the save fits its room";
        return bytes;
    }
};

TEST_F(LevelEndMenuTest, RanksFollowTheDestructionPercentAndTheDifficulty) {
    const struct {
        float destroyed;
        int32_t difficulty;
        int32_t step;
        const char* tag;
        const char* title;
    } cases[] = {
        {0.0f, 0, 1, "tag-easy-01", "LAME DUCK"},   {0.33f, 0, 1, "tag-easy-01", "LAME DUCK"},
        {0.34f, 0, 2, "tag-easy-02", "NUT CRACKER"}, {0.67f, 0, 2, "tag-easy-02", "NUT CRACKER"},
        {0.68f, 0, 3, "tag-easy-03", "DER WOLF"},    {1.0f, 0, 3, "tag-easy-03", "DER WOLF"},
        {0.2f, 1, 1, "tag-hard-01", "LIL' PUSSY"},  {0.5f, 1, 2, "tag-hard-02", "IRONSIDES"},
        {1.0f, 1, 3, "tag-hard-03", "BEARCLAW"},    {1.0f, 2, 1, "tag-01", ""},
        {0.5f, -1, 1, "tag-01", ""},
    };
    for (const auto& c : cases) {
        const cLevelEndMenu::Rank rank = cLevelEndMenu::rankFor(c.destroyed, c.difficulty);
        EXPECT_EQ(rank.step, c.step) << c.destroyed << " " << c.difficulty;
        EXPECT_EQ(toNarrow(rank.tag), c.tag) << c.destroyed << " " << c.difficulty;
        EXPECT_EQ(toNarrow(rank.title), c.title) << c.destroyed << " " << c.difficulty;
    }
}

TEST_F(LevelEndMenuTest, DestructionOfNoUnitsIsNoneAndAllUpgradesMaxedNeedsEveryLevelAtThree) {
    cLevelRecord record;
    const struct {
        int32_t total, remaining;
        float fraction;
    } fractions[] = {{0, 0, 0.0f}, {0, 3, 0.0f}, {4, 1, 0.75f}, {4, 6, 0.0f}, {4, 0, 1.0f}};
    for (const auto& c : fractions) {
        record.unitTotal = c.total;
        record.unitsRemaining = c.remaining;
        EXPECT_EQ(cLevelEndMenu::unitDestruction(record), c.fraction) << c.total << " " << c.remaining;
    }
    cPlayerTankRecord tank(0);
    tank.upgradeLevels.assign(8, 3);
    EXPECT_TRUE(cLevelEndMenu::allUpgradesMaxed(tank));
    tank.upgradeLevels[5] = 2;
    EXPECT_FALSE(cLevelEndMenu::allUpgradesMaxed(tank));
    tank.upgradeLevels.clear();
    EXPECT_TRUE(cLevelEndMenu::allUpgradesMaxed(tank));
}

TEST_F(LevelEndMenuTest, EnteringCountsWhatIsLeftMergesCreditsAndSavesBeforeAnyButton) {
    startInLevel(kCampaignLevel);
    gPlayerStats->selectedLevel = 0;
    gPlayerStats->victoryPoints = 10;
    gPlayerStats->unitsDestroyedTotal = 100;
    cLevelRecord& record = seedRun(40, 2, 1234);
    record.unitsRemaining = 0; // as the level start left it

    cLevelEndMenu* menu = endLevel();
    EXPECT_FALSE(mainLayer()->isUpdateEnabled());
    EXPECT_FALSE(mainLayer()->isVisible());

    // The count ran before the merge: the best destruction is the counted one.
    const int32_t counted = record.unitsRemaining;
    EXPECT_GE(counted, 0);
    EXPECT_FLOAT_EQ(record.bestUnitDestruction, cLevelEndMenu::unitDestruction(record));
    record.unitsRemaining = 0;
    countLevelDestructibles(*mainLayer(), false);
    EXPECT_EQ(record.unitsRemaining, counted) << "the count is what the level holds";
    EXPECT_TRUE(record.completed);
    EXPECT_GE(record.runPoints, 4) << "a first finish";

    EXPECT_EQ(gPlayerStats->victoryPoints, 10 + record.runPoints);
    EXPECT_EQ(gPlayerStats->unitsDestroyedTotal, 100 + 40 - counted);
    EXPECT_EQ(gPlayerStats->selectedLevel, 1);
    const std::unique_ptr<cPlayerStats> savedFile = savedStats();
    const cPlayerStats& saved = *savedFile;
    EXPECT_EQ(saved.selectedLevel, 1) << "saved before any button";
    EXPECT_EQ(saved.victoryPoints, gPlayerStats->victoryPoints);
    ASSERT_FALSE(saved.levels.empty());
    EXPECT_TRUE(saved.levels[0]->completed);
    EXPECT_EQ(toNarrow(saved.levels[0]->rankBadge), toNarrow(record.rankBadge));
    EXPECT_FALSE(record.rankBadge.empty());

    EXPECT_TRUE(menu->stateMachine.getPendingState() == reveal(&cLevelEndMenu::stateRevealLabels));
    EXPECT_EQ(menu->getSortLayer(), cLevelEndMenu::SORT_LAYER);
    EXPECT_EQ(menu->getOffset().x, kWidth / 2.0f);
    ASSERT_EQ(menu->labels.size(), 9u);
    ASSERT_EQ(menu->rows.size(), 8u);
    for (const char16_t* hidden : {u"PrimaryTick", u"PrimaryCross", u"Intel1", u"Intel5", u"SilverStar", u"GainLife"})
        EXPECT_FALSE(shown(menu, hidden)) << toNarrow(hidden);
    EXPECT_NE(menu->destructionBarSprite, nullptr);
    EXPECT_EQ(menu->rows[Row::GOLD].value, 1234);
    EXPECT_FLOAT_EQ(menu->rows[Row::INTEL].duration, 0.7f * 2 / 5);
    EXPECT_FLOAT_EQ(menu->rows[Row::GOLD].delay, 5 * 0.3f - 1.2f);
}

// The title on the ribbon is the level played: one off the list (the
// endless level of "-game") shows its own, not the stats' current level's.
TEST_F(LevelEndMenuTest, TheTitleIsTheLevelPlayedEvenOffTheList) {
    expectTheTitleOfTheLevelPlayed([this] { return endLevel(); });
}

// A win on a level off the list, with the HUD writing the run as play does,
// settles on the run's own record: no campaign record, no points, no level
// select step, in memory or in the save file; the career counts still gather.
TEST_F(LevelEndMenuTest, AWinOffTheListLeavesEveryCampaignRecordAndTheSaveAlone) {
    const char16_t* const offList[] = {kOffListLevel, u""}; // named, and the default of "-game"
    for (const char16_t* level : offList) {
        const std::string name = level[0] ? toNarrow(level) : "the default level";
        startInLevel(level);
        ASSERT_TRUE(gPlayerStats->isPlayingOffList()) << name;
        // Campaign progress that the run must not touch.
        gPlayerStats->currentLevel = 0;
        gPlayerStats->selectedLevel = 2;
        gPlayerStats->victoryPoints = 10;
        cLevelRecord& first = *gPlayerStats->levels.at(0);
        first.completed = true;
        first.bestIntel = 2;
        first.bestUnitDestruction = 0.25f;
        first.totalPoints = 4;
        first.rankBadge = u"tag-easy-01";
        gPlayerStats->save();
        const std::vector<uint8_t> inMemory = campaignBytes(*gPlayerStats);
        const std::vector<uint8_t> inFile = campaignBytes(*savedStats());
        ASSERT_TRUE(inMemory == inFile) << name << ": saved as it is";
        const int32_t unitsBefore = gPlayerStats->unitsDestroyedTotal;

        // The HUD keeps the run: intel and coins picked up.
        for (int i = 0; i < cLevelEndMenu::MAX_INTEL; ++i) {
            cEventIncrementIntelCount intel;
            hudLayer()->sendEventToObjects(&intel);
        }
        cEventPickedUpCoins coins(250);
        hudLayer()->sendEventToObjects(&coins);
        cLevelRecord& run = *gPlayerStats->getCurrentLevel();
        EXPECT_NE(&run, &first) << name;
        EXPECT_EQ(run.runIntel, cLevelEndMenu::MAX_INTEL) << name;
        EXPECT_EQ(run.runGold, 250) << name;
        EXPECT_EQ(first.runIntel + first.runGold, 0) << name << ": the HUD wrote the run, not the first level";
        run.unitTotal = 40;
        run.runPrimaryDone = true;

        cLevelEndMenu* menu = endLevel();
        EXPECT_TRUE(campaignBytes(*gPlayerStats) == inMemory) << name << ": every campaign record as it was";
        EXPECT_TRUE(campaignBytes(*savedStats()) == inFile) << name << ": the save file's campaign part";
        EXPECT_EQ(gPlayerStats->currentLevel, 0) << name;
        EXPECT_EQ(gPlayerStats->selectedLevel, 2) << name;
        EXPECT_EQ(gPlayerStats->victoryPoints, 10) << name;
        EXPECT_FALSE(menu->lifeGained) << name << ": the first-time intel life is a campaign level's";
        EXPECT_EQ(holder->lives, 0) << name;
        // The screen shows the run as it was.
        EXPECT_EQ(menu->rows[Row::INTEL].value, cLevelEndMenu::MAX_INTEL) << name;
        EXPECT_EQ(menu->rows[Row::GOLD].value, 250) << name;
        EXPECT_EQ(menu->rows[Row::STARS].value, 0) << name << ": no points earned";
        const int32_t destroyed = 40 - run.unitsRemaining;
        EXPECT_EQ(gPlayerStats->unitsDestroyedTotal, unitsBefore + destroyed) << name;
        EXPECT_EQ(savedStats()->unitsDestroyedTotal, gPlayerStats->unitsDestroyedTotal) << name;
        delete m_platform;
        m_platform = nullptr;
    }
}

// Stats at the ceilings of play take a finished level's credits without
// overflowing, and save them so.
TEST_F(LevelEndMenuTest, CreditsAtTheCeilingsStayThere) {
    startInLevel(kCampaignLevel);
    gPlayerStats->victoryPoints = gPlayerStats->getMaxVictoryPoints();
    gPlayerStats->unitsDestroyedTotal = INT32_MAX - 3;
    gPlayerStats->objectsDestroyedTotal = INT32_MAX;
    cLevelRecord& record = seedRun(1000000, 0, 0); // far more than the level holds
    record.totalPoints = cLevelRecord::MAX_POINTS;
    endLevel();
    EXPECT_EQ(record.totalPoints, cLevelRecord::MAX_POINTS);
    EXPECT_GE(record.runPoints, 4) << "a first finish";
    EXPECT_EQ(gPlayerStats->victoryPoints, gPlayerStats->getMaxVictoryPoints());
    EXPECT_EQ(gPlayerStats->unitsDestroyedTotal, INT32_MAX);
    EXPECT_EQ(gPlayerStats->objectsDestroyedTotal, INT32_MAX);
    EXPECT_EQ(savedStats()->victoryPoints, gPlayerStats->victoryPoints);
}

TEST_F(LevelEndMenuTest, TheExtraLifeComesOnlyWithTheFirstRunThatBringsFiveIntelHome) {
    const struct {
        int32_t bestIntel, runIntel;
        bool life;
    } cases[] = {{3, 5, true}, {5, 5, false}, {5, 4, false}, {0, 4, false}};
    for (const auto& c : cases) {
        startInLevel(kCampaignLevel);
        cLevelRecord& record = seedRun(0, c.runIntel, 0);
        record.bestIntel = c.bestIntel;
        cLevelEndMenu* menu = endLevel();
        EXPECT_EQ(menu->lifeGained, c.life) << c.bestIntel << " " << c.runIntel;
        EXPECT_EQ(holder->lives, c.life ? 1 : 0) << c.bestIntel << " " << c.runIntel;
        delete m_platform;
        m_platform = nullptr;
    }
}

// In a level in play: every intel the campaign's first level lays (five)
// brought home, each as the HUD counts a collected one, and the level end
// gives a life; the level played again the same way gives none, the first
// full set being in the save.
TEST_F(LevelEndMenuTest, EveryIntelOfALevelBroughtHomeGivesALifeTheFirstTimeOnly) {
    for (const bool firstTime : {true, false}) {
        SCOPED_TRACE(firstTime ? "first full set" : "second full set");
        startInLevel(kCampaignLevel);
        std::vector<zWorld2Obj*> pickups;
        mainLayer()->getObjectsOfClass(cPickup::getStaticClass(), pickups);
        cLevelRecord& record = *gPlayerStats->getCurrentLevel();
        for (zWorld2Obj* pickup : pickups)
            if (static_cast<cPickup*>(pickup)->type == PICKUP_INTEL) {
                cEventIncrementIntelCount collected;
                hudLayer()->sendEventToObjects(&collected);
            }
        ASSERT_EQ(record.runIntel, cLevelEndMenu::MAX_INTEL) << "the intel the level lays";
        record.runPrimaryDone = true;
        const cLevelEndMenu* menu = endLevel();
        EXPECT_EQ(menu->lifeGained, firstTime);
        EXPECT_EQ(holder->lives, firstTime ? 1 : 0);
        EXPECT_EQ(savedStats()->levels.at((size_t)gPlayerStats->currentLevel)->bestIntel, cLevelEndMenu::MAX_INTEL);
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(LevelEndMenuTest, TheRankShowsOnTheDogTagAndIsKeptOnlyWhenNotWorse) {
    startInLevel();
    cLevelRecord& record = seedRun(0, 0, 0);
    record.bestUnitDestruction = 1.0f;
    record.bestDifficulty = 1;
    record.rankBadge = u"tag-hard-03";
    record.rankTitle = u"BEARCLAW";
    gPlayerStats->difficulty = 0;

    cLevelEndMenu* menu = endLevel();
    EXPECT_EQ(toNarrow(record.rankBadge), "tag-hard-03") << "a worse run keeps the stored rank";
    EXPECT_EQ(toNarrow(record.rankTitle), "BEARCLAW");
    // The tag itself shows this run's rank.
    auto* tagElement = menuElements::sceneElement(menu->scene.get(), u"DogTag");
    ASSERT_NE(tagElement, nullptr);
    cGlaControllerScene* tag = menuElements::player(tagElement);
    auto* text = tag ? tag->findElementAs<cGlaControllerTextBox>(u"Text") : nullptr;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(toNarrow(text->getText()), "\"LAME DUCK\"");
    EXPECT_EQ(text->getTextScale(), 0.5f);
    auto* picture = tag->findElementAs<cGlaControllerSprite>(u"RankingSprite");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSprite(), menu->scene->findSpriteController(u"tag-easy-01")->getSprite());

    // A run at least as good on hard stores its own.
    delete m_platform;
    m_platform = nullptr;
    startInLevel();
    cLevelRecord& better = seedRun(0, 0, 0);
    better.bestDifficulty = 0;
    better.bestUnitDestruction = 0.0f;
    gPlayerStats->difficulty = 1;
    endLevel();
    EXPECT_EQ(toNarrow(better.rankBadge), "tag-hard-01") << "no units: step 1";
    EXPECT_EQ(toNarrow(better.rankTitle), "LIL' PUSSY");
}

TEST_F(LevelEndMenuTest, TheRevealRunsLabelsRowsLabelsRowsThenTheButtons) {
    startInLevel();
    gPlayerStats->difficulty = 1;
    seedRun(0, 3, 500);
    cLevelEndMenu* menu = endLevel();

    // The update at which each label started and each row finished.
    std::vector<int> labelStart(9, -1), rowEnd(8, -1);
    int running = -1;
    for (int update = 0; update < 2000 && running < 0; ++update) {
        for (size_t i = 0; i < 9; ++i)
            if (labelStart[i] < 0 && menu->labels[i].delay <= 0.0f)
                labelStart[i] = update;
        for (size_t i = 0; i < 8; ++i)
            if (rowEnd[i] < 0 && menu->rows[i].delay <= 0.0f && menu->rows[i].remaining <= 0.0f)
                rowEnd[i] = update;
        if (isState(menu, &cBaseMenu::stateRunning))
            running = update;
        frame();
    }
    ASSERT_GE(running, 0);
    const int lastPhaseOneLabel = *std::max_element(labelStart.begin(), labelStart.begin() + 6);
    const int firstRowEnd = *std::min_element(rowEnd.begin(), rowEnd.begin() + 5);
    const int lastPhaseOneRow = *std::max_element(rowEnd.begin(), rowEnd.begin() + 5);
    const int firstPhaseTwoLabel = *std::min_element(labelStart.begin() + 6, labelStart.end());
    const int lastPhaseTwoLabel = *std::max_element(labelStart.begin() + 6, labelStart.end());
    const int firstPhaseTwoRow = *std::min_element(rowEnd.begin() + 5, rowEnd.end());
    const int lastRow = *std::max_element(rowEnd.begin(), rowEnd.end());
    EXPECT_LE(lastPhaseOneLabel, firstRowEnd);
    EXPECT_LE(lastPhaseOneRow, firstPhaseTwoLabel);
    EXPECT_LE(lastPhaseTwoLabel, firstPhaseTwoRow);
    EXPECT_LE(lastRow, running);
    for (size_t i = 1; i < 6; ++i)
        EXPECT_LE(labelStart[i - 1], labelStart[i]) << i;

    // Hard, three intel, no optional objective: the primary tick, no
    // secondary mark, three intel, both stars with "Plus".
    for (const char16_t* name : {u"PrimaryTick", u"Intel1", u"Intel2", u"Intel3", u"SilverStarPlus", u"GoldStarPlus"})
        EXPECT_TRUE(shown(menu, name)) << toNarrow(name);
    for (const char16_t* name : {u"PrimaryCross", u"SecondaryTick", u"SecondaryCross", u"Intel4", u"SilverStar",
                                 u"GoldStar", u"GainLife"})
        EXPECT_FALSE(shown(menu, name)) << toNarrow(name);
    EXPECT_EQ(toNarrow(cLevelEndMenu::countText(menu->rows[Row::GOLD])), "500");
}

TEST_F(LevelEndMenuTest, AClickMidRevealBringsTheButtonsWithinAFewTicksWithEverythingShown) {
    startInLevel(kCampaignLevel);
    gPlayerStats->difficulty = 0;
    seedRun(0, 5, 99999);
    cLevelEndMenu* menu = endLevel();
    frames(2);
    ASSERT_FALSE(isState(menu, &cBaseMenu::stateRunning));
    mouseDown(zVec2i(10, 10));
    const int ticks = framesUntilRunning(menu, 60);
    mouseUp(zVec2i(10, 10));
    ASSERT_GE(ticks, 0);
    EXPECT_LE(ticks, 15) << "frames after the click";
    for (const char16_t* name : {u"PrimaryTick", u"Intel1", u"Intel5", u"SilverStarPlus", u"GainLife"})
        EXPECT_TRUE(shown(menu, name)) << toNarrow(name);
    EXPECT_FALSE(shown(menu, u"GoldStarPlus")) << "easy";
    EXPECT_EQ(toNarrow(cLevelEndMenu::countText(menu->rows[Row::GOLD])), "99,999");
}

// The secondary row (its heading, its piece and its tick or cross) shows
// only in a level that has a secondary objective; without one the stars
// still carry "Plus", as every optional objective is done.
TEST_F(LevelEndMenuTest, TheSecondaryRowShowsOnlyInALevelWithASecondaryObjective) {
    const struct {
        const char16_t* level;
        bool secondaryDone;
        bool row;
        const char16_t* mark; // none: neither mark
        const char16_t* star;
    } cases[] = {
        {kCampaignLevel, false, false, nullptr, u"SilverStarPlus"},
        {u"demo2", false, true, u"SecondaryCross", u"SilverStar"},
        {u"demo2", true, true, u"SecondaryTick", u"SilverStarPlus"},
    };
    for (const auto& c : cases) {
        const std::string name = toNarrow(c.level) + (c.secondaryDone ? " done" : "");
        startInLevel(c.level);
        gPlayerStats->difficulty = 0;
        seedRun(0, 0, 0);
        int32_t optional = 0;
        for (cObjective* objective : gObjectives)
            if (objective->optional) {
                ++optional;
                if (c.secondaryDone)
                    objective->state = cObjective::STATE_COMPLETE;
            }
        EXPECT_EQ(optional > 0, c.row) << name << ": the level's own objectives";
        cLevelEndMenu* menu = endLevel();
        mouseDown(zVec2i(10, 10));
        ASSERT_GE(framesUntilRunning(menu, 60), 0) << name;
        mouseUp(zVec2i(10, 10));
        EXPECT_EQ(menu->hasSecondaryObjective, c.row) << name;
        EXPECT_EQ(shown(menu, u"WordFlash2"), c.row) << name;
        EXPECT_EQ(!menu->labels[cLevelEndMenu::SECONDARY_LABEL].text.empty(), c.row) << name << ": the heading";
        for (const char16_t* mark : {u"SecondaryTick", u"SecondaryCross"})
            EXPECT_EQ(shown(menu, mark), c.mark && zString(c.mark) == mark) << name << " " << toNarrow(mark);
        EXPECT_TRUE(shown(menu, c.star)) << name << " " << toNarrow(c.star);
        EXPECT_TRUE(shown(menu, u"PrimaryTick")) << name;
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(LevelEndMenuTest, CountUpTextsFollowTheRowsProgress) {
    const struct {
        int32_t kind, value;
        float remaining, duration;
        const char* text;
    } cases[] = {
        {Row::GOLD, 12345, 0.35f, 0.7f, "6,172"}, {Row::GOLD, 12345, 0.7f, 0.7f, "0"},
        {Row::GOLD, 12345, 0.0f, 0.7f, "12,345"}, {Row::STARS, 7, 0.35f, 0.7f, "3"},
        {Row::STARS, 7, 0.0f, 0.7f, "7"},        {Row::EXTRA_LIFE, -1, 0.2f, 0.7f, ""},
        {Row::INTEL, 3, 0.0f, 0.7f, ""},
    };
    for (const auto& c : cases) {
        Row row;
        row.kind = c.kind;
        row.value = c.value;
        row.remaining = c.remaining;
        row.duration = c.duration;
        EXPECT_EQ(toNarrow(cLevelEndMenu::countText(row)), c.text) << c.kind << " " << c.remaining;
    }
}

// Each case starts the game and loads a level: one test per case.
struct LevelEndButtonCase {
    const char* name;
    const char16_t* level;
    const char* action;
    int32_t currentLevel;
    bool maxed;
    const char* posted;
    int32_t selectedLevel; // after the menu, from 0 before the level end
    int32_t nextLevel;
};
// A current level that stands for the list's last.
constexpr int32_t kLastLevel = -1;

// Test names carry the case name; so does the printed parameter.
void PrintTo(const LevelEndButtonCase& c, std::ostream* os) { *os << c.name; }

class LevelEndMenuButtonTest : public LevelEndMenuTest, public ::testing::WithParamInterface<LevelEndButtonCase> {};

TEST_P(LevelEndMenuButtonTest, TheButtonLeavesThroughTheLoadingScreenAndPostsItsFlowEvent) {
    const LevelEndButtonCase& c = GetParam();
    startInLevel(c.level);
    ASSERT_GE(getLevelCount(), 2) << "the pack's campaign";
    gPlayerStats->currentLevel = c.currentLevel == kLastLevel ? getLevelCount() - 1 : c.currentLevel;
    gPlayerStats->selectedLevel = 0;
    gPlayerStats->currentTank->upgradeLevels.assign(8, c.maxed ? 3 : 1);
    seedRun(0, 0, 0);
    cLevelEndMenu* menu = endLevel();
    mouseDown(zVec2i(10, 10));
    ASSERT_GE(framesUntilRunning(menu, 60), 0);
    mouseUp(zVec2i(10, 10));
    frame();
    menu->onButton(toWide(c.action));
    frame();
    ASSERT_EQ(loadingScreens().size(), 1u);
    EXPECT_TRUE(flowEvents.empty());
    ASSERT_TRUE(framesUntil([&] { return !flowEvents.empty(); }, 10));
    frames(2);
    EXPECT_EQ(flowEvents, std::vector<std::string>{c.posted});
    EXPECT_EQ(gPlayerStats->selectedLevel, c.selectedLevel);
    EXPECT_EQ(gPlayerStats->currentLevel, c.nextLevel);
    EXPECT_EQ(savedStats()->selectedLevel, c.selectedLevel);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LevelEndMenuButtonTest,
                         ::testing::Values(
                             LevelEndButtonCase{"MainMenu", kCampaignLevel, "MainMenu", 0, false, "menu 1", 1, 0},
                             LevelEndButtonCase{"Replay", kCampaignLevel, "Replay", 0, false, "restart", 0, 0},
                             LevelEndButtonCase{"NextLevel", kCampaignLevel, "NextLevel", 0, false, "menu 3", 1, 1},
                             LevelEndButtonCase{"NextLevelMaxed", kCampaignLevel, "NextLevel", 0, true, "menu 4", 1, 1},
                             LevelEndButtonCase{"NextLevelAfterTheLast", kCampaignLevel, "NextLevel", kLastLevel,
                                                false, "game complete", 1, 0},
                             // Off the list no level follows: the level select, the campaign where it was.
                             LevelEndButtonCase{"OffListNextLevel", kOffListLevel, "NextLevel", 0, false, "menu 2", 0,
                                                0},
                             LevelEndButtonCase{"OffListReplay", kOffListLevel, "Replay", 0, false, "restart", 0, 0}),
                         [](const ::testing::TestParamInfo<LevelEndButtonCase>& info) { return std::string(info.param.name); });

TEST_F(LevelEndMenuTest, OtherNamesDoNothing) {
    startInLevel();
    seedRun(0, 0, 0);
    cLevelEndMenu* menu = endLevel();
    for (const char16_t* other : {u"mainMenu", u"Next", u"replay", u"NextLevel2"})
        menu->onButton(other);
    frames(10);
    EXPECT_TRUE(flowEvents.empty());
    EXPECT_TRUE(loadingScreens().empty());
}

TEST_F(LevelEndMenuTest, ASceneWithoutItsElementsIsLoggedOncePerElementAndStillReachesItsButtons) {
    startInLevel(kCampaignLevel);
    seedRun(0, 5, 10);
    testsupport::LogCapture log;
    // The set holds no "MissionCompleteScreen" and no "DogTag" under that name.
    cGlaScene* complete = menuElements::hudSet()->findScene(u"MissionCompleteScreen");
    ASSERT_NE(complete, nullptr);
    complete->setName(u"Elsewhere");
    cLevelEndMenu* menu = endLevel();
    complete->setName(u"MissionCompleteScreen");
    EXPECT_EQ(log.countStartingWith("Level end: no scene [MissionCompleteScreen]"), 1);
    ASSERT_GE(framesUntilRunning(menu, 600), 0);
    EXPECT_EQ(gPlayerStats->selectedLevel, 1) << "the run is settled all the same";
    menu->onButton(u"MainMenu");
    ASSERT_TRUE(framesUntil([&] { return !flowEvents.empty(); }, 10));
    EXPECT_EQ(flowEvents, std::vector<std::string>{"menu 1"});
}

// Boxes that share more than an edge.
bool overlap(const zAABB2f& a, const zAABB2f& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The sprite of the sprite element of that name inside the scene element's
// nested scene.
const zSprite* pieceSprite(const cLevelEndMenu* menu, const char16_t* piece, const char16_t* name) {
    cGlaControllerScene* nested = menuElements::player(menuElements::sceneElement(menu->scene.get(), piece));
    auto* found = nested ? nested->findElementAs<cGlaControllerSprite>(name) : nullptr;
    return found ? found->getSprite() : nullptr;
}

// Five intel on c06, whose sheet has no secondary row; revealed at its pace
// and hurried by a click (the pieces then run fast). Drawn at rest: every
// pieces shows its last frame, so the five folders stand clear of the rank
// tag and its chain, and nothing but the folders and their sockets, at their
// own size, crosses the intel row (no heading's flash left behind).
TEST_F(LevelEndMenuTest, WithFiveIntelTheFoldersStandClearOfTheTagAndNothingSmearsTheirRow) {
    for (const bool hurried : {false, true}) {
        const std::string name = hurried ? "hurried" : "at its pace";
        startInLevel(u"c06");
        gPlayerStats->difficulty = 0;
        seedRun(10, cLevelEndMenu::MAX_INTEL, 100);
        cLevelEndMenu* menu = endLevel();
        frames(3);
        if (hurried)
            mouseDown(zVec2i(10, 10));
        ASSERT_GE(framesUntilRunning(menu, 2000), 0) << name;
        mouseUp(zVec2i(10, 10));
        frames(30);

        const zSprite* folder = pieceSprite(menu, u"Intel1", u"Intel");
        const zSprite* chain = pieceSprite(menu, u"DogTag", u"Chain");
        const zSprite* tag = pieceSprite(menu, u"DogTag", u"RankingSprite");
        const zSprite* sheet = menuElements::spriteOf(menu->scene.get(), u"Panel");
        ASSERT_TRUE(folder && chain && tag && sheet) << name;
        SpriteNotingGfx gfx(m_engine->getRenderer());
        menu->render(&gfx);

        std::vector<zAABB2f> folders, tagParts;
        // The intel row: the folders' height across the whole sheet.
        zAABB2f row;
        for (const SpriteNotingGfx::Drawn& drawn : gfx.drawn) {
            if (drawn.sprite == folder && drawn.colour.a == 255) {
                folders.push_back(drawn.box);
                row.merge(drawn.box);
            } else if (drawn.sprite == chain || drawn.sprite == tag) {
                tagParts.push_back(drawn.box);
            } else if (drawn.sprite == sheet) {
                row.minX = drawn.box.minX;
                row.maxX = drawn.box.maxX;
            }
        }
        ASSERT_EQ(folders.size(), 5u) << name << ": five folders";
        ASSERT_EQ(tagParts.size(), 2u) << name << ": the chain and the tag";
        for (size_t i = 0; i < folders.size(); ++i)
            for (const zAABB2f& part : tagParts)
                EXPECT_FALSE(overlap(folders[i], part)) << name << ": folder " << i + 1;
        for (const SpriteNotingGfx::Drawn& drawn : gfx.drawn) {
            if (drawn.colour.a == 0 || drawn.sprite == sheet || !overlap(drawn.box, row))
                continue;
            EXPECT_EQ(drawn.sprite, folder) << name << ": a piece across the intel row at x " << drawn.box.minX
                                            << ".." << drawn.box.maxX;
            EXPECT_EQ(drawn.box.getSize().x, (float)folder->getWidth()) << name << ": a folder at its own size";
        }
        delete m_platform;
        m_platform = nullptr;
    }
}

// The headings' rows follow one another at the sheet's row spacing, with the
// secondary row or without it, and the pieces of each row stay on it: the
// flash on its heading, the bar on the destruction row, the folders and
// their sockets on the intel row; the awards keep their place under the rows.
TEST_F(LevelEndMenuTest, WithoutTheSecondaryRowTheRowsBelowCloseUp) {
    const struct {
        const char16_t* level;
        size_t headings;
    } cases[] = {{kCampaignLevel, 3}, {u"demo2", 4}};
    // Where each level's pieces lie, relative to the first heading.
    std::vector<std::vector<float>> awards;
    for (const auto& c : cases) {
        const std::string name = toNarrow(c.level);
        startInLevel(c.level);
        seedRun(10, 0, 0);
        cLevelEndMenu* menu = endLevel();
        const cGlaControllerScene* scene = menu->scene.get();
        const float spacing = menuElements::elementPosition(scene, u"SecondaryObjectivePos").y -
                              menuElements::elementPosition(scene, u"PrimaryObjectivePos").y;
        ASSERT_GT(spacing, 0.0f);
        std::vector<const cLevelEndMenu::LabelEntry*> headings;
        for (const cLevelEndMenu::LabelEntry& label : menu->labels)
            if (!label.text.empty())
                headings.push_back(&label);
        ASSERT_EQ(headings.size(), c.headings) << name;
        const float first = headings.front()->y;
        for (size_t i = 0; i < headings.size(); ++i)
            EXPECT_FLOAT_EQ(headings[i]->y, first + (float)i * spacing) << name << ": heading " << i;

        // Each shown heading's flash keeps its distance from the heading.
        const float flashOffset = menuElements::elementPosition(scene, u"WordFlash1").y + menu->getOffset().y - first;
        const float destruction = headings[headings.size() - 2]->y + flashOffset;
        const float intel = headings.back()->y + flashOffset;
        const zString lastFlashes[] = {u"WordFlash3", u"WordFlash4"};
        EXPECT_FLOAT_EQ(menuElements::elementPosition(scene, lastFlashes[0]).y + menu->getOffset().y, destruction)
            << name;
        EXPECT_FLOAT_EQ(menuElements::elementPosition(scene, lastFlashes[1]).y + menu->getOffset().y, intel) << name;
        EXPECT_FLOAT_EQ(menu->rows[Row::DESTRUCTION].y, destruction) << name << ": the bar";
        for (const char16_t* piece : {u"Intel1", u"Intel5", u"IntelSlot1", u"IntelSlot5"})
            EXPECT_FLOAT_EQ(menuElements::elementPosition(scene, piece).y + menu->getOffset().y, intel)
                << name << " " << toNarrow(piece);
        std::vector<float> below;
        for (const char16_t* piece : {u"SilverStar", u"DollarAppearance", u"DogTag"})
            below.push_back(menuElements::elementPosition(scene, piece).y + menu->getOffset().y - intel);
        below.push_back(menu->rows[Row::GOLD].y - intel);
        awards.push_back(below);
        delete m_platform;
        m_platform = nullptr;
    }
    EXPECT_EQ(awards[0], awards[1]) << "the awards lie as far below the intel row";
}

} // namespace
