// The game-complete sequence on the demo pack's game-end set, reached the
// way the game reaches it (the flow's game-complete event): the layers' zoom
// and pulse, the figure, the letters' bang with its sounds and sparks, the
// confetti, the click that returns to the main menu, and a set without the
// figure.

#include "Game/UI/frontend/cGameCompleteScreen.h"

#include "Game/UI/frontend/cGameEndRenderables.h"
#include "Game/UI/frontend/cGameEndResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "game/UI/support/LevelEndTestSupport.h"
#include "audio/zSound.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zSprite.h"
#include "gla/cGlaControllerElement.h"
#include "gla/cGlaSet.h"
#include "support/LogCapture.h"
#include "world2D/zRenderableParticleSystem.h"

#include <algorithm>

namespace {

using levelendtest::FlowEventLog;

constexpr float kGameCompleteScreenStep = 1.0f / 60.0f;

class GameCompleteScreenTest : public frontendtest::FrontEndFixture {
protected:
    // The game on its front end, then the flow's game-complete event.
    void startSequence() {
        startGame();
        frame();
        game->getWorld()->addComponent(new FlowEventLog(flowEvents));
        cEventGameComplete complete;
        game->getWorld()->postEvent(&complete);
        frame();
        ASSERT_NE(gGameEndResources, nullptr);
        ASSERT_NE(screen(), nullptr);
        flowEvents.clear();
    }
    // The flow's screen has run an update by the time the test sees it: a
    // new one in its place shows the state right after world initialise.
    cGameCompleteScreen* freshScreen() {
        hudLayer()->queueDeleteObject(screen());
        frame();
        auto* made = new cGameCompleteScreen();
        hudLayer()->addObject(made);
        return made;
    }
    cGameCompleteScreen* screen() const {
        return static_cast<cGameCompleteScreen*>(
            hudLayer()->getFirstObjectOfClass(cGameCompleteScreen::getStaticClass()));
    }
    // Updates (one each frame) until the sequence's clock has run that long.
    void runUntil(float seconds) {
        while (screen() && screen()->elapsed + 1e-4f < seconds)
            frame();
    }
    int32_t loadingScreens() const {
        std::vector<zComponent*> found;
        screen()->findComponents(cLoadingScreen::getStaticClass(), found);
        return (int32_t)found.size();
    }

    std::vector<std::string> flowEvents;
};

TEST_F(GameCompleteScreenTest, TheResourcesHoldTheSetTheImagesAndTheSoundsInTheirOrder) {
    startSequence();
    const cGameEndResources& made = *gGameEndResources;
    ASSERT_NE(made.glaSet, nullptr);
    EXPECT_EQ(toNarrow(made.glaSet->getAssetName()), "res/game-end/game-endCOMPUTER.cgla");
    const std::vector<std::pair<const cSpriteList*, std::vector<std::string>>> lists = {
        {&made.confettiSprites, {"Con_1", "Con_2", "Con_3"}},
        {&made.sparkSprites, {"Spark_1", "BigSpark_1", "BigSpark_2", "BigSpark_3"}},
    };
    for (const auto& list : lists) {
        ASSERT_EQ(list.first->size(), list.second.size());
        for (size_t i = 0; i < list.second.size(); ++i) {
            ASSERT_NE((*list.first)[i], nullptr) << list.second[i];
            EXPECT_EQ(toNarrow((*list.first)[i]->getAssetName()), "res/game-end/particles/" + list.second[i] + ".png");
        }
    }
    ASSERT_EQ(made.impactSounds.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_NE(made.impactSounds[i], nullptr);
        EXPECT_EQ(toNarrow(made.impactSounds[i]->getAssetName()),
                  "res/audio/weapons/weapon_bullet_impact_tank_0" + std::to_string(i + 1) + ".ogg");
    }
}

TEST_F(GameCompleteScreenTest, TheLayersZoomInSettleAndPulseAndTheFigureComesWhenTheForeLayerSettles) {
    startSequence();
    cGameCompleteScreen* sequence = freshScreen();
    cBGGlaAnimRenderable* layers = sequence->background;
    ASSERT_NE(layers, nullptr);
    for (float scale : {layers->backScale, layers->midScale, layers->foreScale, layers->skyScale})
        EXPECT_FLOAT_EQ(scale, 3.0f);
    EXPECT_EQ(layers->spotlightAlpha, 0.0f);
    ASSERT_NE(layers->layer3, nullptr);
    EXPECT_FLOAT_EQ(layers->layer3->scaleX, 3.0f) << "the controller takes the value";

    // The tweens count from the tweener's first step, one update after the screen's.
    runUntil(0.6f + kGameCompleteScreenStep);
    EXPECT_NEAR(layers->backScale, 0.9f, 1e-4f);
    runUntil(1.2f + kGameCompleteScreenStep);
    EXPECT_NEAR(layers->backScale, 1.0f, 1e-3f);
    EXPECT_FALSE(sequence->peanut->isVisible());
    runUntil(1.38f);
    EXPECT_FALSE(sequence->peanut->isVisible()) << "before the fore layer settles";
    runUntil(1.45f);
    EXPECT_TRUE(sequence->peanut->isVisible()) << "the fore layer settled at 1.4 s";

    // The pulse: from 1.0 up to 1.03 and back within each second.
    runUntil(2.0f);
    float least = 10.0f, most = 0.0f;
    std::vector<float> seen;
    for (int i = 0; i < 120; ++i) {
        frame();
        least = std::min(least, layers->backScale);
        most = std::max(most, layers->backScale);
        seen.push_back(layers->backScale);
    }
    EXPECT_NEAR(least, 1.0f, 2e-3f);
    EXPECT_NEAR(most, 1.03f, 2e-3f);
    for (size_t i = 0; i + 60 < seen.size(); ++i)
        EXPECT_NEAR(seen[i], seen[i + 60], 2e-3f) << "a period of one second";
}

TEST_F(GameCompleteScreenTest, TheLettersBangInWithSixteenImpactsThenTheConfettiNeverStops) {
    EXPECT_EQ(cGameCompleteScreen::letterParticleDelay(0), -6);
    const int32_t delays[] = {-6, 0, 6, 12, 18, 23, 30, 36, 42, 48, 54, 60, 66, 72, 78, 84};
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(cGameCompleteScreen::letterParticleDelay(i), delays[i]) << i;

    startSequence();
    cGameCompleteScreen* sequence = screen();
    ASSERT_TRUE(framesUntil([&] { return sequence->peanut->finished; }, 600));
    EXPECT_EQ(sequence->impactSoundsPlayed, 0) << "none during the zoom";
    EXPECT_FALSE(sequence->textBangStarted);
    frame();
    EXPECT_TRUE(sequence->textBangStarted);
    EXPECT_EQ(sequence->sparks->getSystem()->getLiveCount(), 16 * 7) << "a flash, a ring and five sparks a letter";
    for (const auto& letter : sequence->background->letters)
        ASSERT_NE(letter.element, nullptr);
    // Letter 6's scale tween ends 1.0 s after the bang began.
    const float bang = sequence->elapsed;
    runUntil(bang + 0.98f);
    EXPECT_FALSE(sequence->confettiOn);
    runUntil(bang + 1.05f);
    EXPECT_TRUE(sequence->confettiOn);
    runUntil(bang + 2.0f);
    EXPECT_EQ(sequence->impactSoundsPlayed, 16);
    EXPECT_FLOAT_EQ(sequence->background->letters[15].scale, 1.0f);
    EXPECT_FLOAT_EQ(sequence->background->letters[15].rotation, 0.0f);
    EXPECT_NEAR(sequence->background->spotlightAlpha, 1.0f, 1e-4f);

    // One piece every tenth update, bounded by the pool of 128.
    const int32_t before = sequence->confetti->getSystem()->getLiveCount();
    frames(100);
    EXPECT_EQ(sequence->confetti->getSystem()->getLiveCount(), before + 10);
    // A piece lives 20 s: as many fall out as come in once 120 are up, and
    // the pool of 128 is never exceeded.
    int32_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        frame();
        most = std::max(most, sequence->confetti->getSystem()->getLiveCount());
    }
    EXPECT_LE(most, cGameCompleteScreen::CONFETTI_CAPACITY);
    EXPECT_GE(sequence->confetti->getSystem()->getLiveCount(), 119) << "it never stops";
    EXPECT_TRUE(sequence->confettiOn);
}

TEST_F(GameCompleteScreenTest, AClickBeforeSixSecondsDoesNothingAndAfterReturnsToTheMainMenu) {
    startSequence();
    runUntil(5.9f);
    mouseDown(zVec2i(100, 100));
    frame();
    mouseUp(zVec2i(100, 100));
    frame();
    EXPECT_TRUE(flowEvents.empty());
    EXPECT_EQ(loadingScreens(), 0);
    runUntil(6.1f);
    mouseDown(zVec2i(100, 100));
    frame();
    mouseUp(zVec2i(100, 100));
    EXPECT_EQ(loadingScreens(), 1);
    frame();
    EXPECT_EQ(flowEvents, std::vector<std::string>{"menu 1"});
    ASSERT_NE(frontEnd(), nullptr);
    EXPECT_EQ(gGameEndResources, nullptr) << "the flow lets the game-end set go";
}

TEST_F(GameCompleteScreenTest, WithoutTheFigureTheLettersNeverBangAndAClickStillLeaves) {
    startGame();
    frame();
    game->getWorld()->addComponent(new FlowEventLog(flowEvents));
    cEventGameComplete complete;
    game->getWorld()->postEvent(&complete);
    frame();
    ASSERT_NE(gGameEndResources, nullptr);
    flowEvents.clear();
    // A second screen on a set whose figure is missing.
    cGlaScene* figure = gGameEndResources->glaSet->findScene(u"PeanutOn");
    ASSERT_NE(figure, nullptr);
    hudLayer()->queueDeleteObject(screen());
    frame();
    ASSERT_EQ(screen(), nullptr);
    figure->setName(u"Elsewhere");
    testsupport::LogCapture log;
    auto* sequence = new cGameCompleteScreen();
    hudLayer()->addObject(sequence);
    figure->setName(u"PeanutOn");
    EXPECT_EQ(log.countStartingWith("Game complete: no scene [PeanutOn]"), 1);
    runUntil(6.2f);
    EXPECT_FALSE(sequence->textBangStarted);
    EXPECT_EQ(sequence->impactSoundsPlayed, 0);
    EXPECT_NEAR(sequence->background->backScale, 1.0f, 0.031f) << "the timeline runs";
    mouseDown(zVec2i(100, 100));
    frame();
    mouseUp(zVec2i(100, 100));
    frame();
    EXPECT_EQ(flowEvents, std::vector<std::string>{"menu 1"});
}

} // namespace
