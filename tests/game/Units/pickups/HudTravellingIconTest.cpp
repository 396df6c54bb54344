// Travelling pickup icons and the boost pickup animation: the flight's path,
// scale and pause, the effect of each kind on arrival, and the one-shot
// boost scene that deletes itself.

#include "game/Units/support/PlayerTankFixture.h"
#include "gla/support/GlaSceneBuilder.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Units/player/cBoostPickedUpNotification.h"
#include "Game/Units/pickups/cHudTravellingIcon.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using unittest::kStep;
using Heard = std::vector<std::string>;

// The HUD events the HUD layer hears, in order.
class HudEventRecorder : public zWorld2Obj {
public:
    // Each handler turns its event into one short line in heard, so a test can compare the whole
    // sequence of events, in order, with one equality check.
    HudEventRecorder() {
        listen<cEventPickedUpCoins>(&HudEventRecorder::onCoins);
        listen<cEventShowTutorialPopup>(&HudEventRecorder::onTutorial);
        listen<cEventFlashHealthBar>(&HudEventRecorder::onFlashHealth);
        listen<cEventIncrementBombCount>(&HudEventRecorder::onBomb);
        listen<cEventIncrementIntelCount>(&HudEventRecorder::onIntel);
        listen<cEventPickedUpAirstrike>(&HudEventRecorder::onAirstrike);
        listen<cEventRefreshStuff>(&HudEventRecorder::onRefresh);
    }
    Heard heard;

private:
    // The Event type is deduced from the handler's parameter; the handler is wrapped in a typed
    // event handler bound to this recorder, then added and registered.
    template <typename Event>
    void listen(void (HudEventRecorder::*handler)(Event*)) {
        registerEventHandler(addEventHandler(new zEventHandlerT<HudEventRecorder, Event>(this, handler)));
    }
    void onCoins(cEventPickedUpCoins* e) { heard.push_back("coins " + std::to_string(e->amount)); }
    void onTutorial(cEventShowTutorialPopup* e) { heard.push_back("tutorial " + std::to_string(e->index)); }
    void onFlashHealth(cEventFlashHealthBar*) { heard.push_back("flash health"); }
    void onBomb(cEventIncrementBombCount* e) { heard.push_back("bomb " + std::to_string(e->powerType)); }
    void onIntel(cEventIncrementIntelCount*) { heard.push_back("intel"); }
    void onAirstrike(cEventPickedUpAirstrike* e) { heard.push_back("airstrike " + std::to_string(e->pickupType)); }
    void onRefresh(cEventRefreshStuff* e) { heard.push_back("refresh " + std::to_string(e->flags)); }
};

class HudTravellingIconTest : public unittest::PlayerTankFixture {
protected:
    // The finder adds the kind to kTargetY, so each kind lands at its own point; the first test
    // expects money to land exactly on (kTargetX, kTargetY).
    static constexpr float kTargetX = 600.0f;
    static constexpr float kTargetY = 40.0f;

    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The finder writes a target only for kinds up to ICON_EXTRA_LIFE and leaves the target
        // untouched for higher kinds.
        cHudTravellingIcon::setTargetFinder([](int32_t kind, zVec2f& target) {
            if (kind <= ICON_EXTRA_LIFE)
                target = zVec2f(kTargetX, kTargetY + (float)kind);
        });
        // The recorder lives in the HUD layer, the same layer the icons are added to, so it hears
        // the events they send on arrival.
        recorder = new HudEventRecorder();
        hud->addObject(recorder);
        // Every icon in these tests copies its look from this animated pickup scene, so the
        // fixture stops here if the level lacks it.
        ASSERT_NE(level->pickupScenes[2], nullptr);
        source = std::make_unique<zGlaAnimRenderable>(level->pickupScenes[2]);
    }
    void TearDown() override {
        // The target finder is static and outlives this fixture, so it is cleared before the next
        // test installs or expects its own.
        cHudTravellingIcon::setTargetFinder(nullptr);
        source.reset();
        PlayerTankFixture::TearDown();
    }

    // Only the most recent icon is watched; launching a second icon before the first is deleted
    // leaves the first one untracked.
    cHudTravellingIcon* launch(int32_t kind, int32_t amount = 0, int32_t pickupType = 0,
                               const zVec2f& from = zVec2f(100, 300)) {
        auto* icon = new cHudTravellingIcon(source.get(), amount, kind, pickupType);
        icon->setPosition(from);
        hud->addObject(icon);
        watched = icon;
        return icon;
    }
    // Steps until the icon is gone; answers the steps taken.
    int flyToTheEnd() {
        int steps = 0;
        while (watched.get() && steps < 600) {
            step();
            ++steps;
        }
        return steps;
    }

    HudEventRecorder* recorder = nullptr;
    std::unique_ptr<zGlaAnimRenderable> source;
    zWeakRef watched;
};

TEST_F(HudTravellingIconTest, TheIconBendsAndSwellsHalfwayAndLandsOnItsTarget) {
    // The loop runs at both resolutions. hiRes doubles the middle and end scale keys but leaves
    // the first at 32, so in hiRes the icon starts at 32, swells to 96 and lands at 64.
    for (bool hiRes : {false, true}) {
        SCOPED_TRACE(hiRes);
        gDisplaySettings->hiRes = hiRes;
        cHudTravellingIcon* icon = launch(ICON_MONEY, 5);
        const float high = hiRes ? 2.0f : 1.0f;
        EXPECT_EQ(icon->scaleKeys[0], 32.0f);
        EXPECT_EQ(icon->scaleKeys[1], 48.0f * high);
        EXPECT_EQ(icon->scaleKeys[2], 32.0f * high);
        // The speed is drawn between 0.8 and 1.2, and the bend point lies within 60 of the start
        // on each axis.
        EXPECT_GE(icon->speed, 0.8f);
        EXPECT_LE(icon->speed, 1.2f);
        EXPECT_EQ(icon->pathPoints[0], zVec2f(100, 300));
        EXPECT_LE(std::fabs(icon->pathPoints[1].x - 100), 60.0f);
        EXPECT_LE(std::fabs(icon->pathPoints[1].y - 300), 60.0f);
        EXPECT_EQ(icon->pathPoints[2], zVec2f(kTargetX, kTargetY));
        // The layer's catch-up update on adding may have moved it already.
        icon->progress = 0.0f;
        // With progress at 0 and speed 1, one step of 0.5 s brings progress to 0.5. The curve maps
        // that to the middle path point and the scale curve maps it to the middle key, 48 × high.
        icon->speed = 1.0f;
        step(1, 0.5f);
        EXPECT_NEAR(icon->getPosition().x, icon->pathPoints[1].x, 1e-3f);
        EXPECT_NEAR(icon->getPosition().y, icon->pathPoints[1].y, 1e-3f);
        EXPECT_FLOAT_EQ(icon->anim->getScale().x, 48.0f * high);
        // The icon is flown to its end so it is deleted before the next loop pass launches another
        // one.
        flyToTheEnd();
    }
    // The display setting is global and would leak into later tests.
    gDisplaySettings->hiRes = false;
}

TEST_F(HudTravellingIconTest, TheEffectComesOnceOnTheUpdateThatReachesTheEndAndNotWhilePaused) {
    cHudTravellingIcon* icon = launch(ICON_INTEL);
    // At speed 1, each 1/60 s step adds about 1/60 to progress, so the 61st step is the first to
    // cross 1.
    icon->speed = 1.0f;
    // The pause flag on the current level must stop progress entirely, not just slow it.
    stats->getCurrentLevel()->paused = true;
    step(100);
    EXPECT_EQ(icon->progress, 0.0f) << "frozen while the HUD is paused";
    EXPECT_EQ(watched.get(), icon);
    stats->getCurrentLevel()->paused = false;
    step(60);
    EXPECT_LT(icon->progress, 1.0f) << "60 steps of 1/60 s sum to just under 1";
    EXPECT_TRUE(recorder->heard.empty());
    step();
    // Intel also shows tutorial popup 4, and both events come on the single update that crosses
    // the end.
    EXPECT_EQ(recorder->heard, (Heard{"intel", "tutorial 4"}));
    EXPECT_EQ(watched.get(), nullptr) << "deleted on arrival";
}

TEST_F(HudTravellingIconTest, EachKindSendsItsEventsOnArrival) {
    // Kind 15 is past every known kind. It sends nothing but must still arrive and delete itself,
    // which the step count under 600 checks.
    const struct {
        int32_t kind;
        int32_t amount;
        int32_t pickupType;
        Heard heard;
    } cases[] = {
        {ICON_MONEY, 250, 0, {"coins 250", "tutorial 3"}},
        {ICON_HEALTH, 10, 0, {"flash health"}},
        {ICON_BOMB, 1, 0, {"bomb 0"}},
        {ICON_BIG_BOMB, 1, 0, {"bomb 1"}},
        {ICON_INTEL, 1, 0, {"intel", "tutorial 4"}},
        {ICON_AIR_STRIKE, 1, 19, {"airstrike 19"}},
        {ICON_AIR_STRIKE + 1, 1, 20, {"airstrike 20"}},
        {ICON_EXTRA_LIFE, 0, 9, {"refresh 3"}},
        {15, 0, 0, {}},
    };
    // A player tank is present, so the health case has a target for its flash.
    addTank();
    for (const auto& c : cases) {
        recorder->heard.clear();
        launch(c.kind, c.amount, c.pickupType);
        const int steps = flyToTheEnd();
        EXPECT_LT(steps, 600) << "kind " << c.kind << " arrives and is deleted";
        EXPECT_EQ(recorder->heard, c.heard) << "kind " << c.kind;
    }
}

TEST_F(HudTravellingIconTest, HealthAndBoostsReachThePlayerTank) {
    cPlayerTank* tank = addTank();
    tank->maxHitPoints = 100.0f;
    tank->hitPoints = 80.0f;
    // Health is capped at the maximum, so 80 plus 50 gives 100, not 130.
    launch(ICON_HEALTH, 50);
    flyToTheEnd();
    EXPECT_EQ(tank->hitPoints, 100.0f);

    const struct {
        int32_t kind;
        int32_t boost;
    } boosts[] = {{2, 2}, {3, 1}, {4, 0}, {5, 3}};
    for (const auto& c : boosts) {
        hudRecorder->boosts.clear();
        launch(c.kind);
        flyToTheEnd();
        EXPECT_EQ(hudRecorder->boosts, (std::vector<int32_t>{c.boost})) << "kind " << c.kind;
    }
    EXPECT_EQ(tank->boostDuration, cHudTravellingIcon::BOOST_SECONDS);
}

// Each case's stock is its limit, and the refill is a fifth of it in integer division. For
// example, 500/5 = 100 takes 10 to 110 and caps 450 at 500. Likewise 48/5 = 9 takes 10 to 19 and
// caps 40 + 9 = 49 at 48, and 5000/5 gives 1000 from 0.
TEST_F(HudTravellingIconTest, AmmunitionRefillsAFifthOfTheStockUpToTheStock) {
    const struct {
        int32_t kind;
        int32_t power;
        int32_t stock;
        uint16_t count;
        uint16_t after;
    } cases[] = {
        {ICON_ROCKET_AMMO, 4, 500, 450, 500},
        {ICON_ROCKET_AMMO, 4, 500, 10, 110},
        {ICON_MINIGUN_AMMO, 2, 48, 40, 48},
        {ICON_MINIGUN_AMMO, 2, 48, 10, 19},
        {ICON_FLAMER_AMMO, 3, 5000, 0, 1000},
    };
    for (const auto& c : cases) {
        // The limit and count arrays are indexed by the power value of each ammunition kind.
        tankRecord().itemLimits[(size_t)c.power] = c.stock;
        tankRecord().itemCounts[(size_t)c.power] = c.count;
        launch(c.kind);
        flyToTheEnd();
        EXPECT_EQ(tankRecord().itemCounts[(size_t)c.power], c.after) << "kind " << c.kind << " from " << c.count;
    }
}

TEST_F(HudTravellingIconTest, AnExtraLifeDrawsBehindEverythingAndCopiesTheSourcesFrame) {
    ASSERT_TRUE(level->pickupScenes[2]->isAnimated());
    // Setting the source to a looping frame 5 lets the test see that the extra life copies its
    // state and frame rather than starting fresh. An ordinary coin instead stays on SORT_LAYER.
    source->play(true, 1.0f);
    source->setFrame(5);
    cHudTravellingIcon* life = launch(ICON_EXTRA_LIFE, 0, cHudTravellingIcon::EXTRA_LIFE_PICKUP);
    EXPECT_EQ(life->anim->getSortLayer(), cHudTravellingIcon::EXTRA_LIFE_SORT_LAYER);
    EXPECT_EQ(life->anim->getState(), source->getState());
    EXPECT_EQ(life->anim->getCurrentController()->getFrame(), 5);
    EXPECT_TRUE(life->anim->getCurrentController()->isLooping());
    EXPECT_FLOAT_EQ(life->anim->getCurrentController()->getSpeed(), cHudTravellingIcon::ANIM_SPEED);
    cHudTravellingIcon* coin = launch(ICON_MONEY, 1, 3);
    EXPECT_EQ(coin->anim->getSortLayer(), cHudTravellingIcon::SORT_LAYER);
}

TEST_F(HudTravellingIconTest, WithoutAHudTheIconLandsWhereItStartedAndStillTakesEffect) {
    // Without a target finder, the end of the path stays at the launch point (70, 80), yet the
    // icon still flies, deletes itself and sends its bomb event.
    cHudTravellingIcon::setTargetFinder(nullptr);
    cHudTravellingIcon* icon = launch(ICON_BOMB, 1, 0, zVec2f(70, 80));
    EXPECT_EQ(icon->pathPoints[2], zVec2f(70, 80));
    flyToTheEnd();
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(recorder->heard, (Heard{"bomb 0"}));
}

TEST_F(HudTravellingIconTest, TheCurveRunsThroughItsPointsWithTheEndsRepeated) {
    const zVec2f points[3] = {zVec2f(0, 0), zVec2f(10, 20), zVec2f(40, 0)};
    EXPECT_EQ(cHudTravellingIcon::catmullRomPath(points, 3, 0.0f), points[0]);
    EXPECT_EQ(cHudTravellingIcon::catmullRomPath(points, 3, 0.5f), points[1]);
    EXPECT_EQ(cHudTravellingIcon::catmullRomPath(points, 3, 1.0f), points[2]);
    // Any progress past 1 gives the end point, as 7.0 shows here and 1.5 shows for the scale keys
    // below.
    EXPECT_EQ(cHudTravellingIcon::catmullRomPath(points, 3, 7.0f), points[2]);
    // A quarter of the way: the first segment at u = 0.5, the start repeated
    // before it: 0.5 x (1.125 P1 + 1.125 P2 - 0.125 P3) with P0 = P1 = the start.
    const zVec2f quarter = cHudTravellingIcon::catmullRomPath(points, 3, 0.25f);
    // Tracing the formula for x gives 0.5 × (1.125·0 + 1.125·10 − 0.125·40) = 0.5 × 6.25 = 3.125.
    // For y it gives 0.5 × (1.125·20) = 11.25.
    EXPECT_NEAR(quarter.x, 3.125f, 1e-5f);
    EXPECT_NEAR(quarter.y, 11.25f, 1e-5f);
    const float keys[3] = {32, 48, 32};
    EXPECT_EQ(cHudTravellingIcon::catmullRomValue3(keys, 0.5f), 48.0f);
    EXPECT_EQ(cHudTravellingIcon::catmullRomValue3(keys, 1.5f), 32.0f);
}

class BoostPickedUpNotificationTest : public unittest::PlayerTankFixture {};

// A single-frame scene has nothing to play, so the notification is gone after one update.
TEST_F(BoostPickedUpNotificationTest, AOneFrameSceneGoesAtOnceAndAnAnimatedOneAfterItStops) {
    glatest::SceneBuilder still;
    cGlaScene* flat = still.addScene(u"Flat");
    glatest::SceneBuilder::addState(*flat, u"Still", 1);
    auto* once = new cBoostPickedUpNotification(flat);
    main->addObject(once);
    zWeakRef watchedOnce = once;
    step();
    EXPECT_EQ(watchedOnce.get(), nullptr);

    cGlaScene* boost = level->pickupScenes[2];
    ASSERT_TRUE(boost->isAnimated());
    auto* shown = new cBoostPickedUpNotification(boost);
    main->addObject(shown);
    zWeakRef watchedShown = shown;
    cGlaControllerScene* player = shown->anim->getCurrentController();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->isPlaying());
    // The boost animation plays once without looping, so the loop below ends. The cap of 1000 only
    // guards against a player that never stops.
    EXPECT_FALSE(player->isLooping());
    int updates = 0;
    while (player->isPlaying() && updates < 1000) {
        step();
        ++updates;
    }
    // Deletion lags the stop by one update. The object survives the update on which playing ends
    // and is gone on the next.
    ASSERT_NE(watchedShown.get(), nullptr) << "still there on the update it stopped";
    step();
    EXPECT_EQ(watchedShown.get(), nullptr);
    EXPECT_GE(updates, boost->getStates().front()->frameCount - 1);
}

} // namespace
