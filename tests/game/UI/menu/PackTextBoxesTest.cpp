// Every text of the demo pack that the game lays out in a box fits that box
// in the font the game gives it: the level select's descriptions, the
// tutorial cards, and for each level (the list's and the endless one) its
// briefing, and its objectives as the new-objective popup and the pause list
// show them, with every objective of the level listed at once. A text fits
// when no line is wider than the box, nothing is cut off below it and every
// character of the text is on a line; the log says no text is cut. One game
// in one window serves every case of the suite.

#include "game/support/PackFrontEndSession.h"
#include "game/support/SharedSessionTest.h"
#include "support/LogCapture.h"

#include "Game/App/cGameOptions.h"
#include "Game/App/cTestApp.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveEntry.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cLevelInPlay.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/menu/cMenuElements.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gfx2d/zTextLayout.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kPackTextWidth = 1024;
constexpr int32_t kPackTextHeight = 768;
// Frames for a screen to slide in and settle.
constexpr int kPackTextSettleFrames = 90;
// What the objective line logs when it shows less than its text.
const char* const kCutTextLog = "text is cut";

// The characters a text shows: all but the spaces and line breaks between its words.
std::string charactersShown(const zString& text) {
    std::string shown = toNarrow(text);
    shown.erase(std::remove_if(shown.begin(), shown.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
                shown.end());
    return shown;
}

std::string charactersShown(const zTextLayout& layout) {
    zString lines;
    for (const zTextLine& line : layout.getLines())
        lines += line.text;
    return charactersShown(lines);
}

// The layout, laid out, shows the whole text within its width and box.
void expectTextFits(const zTextLayout& layout, const zString& text, const std::string& where) {
    ASSERT_NE(layout.getFont(), nullptr) << where;
    EXPECT_FALSE(layout.isCut()) << where << ": \"" << toNarrow(text) << "\"";
    for (const zTextLine& line : layout.getLines())
        EXPECT_LE(line.width, layout.getMaxWidth()) << where << ": \"" << toNarrow(line.text) << "\"";
    EXPECT_EQ(charactersShown(layout), charactersShown(text)) << where;
}

// The text laid out as the game's layout lays it out (font and width), in a
// box of that height.
void expectTextFitsItsBox(zTextLayout layout, int32_t height, const zString& text, const std::string& where) {
    layout.setMaxHeight(height);
    layout.setText(text);
    expectTextFits(layout, text, where);
}

// The lines of the log that say a text is cut.
std::string linesSayingCut(const testsupport::LogCapture& log) {
    std::string found;
    for (const std::string& line : log.lines)
        if (line.find(kCutTextLog) != std::string::npos)
            found += line + "\n";
    return found;
}

// The game in a window on the demo pack, made once for the suite.
class PackTextSession : public PackFrontEndSession {
public:
    PackTextSession() : PackFrontEndSession(QUARNEL_DEMO_PACK, kPackTextWidth, kPackTextHeight) {}

    static cLoadingScreen* briefing() {
        return gHud ? static_cast<cLoadingScreen*>(gHud->loadingScreen.get()) : nullptr;
    }

    // The level loaded, its briefing waiting for Play; whether it got there.
    bool loadLevel(const zString& levelsFile, const zString& levelName) {
        // The HUD of a level before goes once the load has run.
        const zWeakRef before(gHud);
        zEventLoadLevel load(levelsFile, levelName);
        game->getWorld()->postEvent(&load);
        const int32_t listed = findLevelIndex(levelName);
        return framesUntil([&before, listed] {
            const cLoadingScreen* shown = briefing();
            return !before.get() && shown && getListedLevelInPlay() == listed &&
                   shown->readyCount > cLoadingScreen::READY_UPDATES;
        });
    }
};

class PackTextBoxesTest : public gametest::SharedSessionTest<PackTextSession> {};

// The rectangle's height, read from the scene as the game reads its box.
int32_t heightOfRectangle(const cGlaControllerRectangle* box) {
    if (!box || !box->getElement())
        return 0;
    const zAABB2f area = box->getElement()->getRect(0);
    return (int32_t)(area.maxY - area.minY);
}

TEST_F(PackTextBoxesTest, TheLevelSelectsDescriptionsFitTheirBox) {
    PackTextSession& game = session();
    ASSERT_TRUE(game.framesUntil([&game] { return game.frontEnd() && game.frontEnd()->getMainMenu(); }));
    game.frontEnd()->showScreen(cFrontEnd::SCREEN_LEVEL_SELECT, false, false, 0);
    game.frames(kPackTextSettleFrames);
    auto* menu = static_cast<cLevelSelectMenu*>(game.frontEnd()->getScreen(cFrontEnd::SCREEN_LEVEL_SELECT));
    ASSERT_NE(menu, nullptr);
    // Drawn once, the description's layout has the game's font and width.
    game.engine->render();
    const cGlaControllerRectangle* box = menuElements::rectangle(menu->scene.get(), cLevelSelectMenu::DESCRIPTION_BOX);
    ASSERT_NE(box, nullptr);
    const int32_t height = (int32_t)menuElements::sizeOf(box).y;
    ASSERT_GT(height, 0);
    ASSERT_EQ(menu->getLevelEntries().size(), (size_t)getLevelCount());
    for (const cLevelSelectMenu::LevelEntry& entry : menu->getLevelEntries())
        expectTextFitsItsBox(menu->getDescriptionLayout(), height, entry.description,
                      "level select, " + toNarrow(entry.title));
}

TEST_F(PackTextBoxesTest, TheTutorialCardsFitTheirTextBox) {
    PackTextSession& game = session();
    ASSERT_TRUE(game.loadLevel(cFrontEnd::getLevelsFile(), getLevelScene(0)));
    const cTutorialPopup* card = gHud->tutorialPopup;
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->scenePlayer, nullptr);
    const int32_t height = heightOfRectangle(card->scenePlayer->findRectangle(cTutorialPopup::TEXT_RECTANGLE));
    ASSERT_GT(height, 0);
    for (uint32_t page = 0; page < gWeaponStats.tutorial.size(); ++page) {
        ASSERT_FALSE(gWeaponStats.tutorial[page].empty()) << "tutorial card " << page + 1;
        expectTextFitsItsBox(card->body, height, gWeaponStats.tutorial[page],
                      "tutorial card " + toNarrow(gWeaponStats.tutorial_title[page]));
    }
}

// The briefing wraps its texts at its width; the popup and the pause list
// hold each objective's text to their boxes, the pause list with every
// objective of the level in it.
TEST_F(PackTextBoxesTest, EachLevelsBriefingAndObjectivesFitTheirBoxesAndNoneIsLoggedAsCut) {
    PackTextSession& game = session();
    ASSERT_GT(getLevelCount(), 0);
    std::vector<std::pair<zString, zString>> levels;
    for (int32_t index = 0; index < getLevelCount(); ++index)
        levels.emplace_back(cFrontEnd::getLevelsFile(), getLevelScene(index));
    levels.emplace_back(kDefaultLevelsFile, kDefaultLevelName);
    for (const auto& level : levels) {
        const std::string name = toNarrow(level.second);
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        ASSERT_TRUE(game.loadLevel(level.first, level.second));
        ASSERT_FALSE(gObjectives.empty());

        const cLoadingScreen* briefing = PackTextSession::briefing();
        expectTextFitsItsBox(briefing->descriptionLayout, zTextLayout::kNoHeightLimit, briefing->levelDescription,
                      name + " briefing");
        for (const auto* list : {&briefing->primaryObjectives, &briefing->secondaryObjectives})
            for (const zString& text : *list)
                expectTextFitsItsBox(briefing->objectiveLayout, zTextLayout::kNoHeightLimit, text, name + " briefing");

        cNewObjectivesPopup* popup = gHud->newObjectivePopup;
        ASSERT_NE(popup, nullptr);
        for (cObjective* objective : gObjectives) {
            popup->setObjective(objective);
            ASSERT_NE(popup->entry, nullptr);
            expectTextFits(popup->entry->description, objective->getShortDescription(), name + " new-objective popup");
        }

        cPauseMenu* menu = gHud->pauseMenu;
        ASSERT_NE(menu, nullptr);
        ASSERT_GT(menu->objectivesRect.maxY, menu->objectivesRect.minY) << "the pause list has its box";
        for (cObjective* objective : gObjectives)
            if (std::none_of(menu->lines.begin(), menu->lines.end(),
                             [objective](const auto& line) { return line->getObjective() == objective; }))
                menu->lines.push_back(std::make_unique<cPauseMenu::ObjectiveLine>(menu, objective));
        menu->refreshObjectives();
        for (const auto& line : menu->lines)
            expectTextFits(line->entry.description, line->getObjective()->getLongDescription(), name + " pause list");

        EXPECT_EQ(linesSayingCut(log), "");
    }
}

} // namespace
