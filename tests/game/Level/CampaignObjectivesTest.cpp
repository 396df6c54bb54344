// Every level of the demo pack's list, loaded in turn in one game: the
// briefing's objectives (the list entry's) are the descriptions of the
// level's objective scripts, the main ones and the secondary ones apart, and
// the pause menu lists every main objective from the start. Then the
// objectives are done (targets destroyed, clocks run out), the secondary
// ones first. Where a level has an exit, that opens it: the exit is the current objective's live target, so that the
// compass shows and the pause map marks it, and the extraction banner comes
// unless the exit was the objective from the start. No script fails on the way.

#include "game/App/support/FlowTestSupport.h"
#include "game/Level/support/ObjectiveTestSupport.h"
#include "support/LogCapture.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "gla/cGlaControllerSceneElement.h"
#include "platform/zEngine.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int32_t kMostLoadUpdates = 600;
constexpr int32_t kSettleUpdates = 30;

class CampaignObjectivesTest : public flowtest::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        useTheDemoPack();
    }
};

std::vector<std::string> narrowed(const std::vector<zString>& texts) {
    std::vector<std::string> result;
    for (const zString& text : texts)
        result.push_back(toNarrow(text));
    return result;
}

cLoadingScreen* briefing() {
    return gHud ? static_cast<cLoadingScreen*>(gHud->loadingScreen.get()) : nullptr;
}

bool playOffered() {
    return briefing() && briefing()->readyCount > cLoadingScreen::READY_UPDATES;
}

// The descriptions the level's objective scripts give, main or secondary.
std::vector<std::string> scriptDescriptions(bool optional) {
    std::vector<std::string> texts;
    for (cObjective* objective : gObjectives)
        if (objective->optional == optional)
            texts.push_back(toNarrow(objective->getDescription()));
    return texts;
}

bool pauseMenuLists(const cObjective* objective) {
    if (!gHud || !gHud->pauseMenu)
        return false;
    const auto& lines = gHud->pauseMenu->lines;
    return std::any_of(lines.begin(), lines.end(), [objective](const std::unique_ptr<cPauseMenu::ObjectiveLine>& line) {
        return line->getObjective() == objective;
    });
}

bool isLiveTargetOf(const cObjective* objective, const zWorld2Obj* object) {
    return objective && std::any_of(objective->targets.begin(), objective->targets.end(),
                                    [object](const zWeakRefT<cVorlashObject>& target) {
                                        return target.get() == object && !target->destroyed;
                                    });
}

// The objectives' part done as a player would, the secondary ones' or the
// main ones': their targets destroyed (convoys and the exit aside), their
// clocks run out.
void doObjectives(bool optional, const zWorld2Obj* exit) {
    const std::vector<cObjective*> objectives = gObjectives;
    for (cObjective* objective : objectives) {
        if (objective->optional != optional)
            continue;
        std::vector<zWeakRefT<cVorlashObject>> targets = objective->targets;
        for (const zWeakRefT<cVorlashObject>& target : targets) {
            if (!target || target.get() == exit || asConvoy(target.get()))
                continue;
            cEventDestroy destroy(zVec2f(), target->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
            target->sendEvent(&destroy);
        }
        if (objective->timerLimit != 0.0f) {
            cEventObjectiveTimedOut timedOut;
            objective->sendEvent(&timedOut);
        }
    }
}

TEST_F(CampaignObjectivesTest, EachLevelsListEntryBriefingPauseMenuAndScriptsAgreeAndItsExitIsPointedAt) {
    startGameEngine(u"quarnel -game -level c03 -file res/levelsCOMPUTER/levels.cgla");
    auto* game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(gPlayerStats, nullptr);
    gPlayerStats->tutorialShown.fill(true);
    ASSERT_GE(getLevelCount(), 14);
    // In place of the engine's sink while the test runs.
    testsupport::LogCapture log;
    zTimeInfo time;
    objectivetest::Journal journal;
    for (int32_t index = 0; index < getLevelCount(); ++index) {
        const std::string scene = toNarrow(getLevelScene(index));
        SCOPED_TRACE(scene);
        const size_t firstLine = log.lines.size();
        const auto expectNoScriptErrors = [&] {
            for (size_t i = firstLine; i < log.lines.size(); ++i)
                EXPECT_NE(log.lines[i].rfind("LUA:", 0), 0u) << log.lines[i];
        };
        gPlayerStats->currentLevel = index;
        zEventLoadNextLevel load;
        game->getWorld()->postEvent(&load);
        for (int32_t step = 0; step < kMostLoadUpdates && !playOffered(); ++step)
            game->update(time);
        ASSERT_NE(briefing(), nullptr);
        ASSERT_TRUE(playOffered());
        ASSERT_FALSE(gObjectives.empty());

        EXPECT_EQ(narrowed(briefing()->primaryObjectives), scriptDescriptions(false));
        EXPECT_EQ(narrowed(briefing()->secondaryObjectives), scriptDescriptions(true));
        // The main objectives that start with the level are in the pause menu
        // from the start; one that another opens (a way out) once it opens.
        const auto expectPauseMenuListsTheMainObjectives = [](bool startedOnly) {
            for (cObjective* objective : gObjectives)
                if (!objective->optional && (!startedOnly || objective->state != cObjective::STATE_INACTIVE))
                    EXPECT_TRUE(pauseMenuLists(objective)) << toNarrow(objective->getDescription());
        };
        expectPauseMenuListsTheMainObjectives(true);

        zWorld2Layer& main = *game->getWorld()->getLayers()[0];
        auto* exit = static_cast<cLevelEndZone*>(main.getFirstObjectOfClass(cLevelEndZone::getStaticClass()));
        journal.clear();
        game->getWorld()->getLayers()[1]->addObject(new objectivetest::HudWatcher(journal));
        const bool openFromTheStart = exit && exit->isEnabled();
        briefing()->onButton(u"Play");
        const auto settle = [&] {
            for (int32_t step = 0; step < kSettleUpdates; ++step)
                game->update(time);
        };
        settle();
        doObjectives(true, exit);
        settle();
        doObjectives(false, exit);
        settle();
        expectPauseMenuListsTheMainObjectives(false);
        if (!exit) {
            expectNoScriptErrors();
            continue;
        }
        EXPECT_TRUE(exit->isEnabled());
        EXPECT_TRUE(isLiveTargetOf(gCurrentObjective, exit)) << "the compass and the pause map point to the exit";
        ASSERT_NE(gHud, nullptr);
        ASSERT_NE(gHud->statusCluster, nullptr);
        ASSERT_NE(gHud->statusCluster->arrow, nullptr);
        EXPECT_TRUE(gHud->statusCluster->arrow->visible) << "the compass arrow shows";
        const bool extractionShown =
            std::any_of(journal.begin(), journal.end(), [](const std::string& line) { return line.rfind("extraction ", 0) == 0; });
        EXPECT_EQ(extractionShown, !openFromTheStart) << "the banner calls the tank to the exit once it opens";
        expectNoScriptErrors();
    }
}

} // namespace
