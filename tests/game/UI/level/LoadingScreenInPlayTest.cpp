// The briefing of the demo pack's levels as a player meets it: a level of
// the list, started from the command line or the menus, shows its own texts
// and picture; a level off the list shows its own title, the objectives its
// scripts give, no other level's texts, and its picture fitted to the
// picture's place.

#include "game/UI/support/LevelEndTestSupport.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Level/cObjective.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cPauseMenu.h"
#include "gla/cGlaControllerSprite.h"
#include "render/zSprite.h"

#include "debug/DrawTestSupport.h"

#include <string>
#include <vector>

namespace {

class LoadingScreenInPlayTest : public levelendtest::InLevelFixture {
protected:
    cLoadingScreen* briefing() const { return static_cast<cLoadingScreen*>(gHud->loadingScreen.get()); }
    static std::vector<std::string> narrow(const std::vector<zString>& texts) {
        std::vector<std::string> result;
        for (const zString& text : texts)
            result.push_back(toNarrow(text));
        return result;
    }
    static bool placeholderShown(const cLoadingScreen& screen) {
        const cGlaControllerSprite* placeholder = screen.scene->findSpriteController(u"LevelGraphicSprite");
        return placeholder && placeholder->visible;
    }
    static int brightness(const zRGBA& colour) { return colour.r + colour.g + colour.b; }
    // The descriptions of the level's objectives, the secondary ones or the main ones.
    static std::vector<std::string> objectivesOfTheLevel(bool optional) {
        std::vector<std::string> texts;
        for (cObjective* objective : gObjectives)
            if (objective->optional == optional)
                texts.push_back(toNarrow(objective->getDescription()));
        return texts;
    }
};

TEST_F(LoadingScreenInPlayTest, ALevelOffTheListShowsItsOwnTitleAndObjectivesNoOtherBriefingAndItsPictureFitted) {
    startInLevel(zString(), true);
    gHud->announcements().clearTutorials();
    cLoadingScreen* screen = briefing();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(gMapControl, nullptr);
    EXPECT_EQ(toNarrow(gMapControl->getLevelName()), "endless1");
    EXPECT_EQ(gPlayerStats->currentLevel, 0) << "the stats' current level stays the first of the list";
    EXPECT_EQ(toNarrow(screen->levelName), "Endless") << "the title the level gives itself";
    EXPECT_EQ(toNarrow(gHud->pauseMenu->title), "Endless");
    EXPECT_TRUE(screen->levelDescription.empty());
    EXPECT_FALSE(screen->primaryObjectives.empty()) << "what the level asks";
    EXPECT_EQ(narrow(screen->primaryObjectives), objectivesOfTheLevel(false));
    EXPECT_EQ(narrow(screen->secondaryObjectives), objectivesOfTheLevel(true));
    ASSERT_NE(screen->levelGraphic, nullptr);
    EXPECT_EQ(screen->levelGraphic, gMapControl->getLoadingSprite());
    EXPECT_FALSE(placeholderShown(*screen));
    EXPECT_EQ(screen->levelGraphicSize, zVec2f(400, 300)) << "the size of the scene's \"LevelGraphicPos\"";
    ASSERT_GT(screen->levelGraphic->getWidth(), 400) << "a picture wider than its place";

    // Faded in. The picture, 512 x 256, fits 400 x 200 around the place's
    // centre: 20 pixels right of the place the paper shows, and the
    // picture's own dark green just inside it.
    frames(10);
    const zVec2f centre = screen->getOffset() + screen->levelGraphicPos;
    constexpr float kHalfPlace = 200.0f;
    constexpr float kMargin = 20.0f;
    const zRGBA beside = drawnPixel((int)(centre.x + kHalfPlace + kMargin), (int)centre.y);
    EXPECT_GT(brightness(beside), 450) << "paper beside the picture: " << drawtest::describe(beside);
    const zRGBA inside = drawnPixel((int)(centre.x + kHalfPlace - kMargin), (int)centre.y);
    EXPECT_LT(brightness(inside), 300) << "the picture inside its place: " << drawtest::describe(inside);
}

TEST_F(LoadingScreenInPlayTest, ALevelOfTheListStartedFromTheCommandLineBriefsItselfWithItsPicture) {
    startInLevel(u"demo2");
    cLoadingScreen* screen = briefing();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(toNarrow(screen->levelName), "2. The Crossroads");
    EXPECT_EQ(toNarrow(gHud->pauseMenu->title), "2. The Crossroads");
    EXPECT_FALSE(screen->levelDescription.empty());
    EXPECT_EQ(narrow(screen->primaryObjectives),
              (std::vector<std::string>{"DESTROY THE TWO PANZERS", "TAKE THE NORTH ROAD OUT"}));
    ASSERT_NE(gMapControl, nullptr);
    ASSERT_NE(screen->levelGraphic, nullptr) << "the level's own picture, not \"NO PICTURE\"";
    EXPECT_EQ(screen->levelGraphic, gMapControl->getLoadingSprite());
    EXPECT_FALSE(placeholderShown(*screen));
}

// From the level select the briefing slides in over the menus before the
// level is loaded: the pictures come from the front end's resources.
TEST_F(LoadingScreenInPlayTest, EveryLevelOfTheListBriefsWithItsPictureFromTheMenus) {
    startGame(u"quarnel -nosplash");
    frame();
    ASSERT_NE(frontEnd(), nullptr);
    ASSERT_NE(gFrontEndResources, nullptr);
    ASSERT_EQ(gMapControl, nullptr) << "no level is loaded";
    const int32_t count = (int32_t)gFrontEndResources->loadingGraphics.size();
    ASSERT_GE(count, 2);
    for (int32_t level = 0; level < count; ++level) {
        SCOPED_TRACE(level);
        gPlayerStats->currentLevel = level;
        auto* screen = new cLoadingScreen(true);
        frontEnd()->addComponent(screen);
        screen->setVisible(true);
        frame();
        EXPECT_EQ(toNarrow(screen->levelName).rfind(std::to_string(level + 1) + ". ", 0), 0u) << toNarrow(screen->levelName);
        ASSERT_NE(screen->levelGraphic, nullptr) << "the level's own picture, not \"NO PICTURE\"";
        EXPECT_EQ(screen->levelGraphic, gFrontEndResources->loadingGraphics[(size_t)level]);
        EXPECT_FALSE(placeholderShown(*screen));
        screen->removeFromOwner();
        frame();
    }
}

} // namespace
