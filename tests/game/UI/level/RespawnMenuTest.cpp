// The respawn screen in a level of the demo pack: the tank's destruction
// shows it, it holds the game while it shows, "respawn" spends a life and
// brings the tank back through its proxy, which the player's input drives, "buylives" stands in without
// lives, restart and main menu leave through the loading screen (a restart
// with no life left plays the level again with a new tank), and the debug
// row adds lives.

#include "Game/UI/level/cRespawnMenu.h"

#include "game/UI/support/LevelEndTestSupport.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/player/cPlayerProxy.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerSceneElement.h"
#include "os/osWindow.h"
#include "support/LogCapture.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <string>
#include <vector>

namespace {

using levelendtest::InLevelFixture;

// The most a respawn may cost: about what one level pays in gold.
constexpr int32_t kMostRespawnCost = 150;

class RespawnMenuTest : public InLevelFixture {
protected:
    cRespawnMenu& menu() const { return *gHud->respawnMenu; }
    cGlaControllerButton* respawnButton() const {
        return static_cast<cGlaControllerButton*>(menu().respawnButton.get());
    }
    cGlaControllerButton* buyButton() const { return static_cast<cGlaControllerButton*>(menu().buyLivesButton.get()); }
    // Destroys the player's tank; answers its proxy once it has announced the loss.
    cPlayerProxy* destroyTank() {
        cVorlashObject* tank = findPlayerTank();
        EXPECT_NE(tank, nullptr);
        if (!tank)
            return nullptr;
        cEventDestroy destroy(zVec2f(), tank->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
        tank->sendEvent(&destroy);
        EXPECT_TRUE(framesUntil([&] { return menu().isVisible(); }, 200));
        return static_cast<cPlayerProxy*>(menu().proxy.get());
    }
    // The menu leaves for the level's briefing: past it, play runs.
    void play(const zString& levelName = zString()) {
        startInLevel(levelName);
        // No tutorial card holds the game.
        gHud->announcements().clearTutorials();
        if (auto* briefing = static_cast<cLoadingScreen*>(gHud->loadingScreen.get()))
            briefing->onButton(u"Play");
        frames(2);
    }
};

TEST_F(RespawnMenuTest, ItFindsItsButtonsAndSlowsTheirScenes) {
    startInLevel();
    EXPECT_FALSE(menu().isVisible());
    ASSERT_NE(menu().scene, nullptr);
    EXPECT_EQ(menu().getOffset(), zVec2f(kWidth / 2, kHeight / 2));
    ASSERT_NE(respawnButton(), nullptr);
    ASSERT_NE(buyButton(), nullptr);
    for (const cGlaControllerButton* button : {respawnButton(), buyButton()}) {
        for (const auto& look : button->getLooks()) {
            const auto* element = look->findElementAs<cGlaControllerSceneElement>(u"SceneRef000");
            ASSERT_NE(element, nullptr);
            const cGlaControllerScene* played = menuElements::player(element);
            ASSERT_NE(played, nullptr);
            EXPECT_EQ(played->getSpeed(), 0.5f);
        }
    }
}

TEST_F(RespawnMenuTest, WithOneLifeRespawnSpendsItAndTheNextLossOffersToBuyOne) {
    play();
    gPlayerStats->lives = 1;
    cPlayerProxy* proxy = destroyTank();
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(respawnButton()->isVisible());
    EXPECT_FALSE(buyButton()->isVisible());
    frame();
    EXPECT_FALSE(mainLayer()->isUpdateEnabled()) << "the game stands still";
    EXPECT_TRUE(menu().gameLayerStopped);

    menu().onButton(u"respawn");
    ASSERT_TRUE(framesUntil([&] { return !menu().isVisible(); }, 10));
    EXPECT_EQ(gPlayerStats->lives, 0);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->died);
    EXPECT_TRUE(proxy->respawnRequested);
    frame();
    EXPECT_TRUE(mainLayer()->isUpdateEnabled()) << "the game runs again the update after";
    ASSERT_TRUE(framesUntil([] { return findPlayerTank() != nullptr; }, 200)) << "the proxy brings a tank";

    destroyTank();
    EXPECT_FALSE(respawnButton()->isVisible());
    EXPECT_TRUE(buyButton()->isVisible());
    // A life bought meanwhile shows "respawn" on the next update.
    gPlayerStats->lives = 1;
    frame();
    EXPECT_TRUE(respawnButton()->isVisible());
    EXPECT_FALSE(buyButton()->isVisible());
}

// The tank lost leaves its wreck; after the respawn the arrow keys (one held
// across the respawn) and the mouse drive and aim the new tank.
TEST_F(RespawnMenuTest, AfterARespawnTheKeysAndTheMouseDriveAndAimTheNewTank) {
    play(u"demo2");
    gPlayerStats->lives = 1;
    const auto key = [&](uint32_t message, uint32_t virtualKey) {
        m_platform->windowProc(nullptr, message, virtualKey, 1);
    };
    key(os::WM_KEYDOWN, os::VK_RIGHT);
    frame();
    zWeakRefT<cVehicleTD> lost(dynamic_cast<cVehicleTD*>(findPlayerTank()));
    ASSERT_NE(lost.get(), nullptr);
    EXPECT_FLOAT_EQ(lost->throttle, 1.0f) << "the arrow drives the first tank";
    ASSERT_NE(destroyTank(), nullptr);
    ASSERT_NE(lost.get(), nullptr) << "the wreck stays";
    menu().onButton(u"respawn");
    ASSERT_TRUE(framesUntil([&] { return findPlayerTank() != nullptr; }, 200)) << "the proxy brings a tank";
    frame();
    auto* reborn = dynamic_cast<cVehicleTD*>(findPlayerTank());
    ASSERT_NE(reborn, nullptr);
    ASSERT_NE(reborn, lost.get());
    EXPECT_FLOAT_EQ(reborn->throttle, 1.0f) << "the arrow held across the respawn";
    EXPECT_NEAR(reborn->targetAngle, 3.14159265f / 2.0f, 1e-5f);
    key(os::WM_KEYUP, os::VK_RIGHT);
    frame();
    EXPECT_EQ(reborn->throttle, 0.0f);
    key(os::WM_KEYDOWN, os::VK_UP);
    frame();
    key(os::WM_KEYUP, os::VK_UP);
    EXPECT_FLOAT_EQ(reborn->throttle, 1.0f) << "a fresh press drives it too";
    EXPECT_NEAR(reborn->targetAngle, 0.0f, 1e-5f);

    cFixedGun* gun = reborn->getGun();
    ASSERT_NE(gun, nullptr);
    const float wreckAim = lost->getGun() ? lost->getGun()->targetAngle : 0.0f;
    const zVec2i aimAt(900, 120);
    m_platform->windowProc(nullptr, os::WM_MOUSEMOVE, 0, os::makePointLParam(aimAt.x, aimAt.y));
    frame();
    const zWorld2Camera* camera = mainLayer()->getCamera();
    ASSERT_NE(camera, nullptr);
    const zVec2f toMouse = camera->screenToWorld(zVec2f((float)aimAt.x, (float)aimAt.y)) - gun->getPosition();
    // The tank drove on a little since the aim was taken.
    constexpr float kDriftTolerance = 0.01f;
    EXPECT_NEAR(gun->targetAngle, toMouse.angle(), kDriftTolerance) << "the mouse aims the new tank's gun";
    if (lost->getGun())
        EXPECT_EQ(lost->getGun()->targetAngle, wreckAim) << "not the wreck's";
}

TEST_F(RespawnMenuTest, RespawnWithTheProxyGoneStillSpendsTheLife) {
    play();
    gPlayerStats->lives = 2;
    cPlayerProxy* proxy = destroyTank();
    ASSERT_NE(proxy, nullptr);
    // Gone while the game layer stands still.
    mainLayer()->removeObject(proxy);
    delete proxy;
    EXPECT_EQ(menu().proxy.get(), nullptr);
    menu().onButton(u"respawn");
    ASSERT_TRUE(framesUntil([&] { return !menu().isVisible(); }, 10));
    EXPECT_EQ(gPlayerStats->lives, 1);
}

TEST_F(RespawnMenuTest, GetFiveLivesWhileHiddenOnlyAddsLives) {
    startInLevel();
    gPlayerStats->lives = 0;
    const bool respawnShown = respawnButton()->isVisible();
    const bool buyShown = buyButton()->isVisible();
    menu().debugGetFiveLives();
    EXPECT_EQ(gPlayerStats->lives, 5);
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(respawnButton()->isVisible(), respawnShown);
    EXPECT_EQ(buyButton()->isVisible(), buyShown);
}

TEST_F(RespawnMenuTest, RestartAndMainMenuPostOnceAfterTheLoadingScreenAndKeepTheStats) {
    const struct {
        const char* action;
        std::vector<std::string> posted;
    } cases[] = {{"restart", {"restart"}}, {"mainMenu", {"menu 1"}}, {"Restart", {}}, {"respawn ", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        startInLevel();
        cPlayerTankRecord& tank = *gPlayerStats->currentTank;
        tank.powerCountsAtStart = {4, 3};
        tank.itemCounts = {1, 0};
        menu().setVisible(true);
        frame();
        menu().onButton(toWide(c.action));
        frames(10);
        EXPECT_EQ(flowEvents, c.posted);
        EXPECT_EQ(tank.itemCounts, (std::vector<uint16_t>{1, 0}));
        delete m_platform;
        m_platform = nullptr;
        flowEvents.clear();
    }
}

// Every life lost: "restart" plays the level again from its start, with a
// new tank and the game running; a restart gives no life (the lives stay as
// they were), so the next loss offers to buy one, which the pack's price
// keeps within reach of what a level pays.
TEST_F(RespawnMenuTest, WithNoLifeLeftRestartPlaysTheLevelAgainWithANewTankAndTheLivesAsTheyWere) {
    play();
    gPlayerStats->lives = 0;
    ASSERT_NE(destroyTank(), nullptr);
    frame();
    EXPECT_TRUE(buyButton()->isVisible());
    EXPECT_FALSE(mainLayer()->isUpdateEnabled()) << "the game holds while the menu shows";
    zWeakRef before(gHud);
    menu().onButton(u"restart");
    ASSERT_TRUE(framesUntil([&before] { return !before.get() && gHud; }, 600)) << "the level loads again";
    EXPECT_EQ(flowEvents, std::vector<std::string>{"restart"});
    gHud->announcements().clearTutorials();
    if (auto* briefing = static_cast<cLoadingScreen*>(gHud->loadingScreen.get()))
        briefing->onButton(u"Play");
    ASSERT_TRUE(framesUntil([] { return findPlayerTank() != nullptr && !gHud->loadingScreen.get(); }, 600))
        << "a new tank at the level's start";
    frames(2);
    EXPECT_TRUE(mainLayer()->isUpdateEnabled()) << "the game runs again";
    EXPECT_FALSE(menu().isVisible());
    EXPECT_EQ(gPlayerStats->lives, 0);
    EXPECT_GT(gWeaponStats.respawn_cost, 0);
    EXPECT_LE(gWeaponStats.respawn_cost, kMostRespawnCost) << "a respawn stays within a level's pay";

    ASSERT_NE(destroyTank(), nullptr);
    frame();
    EXPECT_FALSE(respawnButton()->isVisible());
    EXPECT_TRUE(buyButton()->isVisible()) << "the next loss offers to buy a life";
}

TEST_F(RespawnMenuTest, BuyingALifeOpensTheBuyScreenBehindWhichTheMenuWaitsAndTheLifeComesWithTheNextUpdate) {
    play();
    gPlayerStats->lives = 0;
    ASSERT_NE(destroyTank(), nullptr);
    const int32_t savedCost = gWeaponStats.respawn_cost;
    gWeaponStats.respawn_cost = 1250;
    gPlayerStats->gold = 2000;
    frame();
    EXPECT_FALSE(respawnButton()->isVisible());
    EXPECT_TRUE(buyButton()->isVisible());

    menu().onButton(u"buyLives");
    auto* screen = dynamic_cast<cBuyUpgradeScreen*>(static_cast<cBaseMenu*>(menu().subMenu.get()));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getForm(), cBuyUpgradeScreen::FORM_LIFE);
    EXPECT_EQ(screen->getOwner(), gHud);
    EXPECT_EQ(screen->getSortLayer(), menu().getSortLayer() - 2);
    EXPECT_EQ(toNarrow(menu().respawnItem.name), "Respawn");
    EXPECT_EQ(menu().respawnItem.price, 1250);
    EXPECT_EQ(toNarrow(menu().respawnItem.priceText), "1,250");
    EXPECT_TRUE(menu().respawnItem.lifePurchase);
    frame();
    EXPECT_EQ(menu().stateMachine.getCurrentState(), &cBaseMenu::stateForward) << "waits behind the buy screen";

    screen->onButton(u"BuyReload");
    EXPECT_EQ(gPlayerStats->lives, 1);
    EXPECT_EQ(gPlayerStats->gold, 750);
    screen->onButton(u"Cancel");
    frames(10);
    EXPECT_EQ(menu().stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    EXPECT_TRUE(respawnButton()->isVisible()) << "with a life again the menu offers the respawn";
    EXPECT_FALSE(buyButton()->isVisible());
    gWeaponStats.respawn_cost = savedCost;
}

} // namespace
