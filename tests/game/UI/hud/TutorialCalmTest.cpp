// Tutorial pages that come up during play (after money or intel is picked
// up) wait until the tank is out of any fight: no hit for a few seconds and
// no live enemy unit in play near. Pages of the level start are shown behind the
// briefing as before, and only one card is up at a time.

#include "game/UI/support/HudPlayTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/UI/hud/cHudFightWatch.h"
#include "Game/UI/hud/cTutorialPopup.h"

#include <array>
#include <memory>

namespace {

constexpr int32_t kPageAfterMoney = 3;
constexpr int32_t kPageAfterIntel = 4;
// The pages of the level start (0 to 2) were read in an earlier level.
const std::array<bool, 5> kLevelStartPagesRead = {true, true, true, false, false};

class TutorialCalmTest : public hudtest::HudPlayFixture {
protected:
    // An enemy unit of the level at the place.
    cVorlashObject* addEnemy(const zVec2f& at) {
        auto* enemy = new cVorlashObject();
        enemy->isUnit = true;
        enemy->setTeam(cVorlashObject::TEAM_ENEMY);
        enemy->setPosition(at);
        app->main->addObject(enemy);
        return enemy;
    }
    void announce(cHud& hud, int32_t page) {
        hud.sendEvent(std::make_unique<cEventShowTutorialPopup>(page).get());
    }
    // Frames until the card shows, at most the given number; -1 if it never does.
    int32_t framesUntilCard(cHud& hud, int32_t most) {
        for (int32_t i = 0; i < most; ++i) {
            if (hud.tutorialPopup->isVisible())
                return i;
            frame();
        }
        return hud.tutorialPopup->isVisible() ? most : -1;
    }
    // Closes the card as its "Next" does and lets it slide out.
    void closeCard(cHud& hud) {
        hud.tutorialPopup->states.setState(&cTutorialPopup::stateSlideOut);
        for (int32_t i = 0; i < 120 && hud.tutorialPopup->isVisible(); ++i)
            frame();
        ASSERT_FALSE(hud.tutorialPopup->isVisible());
    }
};

TEST_F(TutorialCalmTest, APageFromPlayWaitsWhileAnEnemyIsNearAndShowsOnceItIsGone) {
    gPlayerStats->tutorialShown = kLevelStartPagesRead;
    cHud* hud = hudInPlay(zVec2f(10.0f, 10.0f));
    ASSERT_NE(hud->playerTank.get(), nullptr);
    cVorlashObject* enemy = addEnemy(zVec2f(14.0f, 10.0f));
    announce(*hud, kPageAfterMoney);
    ASSERT_EQ(hud->announcements().tutorialQueue().size(), 1u);
    EXPECT_TRUE(hud->announcements().tutorialQueue()[0]->waitsForCalm);
    frame(30);
    EXPECT_FALSE(hud->tutorialPopup->isVisible()) << "an enemy four units away";
    EXPECT_TRUE(app->main->isUpdateEnabled()) << "the fight goes on";

    enemy->destroyed = true;
    EXPECT_EQ(framesUntilCard(*hud, 5), 1) << "shown in the next update";
    EXPECT_EQ(toNarrow(hud->tutorialPopup->title), toNarrow(gWeaponStats.tutorial_title[kPageAfterMoney]));
}

TEST_F(TutorialCalmTest, FarEnemiesSwitchedOffEnemiesAndTheTanksOwnTeamLeaveItCalm) {
    gPlayerStats->tutorialShown = kLevelStartPagesRead;
    cHud* hud = hudInPlay(zVec2f(10.0f, 10.0f));
    addEnemy(zVec2f(10.0f, 10.0f + cHudFightWatch::ENEMY_NEAR + 1.0f));
    cVorlashObject* friendly = addEnemy(zVec2f(11.0f, 10.0f));
    friendly->setTeam(cVorlashObject::TEAM_PLAYER);
    // A level's unit kept off until a script calls it in.
    addEnemy(zVec2f(9.0f, 10.0f))->setEnabled(false);
    announce(*hud, kPageAfterIntel);
    EXPECT_EQ(framesUntilCard(*hud, 5), 1);
}

TEST_F(TutorialCalmTest, PagesFromPlayShowOneAtATime) {
    gPlayerStats->tutorialShown = kLevelStartPagesRead;
    cHud* hud = hudInPlay();
    announce(*hud, kPageAfterMoney);
    announce(*hud, kPageAfterIntel);
    ASSERT_GE(framesUntilCard(*hud, 5), 0);
    EXPECT_EQ(toNarrow(hud->tutorialPopup->title), toNarrow(gWeaponStats.tutorial_title[kPageAfterMoney]));
    frame(20);
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 1u) << "the second waits for the first";
    closeCard(*hud);
    ASSERT_GE(framesUntilCard(*hud, 5), 0);
    EXPECT_EQ(toNarrow(hud->tutorialPopup->title), toNarrow(gWeaponStats.tutorial_title[kPageAfterIntel]));
    EXPECT_TRUE(hud->announcements().tutorialQueue().empty());
}

TEST_F(TutorialCalmTest, PagesOfTheLevelStartShowBehindTheBriefingEvenWithAnEnemyNear) {
    gPlayerStats->tutorialShown.fill(false);
    player = app->addPlayerTank(zVec2f(10.0f, 10.0f), 0.0f, true);
    addEnemy(zVec2f(12.0f, 10.0f));
    cHud* hud = addHud();
    frame();
    ASSERT_EQ(hud->announcements().tutorialQueue().size(), 3u) << "pages 0 to 2 at the level start";
    EXPECT_FALSE(hud->announcements().tutorialQueue()[0]->waitsForCalm);
    if (auto* screen = static_cast<cLoadingScreen*>(hud->loadingScreen.get()))
        screen->onButton(u"Play");
    EXPECT_GE(framesUntilCard(*hud, 10), 0) << "shown at the level start, as the game waits";
}

// The watch itself: a hit keeps the tank in a fight for CALM_SECONDS; a new
// tank (a respawn) whole again is no hit; no tank is never calm.
TEST(HudFightWatch, AHitKeepsTheTankInAFightForTheCalmSeconds) {
    cVorlashObject tank;
    tank.hitPoints = 100.0f;
    cHudFightWatch watch;
    watch.update(&tank, 0.1f);
    EXPECT_TRUE(watch.isCalm(&tank, nullptr));
    tank.hitPoints = 90.0f;
    watch.update(&tank, 0.1f);
    EXPECT_FALSE(watch.isCalm(&tank, nullptr));
    watch.update(&tank, cHudFightWatch::CALM_SECONDS * 0.5f);
    EXPECT_FALSE(watch.isCalm(&tank, nullptr));
    tank.hitPoints = 100.0f; // health picked up
    watch.update(&tank, cHudFightWatch::CALM_SECONDS * 0.6f);
    EXPECT_TRUE(watch.isCalm(&tank, nullptr));

    cVorlashObject respawned;
    respawned.hitPoints = 200.0f;
    watch.update(nullptr, 0.1f);
    EXPECT_FALSE(watch.isCalm(nullptr, nullptr));
    watch.update(&respawned, 0.1f);
    EXPECT_TRUE(watch.isCalm(&respawned, nullptr));
}

} // namespace
