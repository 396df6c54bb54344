// The HUD's status cluster on the demo pack's scene: the health bar, the
// arrow toward the current objective, the gold, lives and intel counters
// with their highlights, the pause button, and formatGold.

#include "game/UI/support/HudTestSupport.h"
#include "game/UI/support/FrontEndTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cCompassSet.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"

#include <cmath>
#include <cstdint>

namespace {

using frontendtest::RecordingAchievements;

// The cluster's owner: notes the pauses the cluster sends it.
class PauseCounter : public zWorld2Obj {
public:
    // Registers onPause for cEventPauseGame so the tests can count the pauses the cluster sends to
    // its owner.
    PauseCounter() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<PauseCounter, cEventPauseGame>(this, &PauseCounter::onPause)));
    }
    int pauses = 0;

private:
    void onPause(cEventPauseGame*) { ++pauses; }
};

// The cluster is a component of an owner object in the HUD layer; update() and the events the
// tests send all go through that owner.
class CompassSetTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        owner = new PauseCounter();
        app->hud->addObject(owner);
        cluster = new cCompassSet();
        owner->addComponent(cluster);
    }
    void TearDown() override {
        // These globals can point at objects a test made, including an objective on the test's
        // stack, so they are cleared before the base teardown; deleting m_achievements does
        // nothing when no test made one.
        gPlayerTank = nullptr;
        gCurrentObjective = nullptr;
        delete m_achievements;
        HudFixture::TearDown();
    }
    // Also makes the tank the global player tank that the cluster reads.
    cVorlashObject* addTank(float hitPoints, float maxHitPoints, const zVec2f& at = zVec2f()) {
        auto* tank = new cVorlashObject();
        tank->maxHitPoints = maxHitPoints;
        tank->hitPoints = hitPoints;
        tank->setPosition(at);
        app->main->addObject(tank);
        gPlayerTank = tank;
        return tank;
    }
    cVorlashObject* addTarget(const zVec2f& at) {
        auto* target = new cVorlashObject();
        target->setPosition(at);
        app->main->addObject(target);
        return target;
    }
    void update(float seconds = menutest::kStep) {
        zEventUpdate event;
        event.timeStep = seconds;
        owner->sendEvent(&event);
    }
    RecordingAchievements* recordAchievements() {
        m_achievements = new RecordingAchievements();
        return m_achievements;
    }
    // Returns "(none)" for a missing box so a failed lookup shows up in the comparison instead of
    // dereferencing null.
    std::string text(const cGlaControllerTextBox* box) const { return box ? toNarrow(box->getText()) : "(none)"; }

    PauseCounter* owner = nullptr;
    cCompassSet* cluster = nullptr;

private:
    RecordingAchievements* m_achievements = nullptr;
};

// Every named element is found in the pack's scene, the active rectangle has width, the highlights
// start hidden, and the counters start at three lives, no gold and empty intel.
TEST_F(CompassSetTest, ItFindsItsElementsAndStartsWithTheHighlightsHidden) {
    for (const void* element :
         {(const void*)cluster->arrow, (const void*)cluster->arrowShadow, (const void*)cluster->healthBar,
          (const void*)cluster->livesHeart, (const void*)cluster->livesText, (const void*)cluster->moneyDollar,
          (const void*)cluster->moneyText, (const void*)cluster->intelIcon, (const void*)cluster->intelIconFlash,
          (const void*)cluster->intelCountIcon, (const void*)cluster->intelCountIconDone,
          (const void*)cluster->intelText})
        EXPECT_NE(element, nullptr);
    EXPECT_LT(cluster->activeRect.minX, cluster->activeRect.maxX);
    for (const cGlaControllerSprite* hidden : {cluster->intelIcon, cluster->intelIconFlash, cluster->intelCountIcon,
                                                cluster->livesHeart, cluster->moneyDollar})
        EXPECT_FALSE(hidden->visible);
    EXPECT_EQ(text(cluster->livesText), "3");
    EXPECT_EQ(text(cluster->moneyText), "0");
    EXPECT_EQ(text(cluster->intelText), "");
    EXPECT_EQ(cluster->moneyText->getFont(), gCommonResources->fontCondensed);
    EXPECT_EQ(cluster->pointer, cCompassSet::NO_POINTER);
}

TEST_F(CompassSetTest, AMissingElementIsSkippedAndLoggedOncePerName) {
    menutest::SceneKit kit;
    // A scene with only the cluster's state and none of its elements.
    kit.scenes.addSceneState(cCompassSet::SCENE, 1);
    cGlaSet* packSet = gHudResources->hudSet;
    // The cluster reads hudSet while it is constructed, so the bare scene is swapped in only
    // around the constructor and the pack's set is restored right after.
    gHudResources->hudSet = &kit.scenes.set;
    testsupport::LogCapture log;
    auto* bare = new cCompassSet();
    gHudResources->hudSet = packSet;
    owner->addComponent(bare);
    EXPECT_EQ(log.countStartingWith("Status cluster: the scene has no [health-bar]"), 1);
    EXPECT_EQ(log.countStartingWith("Status cluster: the scene has no [active-rect]"), 1);
    addTank(10, 40);
    // Removing the original cluster leaves the bare one as the only handler, so the gold of 5
    // below comes from it alone; if both counted, it would be 10.
    cluster->removeFromOwner();
    update();
    for (zEvent* event : std::initializer_list<zEvent*>{new cEventIncrementIntelCount(), new cEventPickedUpCoins(5),
                                                        new cEventIncrementLifeCount(), new cEventRefreshStuff(3)}) {
        owner->sendEvent(event);
        delete event;
    }
    // A later lookup of the same missing name logs nothing more: the count stays at one after
    // updates, events and this call.
    bare->elementPosition(u"health-bar");
    EXPECT_EQ(log.countStartingWith("Status cluster: the scene has no [health-bar]"), 1);
    EXPECT_EQ(gPlayerStats->gold, 5) << "the counts still go on";
}

TEST_F(CompassSetTest, TheHealthBarShowsTheShareLeftInItsColourAndPulses) {
    const zRGBA green(0, 255, 0, 255), orange(255, 127, 0, 255), red(255, 0, 0, 255);
    // healthColour takes the share of health lost: 0 is green, 0.5 orange and 1 red, with straight
    // interpolation between.
    EXPECT_EQ(cCompassSet::healthColour(0.0f), green);
    EXPECT_EQ(cCompassSet::healthColour(0.5f), orange);
    EXPECT_EQ(cCompassSet::healthColour(0.75f), zRGBA::lerp(orange, red, 0.5f));
    EXPECT_EQ(cCompassSet::healthColour(1.0f), red);

    // 10 of 40 hit points: the bar shows 0.25 left, and the colour is healthColour(0.75), halfway
    // from orange to red.
    cVorlashObject* tank = addTank(10, 40);
    update();
    EXPECT_FLOAT_EQ(cluster->healthBar->regionRight, 0.25f);
    const zRGBA quarter = cluster->healthBar->colour;
    EXPECT_EQ(zRGBA(quarter.r, quarter.g, quarter.b, 255), zRGBA::lerp(orange, red, 0.5f));
    // 0.75^2 x 4 = 2.25 pulses a second.
    EXPECT_NEAR(cluster->healthPulse, 2.25f * menutest::kStep, 1e-5f);
    // The pulse drives alpha: 255 minus 64 times the sine of pi times the pulse phase.
    EXPECT_EQ(quarter.a, 255 - (int)(64 * std::sin(3.14159265f * cluster->healthPulse)));

    // At full health the bar turns green while the pulse phase and alpha stay as they were.
    tank->hitPoints = 40;
    const float frozen = cluster->healthPulse;
    const uint8_t alpha = cluster->healthBar->colour.a;
    update();
    EXPECT_FLOAT_EQ(cluster->healthBar->regionRight, 1.0f);
    EXPECT_EQ(cluster->healthBar->colour, zRGBA(0, 255, 0, alpha)) << "green, the pulse frozen";
    EXPECT_EQ(cluster->healthPulse, frozen);

    // No tank counts as no health: an empty red bar whose pulse advances again.
    gPlayerTank = nullptr;
    update();
    EXPECT_EQ(cluster->healthBar->regionRight, 0.0f);
    EXPECT_EQ(zRGBA(cluster->healthBar->colour.r, cluster->healthBar->colour.g, cluster->healthBar->colour.b, 255), red);
    EXPECT_GT(cluster->healthPulse, frozen) << "without a tank it pulses as at no health";
}

TEST_F(CompassSetTest, TheArrowTurnsATenthTowardTheTargetLevelWithTheTankTheShortWay) {
    // Tank at (0, 10). The expected aim points at (-20, 12), whose height is 2 from the tank's,
    // rather than at (0, 30), 20 away, while the destroyed target at (5, 10) is passed over.
    addTank(40, 40, zVec2f(0, 10));
    cObjective objective;
    objective.addTarget(addTarget(zVec2f(0, 30)), false);
    cVorlashObject* level = addTarget(zVec2f(-20, 12));
    objective.addTarget(level, false);
    cVorlashObject* dead = addTarget(zVec2f(5, 10));
    dead->destroyed = true;
    objective.addTarget(dead, false);
    gCurrentObjective = &objective;

    const float aim = zVec2f(-20, 2).angle();
    cluster->compassAngle = 0.0f;
    // From 0 the arrow moves a tenth of the wrapped difference per update; arrow and shadow show,
    // and the arrow's rotation equals compassAngle.
    update();
    EXPECT_NEAR(cluster->compassAngle, wrapAngle(aim) * 0.1f, 1e-5f);
    EXPECT_TRUE(cluster->arrow->visible);
    EXPECT_TRUE(cluster->arrowShadow->visible);
    EXPECT_FLOAT_EQ(cluster->arrow->rotation, cluster->compassAngle);

    // From just short of pi toward just past it: across pi, not back round.
    cluster->compassAngle = 3.0f;
    level->setPosition(zVec2f(-0.1f, 12));
    update();
    // Expected from 3.0: a tenth of the wrapped difference, a small positive step past pi instead
    // of nearly a full turn backward.
    const float shortWay = wrapAngle(zVec2f(-0.1f, 2).angle() - 3.0f);
    EXPECT_GT(zVec2f(-0.1f, 2).angle(), 3.14159265f) << "the target lies just past pi";
    EXPECT_LT(std::fabs(shortWay), 3.14159265f);
    EXPECT_NEAR(cluster->compassAngle, 3.0f + shortWay * 0.1f, 1e-5f);

    // No current objective hides both arrow and shadow.
    gCurrentObjective = nullptr;
    update();
    EXPECT_FALSE(cluster->arrow->visible);
    EXPECT_FALSE(cluster->arrowShadow->visible);
}

// 998 + 5 gives 1003, shown as 1,003, with the coin highlight lit at full alpha and its flash at
// 1.
TEST_F(CompassSetTest, CoinsLivesAndRefreshesCountAndLightTheirIcons) {
    cLevelRecord& run = *gPlayerStats->getCurrentLevel();
    gPlayerStats->gold = 998;
    cEventPickedUpCoins coins(5);
    owner->sendEvent(&coins);
    EXPECT_EQ(gPlayerStats->gold, 1003);
    EXPECT_EQ(run.runGold, 5);
    EXPECT_EQ(text(cluster->moneyText), "1,003");
    EXPECT_TRUE(cluster->moneyDollar->visible);
    EXPECT_EQ(cluster->moneyDollar->colour.a, 255);
    EXPECT_EQ(cluster->moneyFlash, 1.0f);
    // A negative amount leaves the total gold alone, yet the run's gold drops by 5 to 0.
    cEventPickedUpCoins loss(-5);
    owner->sendEvent(&loss);
    EXPECT_EQ(gPlayerStats->gold, 1003) << "a negative amount leaves the gold";
    EXPECT_EQ(run.runGold, 0);

    cEventIncrementLifeCount life;
    owner->sendEvent(&life);
    EXPECT_EQ(gPlayerStats->lives, 4);
    EXPECT_EQ(run.runLivesCollected, 1);
    EXPECT_EQ(text(cluster->livesText), "4");
    EXPECT_TRUE(cluster->livesHeart->visible);

    // The heart fades in half a second, the coin in a second.
    for (int i = 0; i < 31; ++i)
        update();
    // 31 updates pass the heart's half second but not the coin's second; 30 more pass the coin's
    // as well.
    EXPECT_FALSE(cluster->livesHeart->visible);
    EXPECT_TRUE(cluster->moneyDollar->visible);
    EXPECT_LT(cluster->moneyDollar->colour.a, 255);
    for (int i = 0; i < 30; ++i)
        update();
    EXPECT_FALSE(cluster->moneyDollar->visible);

    gPlayerStats->gold = 1234567;
    gPlayerStats->lives = 9;
    // The gold flag rewrites only the gold text and lights nothing; adding the lives flag rewrites
    // the lives text and lights the heart.
    cEventRefreshStuff gold(cEventRefreshStuff::FLAG_GOLD);
    owner->sendEvent(&gold);
    EXPECT_EQ(text(cluster->moneyText), "1,234,567");
    EXPECT_EQ(text(cluster->livesText), "4") << "only the gold text";
    EXPECT_FALSE(cluster->livesHeart->visible);
    cEventRefreshStuff both(cEventRefreshStuff::FLAG_GOLD | cEventRefreshStuff::FLAG_LIVES);
    owner->sendEvent(&both);
    EXPECT_EQ(text(cluster->livesText), "9");
    EXPECT_TRUE(cluster->livesHeart->visible);
}

// Each intel pickup raises the count and lights its icons; from the fifth on, the done icon
// replaces the count icon and every pickup records one achievement note, so six pickups leave two.
TEST_F(CompassSetTest, TheFifthIntelShowsTheDoneIconAndEarnsTheAchievement) {
    RecordingAchievements* achievements = recordAchievements();
    achievements->notes.clear();
    for (int count = 1; count <= 6; ++count) {
        cEventIncrementIntelCount intel;
        owner->sendEvent(&intel);
        SCOPED_TRACE(count);
        EXPECT_EQ(text(cluster->intelText), std::to_string(count));
        EXPECT_TRUE(cluster->intelIcon->visible);
        EXPECT_TRUE(cluster->intelIconFlash->visible);
        EXPECT_EQ(cluster->intelCountIcon->visible, count < 5);
        EXPECT_EQ(cluster->intelCountIconDone->visible, count >= 5);
        EXPECT_EQ(achievements->notes.size(), (size_t)(count >= 5 ? count - 4 : 0));
    }
    EXPECT_EQ(achievements->notes.front(), "set collect_all_intel_in_any_level 100");
    // runIntel counts every pickup, six, with no cap at five.
    EXPECT_EQ(gPlayerStats->getCurrentLevel()->runIntel, 6);
}

TEST_F(CompassSetTest, PressAndReleaseInsideThePlatePauses) {
    cluster->setOffset(10, 10);
    const zAABB2f& rect = cluster->activeRect;
    // The plate's centre on screen: the offset plus the middle of the active rectangle; outsideX
    // lies 50 pixels right of its right edge.
    const int32_t insideX = (int32_t)(10 + (rect.minX + rect.maxX) * 0.5f);
    const int32_t insideY = (int32_t)(10 + (rect.minY + rect.maxY) * 0.5f);
    const int32_t outsideX = (int32_t)(10 + rect.maxX + 50);

    // Pressed inside, slid out and released: no pause, the highlight off
    // outside. The mouse also drives touch slot 0, which is asked first.
    moveMouse(insideX, insideY);
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, os::makePointLParam(insideX, insideY));
    frame();
    // The press inside is claimed through touch slot 0, and the cluster reports that it has taken
    // the pointer.
    EXPECT_TRUE(cluster->handlePointer());
    EXPECT_TRUE(cluster->pressed);
    EXPECT_EQ(cluster->pointer, 0);
    send(os::WM_MOUSEMOVE, os::MK_LBUTTON, os::makePointLParam(outsideX, insideY));
    frame();
    EXPECT_TRUE(cluster->handlePointer());
    // Sliding outside keeps the pointer but drops the pressed highlight; releasing there sends no
    // pause and frees the slot.
    EXPECT_FALSE(cluster->pressed);
    send(os::WM_LBUTTONUP, 0, os::makePointLParam(outsideX, insideY));
    frame();
    EXPECT_TRUE(cluster->handlePointer());
    EXPECT_EQ(owner->pauses, 0);
    EXPECT_EQ(cluster->pointer, cCompassSet::NO_POINTER);

    // Pressed and released inside: one pause.
    moveMouse(insideX, insideY);
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, os::makePointLParam(insideX, insideY));
    frame();
    cluster->handlePointer();
    send(os::WM_LBUTTONUP, 0, os::makePointLParam(insideX, insideY));
    frame();
    EXPECT_TRUE(cluster->handlePointer());
    // Releasing inside, with the slot still held, sends exactly one cEventPauseGame to the owner.
    EXPECT_EQ(owner->pauses, 1);
    EXPECT_FALSE(cluster->pressed);

    // A press outside takes nothing.
    send(os::WM_LBUTTONDOWN, os::MK_LBUTTON, os::makePointLParam(outsideX, insideY));
    frame();
    // A press outside the plate is not claimed; the release afterwards is still sent so no button
    // stays down.
    EXPECT_FALSE(cluster->handlePointer());
    send(os::WM_LBUTTONUP, 0, os::makePointLParam(outsideX, insideY));
    frame();
}

// Coins, the run's gold and a life at their ceilings stay there.
TEST_F(CompassSetTest, CoinsAndLivesAtTheirCeilingsStayThere) {
    cLevelRecord& run = *gPlayerStats->getCurrentLevel();
    gPlayerStats->gold = cPlayerStats::MAX_GOLD - 1;
    gPlayerStats->lives = cPlayerStats::MAX_LIVES;
    // INT32_MAX - 1 plus INT32_MAX would overflow a 32-bit int, so the run's gold must clamp at
    // INT32_MAX, while the total clamps at MAX_GOLD.
    run.runGold = INT32_MAX - 1;
    cEventPickedUpCoins coins(INT32_MAX);
    owner->sendEvent(&coins);
    EXPECT_EQ(gPlayerStats->gold, cPlayerStats::MAX_GOLD);
    EXPECT_EQ(run.runGold, INT32_MAX);
    cEventIncrementLifeCount life;
    // A life at MAX_LIVES leaves the count there, and the lives text reads 9999.
    owner->sendEvent(&life);
    EXPECT_EQ(gPlayerStats->lives, cPlayerStats::MAX_LIVES);
    EXPECT_EQ(text(cluster->livesText), "9999");
}

// formatGold groups digits in threes from the right with commas, up to the largest int32.
TEST_F(CompassSetTest, GoldIsWrittenWithACommaBeforeEachGroupOfThree) {
    const struct {
        int32_t gold;
        const char* text;
    } cases[] = {{0, "0"}, {12, "12"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
                 {1000000, "1,000,000"}, {2147483647, "2,147,483,647"}};
    for (const auto& c : cases) {
        gPlayerStats->gold = c.gold;
        EXPECT_EQ(toNarrow(formatGold(*gPlayerStats)), c.text);
    }
}

} // namespace

namespace {

// The plate is drawn where the cluster sits; pressed, a second additive pass
// brightens it.
TEST_F(CompassSetTest, ItDrawsAtItsOffsetAndBrightensWhilePressed) {
    cluster->setOffset(10, 10);
    // Offset plus (20, 90), a point inside the plate.
    const int32_t x = 10 + 20;
    const int32_t y = 10 + 90;
    const zRGBA plain = draw().at(x, y);
    EXPECT_NE(plain.toPacked(), drawtest::kBackground.toPacked()) << "the plate is drawn";
    cluster->pressed = true;
    const zRGBA lit = draw().at(x, y);
    // Pressing must raise the summed channels; unpressing must restore the plain pixel exactly.
    EXPECT_GT(lit.r + lit.g + lit.b, plain.r + plain.g + plain.b);
    cluster->pressed = false;
    const zRGBA again = draw().at(x, y);
    EXPECT_EQ(again.toPacked(), plain.toPacked());
}

// The bar shows through its frame: at full health its middle is green.
TEST_F(CompassSetTest, TheFullHealthBarIsSeenThroughItsFrame) {
    addTank(40, 40);
    update();
    cluster->setOffset(10, 10);
    // The sample point is the bar element's position plus the cluster's offset; green above 200
    // and red below 60 mean the green fill shows through the frame.
    const zVec2f bar = cluster->elementPosition(u"health-bar");
    const zRGBA seen = draw().at(10 + (int32_t)bar.x, 10 + (int32_t)bar.y);
    EXPECT_GT(seen.g, 200) << (int)seen.r << "," << (int)seen.g << "," << (int)seen.b;
    EXPECT_LT(seen.r, 60);
}

} // namespace
