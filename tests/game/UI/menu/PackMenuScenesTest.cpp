// The demo pack's shared menu scenes as the menus use them: every scene and
// control they name is there, the message box and the objective loading
// screen work on them without a missing control, and the briefing picture of
// the first campaign level is in the pack.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/Base/resources/cResourceLoader.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cAreYouSureMessage.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "support/LogCapture.h"

#include <memory>

namespace {

using menutest::NotingMenu;

// Checks the demo pack's shared menu set: the scenes and controls the menus look up by name, then
// a message box and a briefing screen working on them end to end, and the first level's briefing
// picture. play() wraps a named scene of the set in a controller with no owner, and the unique_ptr
// deletes it at the end of scope. countContaining counts captured log lines that contain a piece
// of text. This point is the window's centre, which turns a control's position into window pixels.
const zVec2f kPackMenuScenesCentre(menutest::kWidth * 0.5f, menutest::kHeight * 0.5f);

class PackMenuScenesTest : public menutest::MenuFixture {
protected:
    std::unique_ptr<cGlaControllerScene> play(const char16_t* name) {
        cGlaScene* scene = gCommonResources->menuSet->findScene(name);
        // A missing scene only fails the expectation, and the controller is still made with a null
        // scene.
        EXPECT_NE(scene, nullptr) << toNarrow(name);
        return std::unique_ptr<cGlaControllerScene>(new cGlaControllerScene(nullptr, scene));
    }
    static int countContaining(const testsupport::LogCapture& log, const std::string& text) {
        int count = 0;
        for (const std::string& line : log.lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(PackMenuScenesTest, TheSharedSetHoldsEveryScreenWithTheControlsTheMenusName) {
    ASSERT_NE(gCommonResources->menuSet, nullptr);
    EXPECT_EQ(toNarrow(gCommonResources->menuSet->getAssetName()), "res/menus/hudandfrontendCOMPUTER.cgla");

    cGlaControllerScene& background = *gCommonResources->menuBackground;
    ASSERT_NE(background.findSpriteController(u"Background"), nullptr);
    ASSERT_NE(background.findSpriteController(u"BackgroundBlue"), nullptr);
    EXPECT_TRUE(background.findSpriteController(u"Background")->visible);
    // The menu background starts on the plain picture, with the blue one hidden.
    EXPECT_FALSE(background.findSpriteController(u"BackgroundBlue")->visible);

    std::unique_ptr<cGlaControllerScene> box = play(u"MessageBox");
    EXPECT_NE(box->findRectangle(u"QuestionPos"), nullptr);
    const struct {
        const char16_t* scene;
        const char16_t* button;
        const char* action;
    } buttons[] = {{u"MessageBox", u"YesBtn", "Yes"},
                   {u"MessageBox", u"NoBtn", "No"},
                   {u"ObjectiveLoadingScreen", u"PlayBtn", "Play"}};
    // Every button checked needs its action name, an up and a down look, and a disabled look.
    for (const auto& b : buttons) {
        std::unique_ptr<cGlaControllerScene> scene = play(b.scene);
        cGlaControllerButton* button = scene->findButton(b.button);
        ASSERT_NE(button, nullptr) << toNarrow(b.button);
        EXPECT_EQ(toNarrow(button->getActionName()), b.action);
        // The two looks are the up and the down look.
        EXPECT_EQ(button->getLooks().size(), 2u) << "up and down";
        EXPECT_NE(button->getDisabledLook(), nullptr);
    }

    std::unique_ptr<cGlaControllerScene> loading = play(u"LoadingScreen");
    ASSERT_NE(loading->getState(), nullptr);
    EXPECT_TRUE(loading->getState()->isAnimated());

    std::unique_ptr<cGlaControllerScene> briefing = play(u"ObjectiveLoadingScreen");
    for (const char16_t* name : {u"LevelNamePos", u"LevelDescriptionPos", u"PrimaryObjective1Pos",
                                 u"PrimaryObjective2Pos", u"PrimaryObjectivesHeadingPos",
                                 u"SecondaryObjectivesHeadingPos", u"ObjectiveTickboxPos", u"LevelGraphicPos"})
        EXPECT_NE(briefing->findRectangle(name), nullptr) << toNarrow(name);
    for (const char16_t* name : {u"ObjectiveTickboxSprite", u"LevelGraphicSprite"}) {
        cGlaControllerSprite* sprite = briefing->findSpriteController(name);
        ASSERT_NE(sprite, nullptr) << toNarrow(name);
        EXPECT_NE(sprite->getSprite(), nullptr) << toNarrow(name);
    }
    EXPECT_NE(briefing->findSceneElement(u"LoadingAnimation"), nullptr);
}

TEST_F(PackMenuScenesTest, AMessageBoxOnThePackFindsItsControlsAndAnswersAClick) {
    menutest::SceneKit kit;
    // A one-scene kit gives the parent menu a scene of its own, so the box is the only thing that
    // reads the pack's MessageBox.
    kit.addMenu(u"Menu", {});
    auto* parent = new NotingMenu(&kit.scenes.set, u"Menu");
    add(parent);
    frame();
    // The capture starts after the parent's first frame, so only messages from the box are
    // counted.
    testsupport::LogCapture log;
    auto* box = new cAreYouSureMessage(parent, u"");
    parent->subMenu = box;
    // The sort layer of -2 places the box in its own layer, apart from the parent.
    box->setSortLayer(-2);
    add(box);
    // The parent's state machine gets running pushed and forward set before the frame in which the
    // box lays itself out.
    parent->stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    parent->stateMachine.setState(&cBaseMenu::stateForward);
    frame();
    EXPECT_EQ(countContaining(log, "Message box"), 0);
    EXPECT_EQ(countContaining(log, "no scene"), 0);
    // More than one line shows the question was wrapped into the QuestionPos box.
    EXPECT_GT(box->questionLayout.getLines().size(), 1u);
    EXPECT_LT(box->yesPos.x, kPackMenuScenesCentre.x);
    EXPECT_GT(box->noPos.x, kPackMenuScenesCentre.x);
    draw();
    click((int32_t)box->yesPos.x, (int32_t)box->yesPos.y);
    // Clicking Yes closes the parent once and removes the box from the holder.
    EXPECT_EQ(parent->closedCount, 1);
    EXPECT_EQ(holder->findComponent(cAreYouSureMessage::getStaticClass()), nullptr);
}

TEST_F(PackMenuScenesTest, TheBriefingOnThePackFindsItsControlsAndPlayStartsTheLevel) {
    writeLevelList(R"({"levels": [{"map_scene": "demo1", "level_name": "Farmland",
        "level_description": "Cross the fields and take the farm before the relief arrives.",
        "primary_objectives": ["Reach the farm", "Destroy the guns"], "secondary_objectives": ["Find the intel"]}]})");
    testsupport::LogCapture log;
    auto* screen = new cLoadingScreen(true);
    add(screen);
    EXPECT_EQ(countContaining(log, "Loading screen"), 0);
    EXPECT_EQ(countContaining(log, "no scene"), 0);
    EXPECT_NE(screen->tickBox, nullptr);
    // Six frames let the briefing finish loading, so Play is enabled and the loading animation is
    // hidden.
    frame(6);
    cGlaControllerButton* play = screen->scene->findButton(u"PlayBtn");
    ASSERT_TRUE(play && play->isEnabled());
    EXPECT_FALSE(screen->scene->findSceneElement(u"LoadingAnimation")->visible);
    draw();
    // The button's position is taken from the screen centre, so centre plus position gives the
    // pixel to click.
    const zVec2f at(kPackMenuScenesCentre.x + play->positionX, kPackMenuScenesCentre.y + play->positionY);
    click((int32_t)at.x, (int32_t)at.y);
    EXPECT_EQ(holder->findComponent(cLoadingScreen::getStaticClass()), nullptr);
}

TEST_F(PackMenuScenesTest, TheFirstCampaignLevelsBriefingPictureIsInThePack) {
    testsupport::LogCapture log;
    zAssetManager assets;
    // Its own asset manager is made current for the loads and popped afterwards, so the fixture's
    // manager is left alone.
    assets.pushCurrent();
    cResourceLoader load;
    // Both level folders must hold a 400 x 300 loading picture.
    for (const char16_t* name : {u"res/levels/demo1/loading.png", u"res/levelsCOMPUTER/demo1/loading.png"}) {
        zSprite* picture = load.sprite(name);
        ASSERT_NE(picture, nullptr) << toNarrow(name);
        EXPECT_EQ(picture->getWidth(), 400) << toNarrow(name);
        EXPECT_EQ(picture->getHeight(), 300) << toNarrow(name);
    }
    assets.popCurrent();
    // A log line containing "Missing" would mean a load failed to find an asset, even if a sprite
    // came back.
    EXPECT_EQ(countContaining(log, "Missing"), 0);
}

} // namespace
