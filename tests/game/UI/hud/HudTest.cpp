// The HUD object of a level: its widgets and their places, the slot bar it
// fills from the loadout, the places pickups fly to, and the objective,
// tutorial and bomb events it turns into queued announcements and counts.

#include "game/UI/support/HudTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cArcingIcon.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveNotification.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/level/cRespawnMenu.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "core/zEventWorld.h"
#include "platform/zEngineEvents.h"
#include "scripting/zScript.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zRenderableSprite.h"

#include <string>
#include <vector>

namespace {

// The fixture adds objectives driven by Lua scripts and keeps each script alive for as long as the
// world may use it.
class HudTest : public hudtest::HudFixture {
protected:
    // An objective in the game layer whose script describes it so.
    cObjective* addObjective(const std::string& description) {
        // Each call writes a new numbered file, so two objectives never share a script. The
        // description is placed inside single quotes in the Lua source, so it must not contain
        // one.
        const std::string path = startFile("objective" + std::to_string(++m_scripts) + ".lua");
        filestest::writeText(path, "return {eventWorldInitialise = function() end, getDescription = function() "
                                   "return '" + description + "' end}");
        auto* objective = new cObjective();
        // The component gets a raw pointer from the stored script, which is why the scripts are
        // cleared only after the world is reset in TearDown.
        m_scriptAssets.emplace_back(zScript::create(zString(path.c_str())));
        objective->addComponent(new zScriptComponent(m_scriptAssets.back().get()));
        app->main->addObject(objective);
        return objective;
    }
    void TearDown() override {
        // The world is reset first so no objective still refers to a script when `m_scriptAssets`
        // releases them.
        if (app)
            app->world.reset();
        m_scriptAssets.clear();
        HudFixture::TearDown();
    }
    // A countdown for the objective, as the new-objective popup hands it over.
    static cObjectiveTimer* giveTimer(cHud& hud, cObjective* objective) {
        // Any earlier timer pointer is overwritten; the new timer becomes both the HUD's field and
        // one of its components.
        hud.objectiveTimer = new cObjectiveTimer(objective);
        hud.addComponent(hud.objectiveTimer);
        return hud.objectiveTimer;
    }
    // Returns the entries' kinds in queue order, so whole queues compare as short vectors.
    static std::vector<int32_t> queuedKinds(const std::vector<std::unique_ptr<cHudQueueEntry>>& queue) {
        std::vector<int32_t> kinds;
        for (const auto& entry : queue)
            kinds.push_back(entry->kind);
        return kinds;
    }
    // Takes the loading screen away as its Play does.
    static void dismissLoadingScreen(cHud& hud) {
        // The screen is removed directly rather than through its Play button; this does nothing if
        // it is already gone.
        if (auto* screen = static_cast<cLoadingScreen*>(hud.loadingScreen.get()))
            screen->removeFromOwner();
    }

private:
    // Numbers the script files so each `addObjective` writes a fresh one.
    int m_scripts = 0;
    std::vector<std::unique_ptr<zScript>> m_scriptAssets;
};

TEST_F(HudTest, ItOwnsItsWidgetsInOrderAtTheirPlaces) {
    cHud* hud = addHud();
    EXPECT_EQ(gHud, hud);
    EXPECT_EQ(toNarrow(cHud::getStaticClass()->getName()), "cHud");
    EXPECT_EQ(cHud::getStaticClass()->getBase(), zWorld2InputObj::getStaticClass());

    // Eleven widgets of these classes must lead the component list in exactly this order.
    const std::vector<const zClass*> expected = {
        cCompassSet::getStaticClass(),        cObjectiveNotification::getStaticClass(),
        cNewObjectivesPopup::getStaticClass(), cTutorialPopup::getStaticClass(),
        cPickupMenu::getStaticClass(),        zRenderableSprite::getStaticClass(),
        cPauseMenu::getStaticClass(),         cLoadingScreen::getStaticClass(),
        cRespawnMenu::getStaticClass(),       cMissionFailedMenu::getStaticClass(),
        cArcingIcon::getStaticClass()};
    std::vector<const zClass*> made;
    for (const zComponent* component : hud->getComponents())
        made.push_back(component->getClass());
    // After its own widgets the HUD holds the pause menu's options page
    // (and the pages that page adds) once the pause menu has updated.
    const std::vector<zComponent*>& parts = hud->getComponents();
    ASSERT_GE(parts.size(), expected.size());
    EXPECT_EQ(std::vector<const zClass*>(made.begin(), made.begin() + (long)expected.size()), expected);
    // Any component past the eleven must start with the pause menu's settings page. The list is
    // longer only once the pause menu has updated.
    if (parts.size() > expected.size()) {
        EXPECT_EQ(parts[expected.size()], static_cast<zComponent*>(hud->pauseMenu->settingsMenu));
    }
    // Beyond the classes, each slot must hold the very widget the HUD's field or accessor points
    // to.
    EXPECT_EQ(parts[0], hud->statusCluster);
    EXPECT_EQ(parts[1], hud->notification);
    EXPECT_EQ(parts[2], hud->newObjectivePopup);
    EXPECT_EQ(parts[3], hud->tutorialPopup);
    EXPECT_EQ(parts[4], hud->slotBar);
    EXPECT_EQ(parts[5], hud->powers().reticule());
    EXPECT_EQ(parts[6], hud->pauseMenu);
    EXPECT_EQ(parts[7], hud->loadingScreen.get());
    EXPECT_EQ(parts[8], hud->respawnMenu);
    EXPECT_EQ(parts[9], hud->missionFailedMenu);
    EXPECT_EQ(parts[10], hud->arcingIcon);

    // Each widget's expected offset, visibility and sort layer straight after creation.
    const struct {
        const char* name;
        const zRenderable2* widget;
        zVec2f offset;
        bool visible;
        int32_t layer;
    } places[] = {
        {"status cluster", hud->statusCluster, zVec2f(), true, 2},
        {"banner", hud->notification, zVec2f(width() * 0.5f, height() * 0.3f), false, 0},
        {"new-objective popup", hud->newObjectivePopup, zVec2f(width(), 0), false, 0},
        {"tutorial card", hud->tutorialPopup, zVec2f(width(), height() * 0.5f), false, 0},
        {"slot bar", hud->slotBar, zVec2f(width() * 0.5f, height() - hud->slotBar->barHeight * 0.5f), true, 2},
        {"reticule", hud->powers().reticule(), zVec2f(), false, 0},
        {"arcing icon", hud->arcingIcon, zVec2f(width() * 0.37f, 34), false, 2},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.widget->getOffset(), place.offset);
        EXPECT_EQ(place.widget->isVisible(), place.visible);
        EXPECT_EQ(place.widget->getSortLayer(), place.layer);
    }
    EXPECT_EQ(hud->powers().reticule()->getSprite(), gHudResources->reticuleImage);
    EXPECT_EQ(hud->tutorialPopup->font, gCommonResources->fontTypewriter18);
    EXPECT_TRUE(static_cast<cLoadingScreen*>(hud->loadingScreen.get())->objectiveMode);
    EXPECT_FALSE(hud->pauseMenu->isVisible());
    EXPECT_FALSE(hud->respawnMenu->isVisible());
    EXPECT_FALSE(hud->missionFailedMenu->isVisible());
    // Aim assist starts at 1, the wild-card slot at 0, and there is no objective countdown until
    // one is handed over.
    EXPECT_EQ(hud->input().aimAssist(), 1.0f);
    EXPECT_EQ(hud->powers().wildCardSlot(), 0);
    EXPECT_EQ(hud->objectiveTimer, nullptr);

    // One handler of its own for each event it answers.
    const zClass* events[] = {zEventWorldInitialise::getStaticClass(),
                              zEventInputUpdate::getStaticClass(),
                              cEventIncrementBombCount::getStaticClass(),
                              cEventObjectiveComplete::getStaticClass(),
                              cEventObjectiveFailed::getStaticClass(),
                              cEventShowNewObjective::getStaticClass(),
                              cEventShowObjectiveObjectDestroyed::getStaticClass(),
                              cEventObjectiveActivated::getStaticClass(),
                              cEventGotEndingLevel::getStaticClass(),
                              zEventScreenSize::getStaticClass(),
                              cEventNewObjectivePopGone::getStaticClass(),
                              cEventPauseGame::getStaticClass(),
                              cEventStopObjectiveTimer::getStaticClass(),
                              cEventShowTutorialPopup::getStaticClass()};
    // The HUD's handler table is the plain input object's table plus exactly one entry for each of
    // the 14 events listed.
    const zWorld2InputObj plain;
    EXPECT_EQ(hud->getHandlerTable().size(), plain.getHandlerTable().size() + std::size(events));
    for (const zClass* event : events)
        EXPECT_NE(hud->findEventHandler(hud, event), nullptr) << toNarrow(event->getName());

    // After deletion and one update the global HUD pointer is cleared.
    hud->deleteObject();
    frame();
    EXPECT_EQ(gHud, nullptr);
}

TEST_F(HudTest, TheArcingIconDoublesAtHighResolution) {
    // High resolution doubles the icon's y from 34 to 68 and sets its size to 136. The global flag
    // is set back afterwards so later tests see low resolution.
    gDisplaySettings->hiRes = true;
    cHud* hud = addHud();
    EXPECT_EQ(hud->arcingIcon->getOffset(), zVec2f(width() * 0.37f, 68));
    EXPECT_EQ(hud->arcingIcon->iconSize, 136.0f);
    gDisplaySettings->hiRes = false;
}

TEST_F(HudTest, AScreenSizeChangePlacesTheBannerPopupAndSlotBarAgain) {
    tank().dropSlots = {0, 1};
    cHud* hud = addHud();
    // Both widgets are moved off their places first, so the offsets checked below must come from
    // the screen-size handler.
    hud->notification->setOffset(1, 1);
    hud->newObjectivePopup->setOffset(1, 1);
    zEventScreenSize size(menutest::kWidth, menutest::kHeight);
    app->hud->sendEventToObjects(&size);
    const float barHeight = hud->slotBar->barHeight;
    EXPECT_EQ(barHeight, 80.0f) << "the demo pack's slot background";
    EXPECT_EQ(hud->notification->getOffset(), zVec2f(width() * 0.5f, 230));
    EXPECT_EQ(hud->newObjectivePopup->getOffset(), zVec2f(width(), 0));
    EXPECT_EQ(hud->slotBar->getOffset(), zVec2f(width() * 0.5f, height() - barHeight / 2));
    // With two slots and a pitch of 104, slot 0 sits 52 left of the screen centre and slot 1 sits
    // 52 right, both on the bar's mid-height.
    const float pitch = 2 * hud->slotBar->halfPitch;
    EXPECT_EQ(pitch, 104.0f);
    EXPECT_EQ(hud->slotBar->getSlotPosition(0), zVec2f(width() * 0.5f - pitch / 2, height() - barHeight / 2));
    EXPECT_EQ(hud->slotBar->getSlotPosition(1), zVec2f(width() * 0.5f + pitch / 2, height() - barHeight / 2));
}

TEST_F(HudTest, TheSlotBarShowsTheFirstTanksLoadoutAndMarksTheWildCard) {
    const struct {
        std::vector<int32_t> loadout;
        int32_t wildCardSlot;
        bool pending;
    } cases[] = {
        {{3, 8}, 1, true},
        {{0, 2, 4, 8}, 3, true},
        {{5}, 0, false},
        {{}, 0, false},
    };
    // The bar lists the loadout's powers in order, and the wild-card slot is the bar index of
    // power 8, or 0 when 8 is absent. For example, {0, 2, 4, 8} gives 3. Power 8 is marked pending
    // only when it is in the loadout, and the bar width is the pitch times the slot count.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.loadout));
        tank().dropSlots = c.loadout;
        cHud* hud = addHud();
        std::vector<int32_t> shown;
        for (const cPickupSlot& slot : hud->slotBar->barSlots)
            shown.push_back(slot.powerType);
        EXPECT_EQ(shown, c.loadout);
        EXPECT_EQ(hud->powers().wildCardSlot(), c.wildCardSlot);
        EXPECT_EQ(hud->slotBar->powerSlot(8).wildCardPending, c.pending);
        EXPECT_EQ(hud->slotBar->barWidth, 2 * hud->slotBar->halfPitch * (float)c.loadout.size());
        // Each case deletes its HUD and runs an update, so the next `addHud` starts from no HUD.
        hud->deleteObject();
        frame();
    }
}

TEST_F(HudTest, PickupsFlyToTheirCounterSlotOrTheBoostGauge) {
    tank().dropSlots = {0, 1, 2, 3, 4, 5};
    cHud* hud = addHud();
    hud->statusCluster->setOffset(40, 30);
    const cCompassSet& cluster = *hud->statusCluster;
    const zVec2f clusterOffset(40, 30);
    // A cluster element's place on screen is its position inside the cluster plus the cluster's
    // offset of (40, 30).
    auto element = [&](const char16_t* name) {
        const zVec2f place = cluster.elementPosition(name);
        return zVec2f(clusterOffset.x + place.x, clusterOffset.y + place.y);
    };
    // An element that coincided with the cluster's origin would let a fallback to the bare offset
    // pass.
    ASSERT_NE(element(u"money-dollar"), clusterOffset) << "the demo pack's cluster places its counters";
    const zVec2f gauge = hud->arcingIcon->getOffset();
    auto slot = [&](int32_t power) { return hud->slotBar->getSlotPosition(power); };
    // There is one target for each pickup kind from 0 to 14. Money, health, intel and lives fly to
    // their cluster counters; kinds 2 to 5 go to the arcing icon; the rest go to slot positions,
    // with kinds 12 and 13 both at slot 5.
    const zVec2f expected[cHud::PICKUP_KIND_COUNT] = {
        element(u"money-dollar"), element(u"health-bar"), gauge,   gauge,   gauge,
        gauge,                    slot(0),                slot(1), element(u"intel-icon"), slot(3),
        slot(2),                  slot(4),                slot(5), slot(5), element(u"lives-heart")};
    for (int32_t kind = 0; kind < cHud::PICKUP_KIND_COUNT; ++kind) {
        zVec2f target(-7, -7);
        hud->hudTargetPosition(kind, target);
        EXPECT_EQ(target, expected[kind]) << "kind " << kind;
    }
    // Kinds 15 and 99 are past the table, and the target keeps its (-7, -7) marker because nothing
    // is written.
    for (int32_t kind : {15, 99}) {
        zVec2f target(-7, -7);
        hud->hudTargetPosition(kind, target);
        EXPECT_EQ(target, zVec2f(-7, -7)) << "kind " << kind;
    }
    // For kinds with no counter of their own, including -1, the counter position falls back to the
    // cluster's offset.
    for (int32_t kind : {2, 3, 9, -1})
        EXPECT_EQ(cHud::counterScreenPosition(kind, cluster), clusterOffset) << "kind " << kind;
}

TEST_F(HudTest, BannersWaitForTheOneShowingAndEachPlaysItsSound) {
    cHud* hud = addHud();
    cObjective* first = addObjective("First");
    cObjective* second = addObjective("Second");
    // A banner of four frames at half speed shows for eight updates.
    menutest::SceneKit kit;
    // Both scene states get four frames. The kit's set replaces the HUD resources only while the
    // banner is built and is restored at once, so nothing else uses it.
    kit.scenes.addSceneState(cObjectiveNotification::COMPLETE_SCENE, 4);
    kit.scenes.addSceneState(cObjectiveNotification::SECONDARY_FAIL_SCENE, 4);
    cGlaSet* packSet = gHudResources->hudSet;
    gHudResources->hudSet = &kit.scenes.set;
    auto* banner = new cObjectiveNotification();
    gHudResources->hudSet = packSet;
    // The kit-built banner takes the original's place as both the field and a component.
    hud->notification->removeFromOwner();
    hud->notification = banner;
    hud->addComponent(banner);
    banner->setVisible(false);

    // Each event plays its sound at once, while the banners queue as kinds 0 and 1 in arrival
    // order.
    cEventObjectiveComplete done(first, u"");
    app->hud->sendEventToObjects(&done);
    EXPECT_EQ(soundOn(cHud::SOUND_GROUP), gLevelResources->objectiveCompleteSound);
    cEventObjectiveFailed failed(second, u"");
    app->hud->sendEventToObjects(&failed);
    EXPECT_EQ(soundOn(cHud::SOUND_GROUP), gLevelResources->objectiveFailedSound);
    ASSERT_NE(gLevelResources->objectiveFailedSound, nullptr);
    EXPECT_EQ(queuedKinds(hud->announcements().messageQueue()), (std::vector<int32_t>{0, 1}));

    // The first update takes kind 0 off the queue and shows the complete banner, while kind 1
    // waits.
    frame();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->currentPlayer, banner->completePlayer.get());
    EXPECT_EQ(queuedKinds(hud->announcements().messageQueue()), (std::vector<int32_t>{1}));
    // Updates are counted while the banner stays visible; the cap of 20 ends the loop if it never
    // hides.
    int updates = 1;
    while (banner->isVisible() && updates < 20) {
        EXPECT_EQ(queuedKinds(hud->announcements().messageQueue()), (std::vector<int32_t>{1})) << "update " << updates;
        frame();
        ++updates;
    }
    EXPECT_EQ(updates, 8) << "the first banner's run";
    // The update after the first banner ends takes the failed banner, which uses the
    // secondary-fail scene, and empties the queue.
    frame();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->currentPlayer, banner->secondaryFailPlayer.get());
    EXPECT_TRUE(hud->announcements().messageQueue().empty());
}

TEST_F(HudTest, OnlyTheShownObjectivesCountdownIsDropped) {
    cHud* hud = addHud();
    cObjective* shown = addObjective("Shown");
    cObjective* other = addObjective("Other");
    giveTimer(*hud, shown);
    // The component count with the timer is used to check that exactly one component is removed
    // later.
    const size_t withTimer = hud->getComponents().size();

    // A stop or completion for an objective other than the timer's keeps the timer and its
    // component.
    cEventStopObjectiveTimer stopOther(other);
    app->hud->sendEventToObjects(&stopOther);
    cEventObjectiveComplete otherDone(other, u"");
    app->hud->sendEventToObjects(&otherDone);
    ASSERT_NE(hud->objectiveTimer, nullptr);
    EXPECT_EQ(hud->objectiveTimer->objective, shown);
    EXPECT_EQ(hud->getComponents().size(), withTimer);

    // Failure of the timer's own objective removes both the field and the component. Both banners
    // stay queued, since the timer is dropped before any banner shows.
    cEventObjectiveFailed shownFailed(shown, u"");
    app->hud->sendEventToObjects(&shownFailed);
    EXPECT_EQ(hud->objectiveTimer, nullptr);
    EXPECT_EQ(hud->getComponents().size(), withTimer - 1);
    EXPECT_EQ(hud->findComponent(cObjectiveTimer::getStaticClass()), nullptr);
    EXPECT_EQ(queuedKinds(hud->announcements().messageQueue()), (std::vector<int32_t>{0, 1}))
        << "dropped before its banner shows";

    // A stop and a completion for the timer's objective each remove a freshly given timer in the
    // same way.
    for (bool viaStop : {true, false}) {
        giveTimer(*hud, shown);
        if (viaStop) {
            cEventStopObjectiveTimer stop(shown);
            app->hud->sendEventToObjects(&stop);
        } else {
            cEventObjectiveComplete complete(shown, u"");
            app->hud->sendEventToObjects(&complete);
        }
        EXPECT_EQ(hud->objectiveTimer, nullptr) << (viaStop ? "stop" : "complete");
        EXPECT_EQ(hud->findComponent(cObjectiveTimer::getStaticClass()), nullptr);
    }
}

TEST_F(HudTest, NewObjectivesQueueTheExtractionBannerOrThePopup) {
    cHud* hud = addHud();
    cObjective* objective = addObjective("Reach the boats");
    // The extraction flag decides the entry: extraction queues the objective's text with no
    // objective, while a plain new objective queues the objective and no text. Only the first
    // event's sound is checked.
    cEventShowNewObjective extraction(objective, true);
    app->hud->sendEventToObjects(&extraction);
    EXPECT_EQ(soundOn(cHud::SOUND_GROUP), gLevelResources->newObjectiveSound);
    cEventShowNewObjective plain(objective, false);
    app->hud->sendEventToObjects(&plain);
    ASSERT_EQ(hud->announcements().messageQueue().size(), 2u);
    EXPECT_EQ(hud->announcements().messageQueue()[0]->kind, cHudQueueEntry::EXTRACTION);
    EXPECT_EQ(toNarrow(hud->announcements().messageQueue()[0]->text), "Reach the boats");
    EXPECT_EQ(hud->announcements().messageQueue()[0]->objective, nullptr);
    EXPECT_EQ(hud->announcements().messageQueue()[1]->kind, cHudQueueEntry::NEW_OBJECTIVE);
    EXPECT_EQ(hud->announcements().messageQueue()[1]->objective, objective);
    EXPECT_TRUE(hud->announcements().messageQueue()[1]->text.empty());

    // The extraction banner plays first; the popup takes the objective on
    // the update after it ends.
    frame();
    EXPECT_TRUE(hud->notification->isVisible());
    EXPECT_EQ(hud->notification->currentPlayer, hud->notification->extractionPlayer.get());
    // While the extraction banner shows, the popup entry waits. The loop is capped at 1000
    // updates.
    for (int i = 0; i < 1000 && hud->notification->isVisible(); ++i) {
        EXPECT_EQ(hud->announcements().messageQueue().size(), 1u);
        frame();
    }
    EXPECT_FALSE(hud->newObjectivePopup->isVisible());
    // The popup takes its objective only on the update after the banner hides, starting at the
    // full hold time.
    frame();
    EXPECT_TRUE(hud->announcements().messageQueue().empty());
    EXPECT_EQ(hud->newObjectivePopup->objective, objective);
    EXPECT_TRUE(hud->newObjectivePopup->isVisible());
    EXPECT_EQ(hud->newObjectivePopup->holdTime, cNewObjectivesPopup::SHOW_HOLD_TIME);
}

TEST_F(HudTest, TutorialPagesQueueOnceAndWaitForTheLoadingScreenAndTheCard) {
    // The level start announces pages 0 to 2; 1 and 2 were read before.
    gPlayerStats->tutorialShown = {false, true, true, false, false};
    // At the level start pages 0 to 2 are announced, and only page 0 is unread. The four events
    // below then add only page 3: page 1 was read and page 0 is already queued. This gives the
    // queue [0, 3].
    cHud* hud = addHud();
    for (int32_t index : {1, 0, 0, 3})
        hud->sendEvent(std::make_unique<cEventShowTutorialPopup>(index).get());
    ASSERT_EQ(hud->announcements().tutorialQueue().size(), 2u) << "page 1 was shown before; page 0 once";
    EXPECT_EQ(hud->announcements().tutorialQueue()[0]->kind, cHudQueueEntry::TUTORIAL_PAGE);
    EXPECT_EQ(toNarrow(hud->announcements().tutorialQueue()[0]->title), toNarrow(gWeaponStats.tutorial_title[0]));
    EXPECT_EQ(toNarrow(hud->announcements().tutorialQueue()[0]->text), toNarrow(gWeaponStats.tutorial[0]));
    EXPECT_FALSE(gWeaponStats.tutorial[0].empty());
    EXPECT_EQ(toNarrow(hud->announcements().tutorialQueue()[1]->text), toNarrow(gWeaponStats.tutorial[3]));
    // Queueing does not mark a page read; only showing it does.
    EXPECT_EQ(gPlayerStats->tutorialShown, (std::array<bool, 5>{false, true, true, false, false}))
        << "a page waiting is not yet seen";

    frame(3);
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 2u) << "waits while the loading screen shows";
    EXPECT_FALSE(hud->tutorialPopup->isVisible());

    // With the loading screen gone, the next update shows page 0's card and marks it read.
    dismissLoadingScreen(*hud);
    frame();
    EXPECT_TRUE(hud->tutorialPopup->isVisible());
    EXPECT_EQ(toNarrow(hud->tutorialPopup->text), toNarrow(gWeaponStats.tutorial[0]));
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 1u);
    EXPECT_EQ(gPlayerStats->tutorialShown, (std::array<bool, 5>{true, true, true, false, false}))
        << "page 0 is seen once shown";
    frame(2);
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 1u) << "waits while a card shows";
    // Page 3 is already queued, so announcing it again while the card is up adds nothing.
    hud->sendEvent(std::make_unique<cEventShowTutorialPopup>(3).get());
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 1u) << "page 3 waits once";
}

// A page still waiting when the level is left was never seen: the next
// level's HUD shows it; a page that came on the screen does not come again.
TEST_F(HudTest, APageLeftWaitingWithTheLevelComesAgainInTheNext) {
    // Pages 3 and 4 are the only unread ones; page 3 goes onto the card and page 4 waits behind
    // it.
    gPlayerStats->tutorialShown = {true, true, true, false, false};
    cHud* hud = addHud();
    for (int32_t index : {3, 4})
        hud->sendEvent(std::make_unique<cEventShowTutorialPopup>(index).get());
    dismissLoadingScreen(*hud);
    frame();
    ASSERT_TRUE(hud->tutorialPopup->isVisible());
    ASSERT_EQ(hud->announcements().tutorialQueue().size(), 1u) << "page 4 waits behind page 3's card";

    // The level is left with page 4 still waiting.
    hud->deleteObject();
    frame();
    ASSERT_EQ(gHud, nullptr);
    // Leaving the level keeps page 3 marked read but leaves page 4 unread.
    EXPECT_EQ(gPlayerStats->tutorialShown, (std::array<bool, 5>{true, true, true, true, false}));

    // The next HUD skips page 3 and queues only page 4.
    cHud* next = addHud();
    for (int32_t index : {3, 4})
        next->sendEvent(std::make_unique<cEventShowTutorialPopup>(index).get());
    ASSERT_EQ(next->announcements().tutorialQueue().size(), 1u);
    EXPECT_EQ(toNarrow(next->announcements().tutorialQueue()[0]->text), toNarrow(gWeaponStats.tutorial[4]));
}

TEST_F(HudTest, ATutorialIndexOutsideThePagesQueuesNothingAndIsLoggedOnce) {
    cHud* hud = addHud();
    const size_t queued = hud->announcements().tutorialQueue().size();
    const std::array<bool, 5> shown = gPlayerStats->tutorialShown;
    testsupport::LogCapture log;
    // The valid range is 0 to 4, matching the five flags. Three bad indices queue nothing, leave
    // the flags alone and produce a single log line between them.
    for (int32_t index : {5, -1, 99}) {
        cEventShowTutorialPopup event(index);
        hud->sendEvent(&event);
    }
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), queued);
    EXPECT_EQ(gPlayerStats->tutorialShown, shown);
    EXPECT_EQ(log.countStartingWith("HUD: there is no tutorial page"), 1) << testing::PrintToString(log.lines);
}

TEST_F(HudTest, ABombPickupAddsOneUseUpToTheLimit) {
    cHud* hud = addHud();
    const struct {
        int32_t power;
        uint16_t count;
        int32_t limit;
        uint16_t after;
    } cases[] = {{0, 9, 10, 10}, {0, 10, 10, 10}, {1, 0, 10, 1}, {1, 12, 10, 12}};
    // A pickup adds one use to a count below its limit. A count at or above the limit is left
    // unchanged, so 12 over a limit of 10 stays 12.
    for (const auto& c : cases) {
        cPlayerTankRecord& record = *gPlayerStats->currentTank;
        record.itemCounts[(size_t)c.power] = c.count;
        record.itemLimits[(size_t)c.power] = c.limit;
        cEventIncrementBombCount event(c.power);
        app->hud->sendEventToObjects(&event);
        EXPECT_EQ(record.itemCounts[(size_t)c.power], c.after) << c.power << " " << c.count;
    }
    // A power type outside the tables changes nothing.
    const std::vector<uint16_t> before = gPlayerStats->currentTank->itemCounts;
    // Power 9 is past the count tables. It is sent straight to the HUD and must leave every count
    // unchanged.
    cEventIncrementBombCount outside(9);
    hud->sendEvent(&outside);
    EXPECT_EQ(gPlayerStats->currentTank->itemCounts, before);
}

TEST_F(HudTest, OnlyAGameVehicleNamedPlayerTankIsTaken) {
    cHud* hud = addHud();
    // A plain world object with the player-tank name is not taken, so the HUD needs the right
    // object type as well as the name.
    auto* impostor = new zWorld2Obj();
    impostor->setName(cHud::PLAYER_TANK_NAME);
    app->main->addObject(impostor);
    frame();
    EXPECT_EQ(hud->playerTank.get(), nullptr);
}

} // namespace

namespace {

// Escape closes the pause screen in the update after the key; a pause never sticks.
TEST_F(HudTest, ThePauseMenuClosesOnEscapeAndLetsTheGameRun) {
    cHud* hud = addHud();
    cPauseMenu* pause = hud->pauseMenu;
    // The main layer is stopped and hidden, and the menu shown, as a pause leaves them.
    app->main->setUpdateEnabled(false);
    app->main->setVisible(false);
    pause->setVisible(true);
    pause->closed = false;
    // With input skipped on the menu's first visible update, the first Escape is ignored.
    pause->skipInput = true;
    pressKey(os::VK_ESCAPE);
    frame();
    releaseKey(os::VK_ESCAPE);
    EXPECT_FALSE(pause->closed) << "the first visible update skips its input";
    // An update with no key down separates the two presses, so the second Escape is seen as a new
    // press.
    frame();
    pressKey(os::VK_ESCAPE);
    frame();
    releaseKey(os::VK_ESCAPE);
    frame();
    // Closing hides the menu and lets the main layer update and show again.
    EXPECT_TRUE(pause->closed);
    EXPECT_FALSE(pause->isVisible());
    EXPECT_TRUE(app->main->isUpdateEnabled());
    EXPECT_TRUE(app->main->isVisible());
}

} // namespace
