#pragma once
// The shop as the running game has it: the front end of the demo pack with
// its upgrade screen and pages, a parent menu of the test's own for the buy
// screen and the stores, a purchase service that notes its requests, and a
// link that notes the travelling icons the shop starts.

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cBuyGoldScreen.h"
#include "Game/UI/shop/cBuyPointsScreen.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/UI/shop/cEditDropSlotsMenu.h"
#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/shop/cEditUpgradesMenu.h"
#include "Game/Units/pickups/cPickupHud.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "game/UI/support/LevelEndTestSupport.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace shoptest {

// A store that notes the products asked for; it can refuse purchases.
class RecordingStore : public zPurchaseSystem {
public:
    RecordingStore() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<RecordingStore, zEventPurchase>(this, &RecordingStore::onPurchase)));
    }
    bool canPurchase() const override { return open; }
    void offer(const char16_t* identifier, const char16_t* prefix, float price) {
        auto* product = new zPurchaseProduct();
        product->identifier = identifier;
        product->priceText = prefix;
        product->price = price;
        addProduct(product);
    }

    bool open = true;
    std::vector<std::string> requests;

private:
    void onPurchase(zEventPurchase* event) { requests.push_back(toNarrow(event->productId)); }
};

// Makes the travelling icons as the HUD does, as plain objects, noting
// what each was made with; the makers it replaced come back when it goes.
class RecordingIcons {
public:
    struct Icon {
        int32_t amount, kind, type;
        zWorld2Obj* object;
    };
    RecordingIcons() : m_previous(pickupHudTestSeam().createTravellingIcon) {
        pickupHudTestSeam().createTravellingIcon = [this](zGlaAnimRenderable&, int32_t amount, int32_t kind,
                                                           int32_t type) {
            auto* object = new zWorld2Obj();
            icons.push_back({amount, kind, type, object});
            return object;
        };
    }
    ~RecordingIcons() { pickupHudTestSeam().createTravellingIcon = m_previous; }
    RecordingIcons(const RecordingIcons&) = delete;
    RecordingIcons& operator=(const RecordingIcons&) = delete;

    std::vector<Icon> icons;

private:
    decltype(cPickupHudTestSeam::createTravellingIcon) m_previous;
};

// A menu of the test over which the buy screen and the stores open; it
// shows no scene of its own and notes the sub menus that closed.
class ParentMenu : public cBaseMenu {
public:
    ParentMenu() : cBaseMenu(gCommonResources ? gCommonResources->menuSet : nullptr) {}
    void onButton(const zString&) override {}
    void onSubMenuClosed() override { ++closedCount; }
    int closedCount = 0;
};

class ShopFixture : public frontendtest::FrontEndFixture {
protected:
    // The game on its main menu with the flow events noted.
    void startMenus() {
        startGame();
        frame();
        ASSERT_NE(frontEnd(), nullptr);
        game->getWorld()->addComponent(new levelendtest::FlowEventLog(flowEvents));
    }
    // Shows the upgrade screen on that screen number and lets it settle.
    void showShop(int32_t screen) {
        frontEnd()->showScreen(screen, false, false, 0);
        frames(3);
    }
    cEditMenu* shop() const { return frontEnd()->getEditMenu(); }
    cEditUpgradesMenu* upgradesPage() const { return shop()->getUpgradesPage(); }
    cEditDropSlotsMenu* dropSlotsPage() const { return shop()->getDropSlotsPage(); }
    cPlayerTankRecord& tank() const { return *gPlayerStats->currentTank; }

    // The open screens of that class on the front end.
    template <typename T>
    T* openScreen() const {
        const std::vector<T*> open = componentsOf<T>();
        return open.empty() ? nullptr : open.back();
    }
    // A parent menu on the front end object, running.
    ParentMenu* addParent() {
        auto* parent = new ParentMenu();
        frontEnd()->addComponent(parent);
        frame();
        return parent;
    }
    // Opens the screen over the parent as the shop's pages do.
    template <typename Screen>
    Screen* openOver(ParentMenu* parent, Screen* screen) {
        parent->subMenu = screen;
        frontEnd()->addComponent(screen);
        parent->stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        parent->stateMachine.setState(&cBaseMenu::stateForward);
        frames(2);
        return screen;
    }
    static cGlaControllerButton* buttonOf(const cBaseMenu& menu, const zString& name) {
        return menuElements::button(menu.scene.get(), name, false);
    }
    // Clicks the named button of the menu; false when there is none.
    bool clickButton(const cBaseMenu& menu, const zString& name) {
        cGlaControllerButton* found = buttonOf(menu, name);
        if (!found)
            return false;
        click(menu, *found);
        return true;
    }

    std::vector<std::string> flowEvents;
};

} // namespace shoptest
