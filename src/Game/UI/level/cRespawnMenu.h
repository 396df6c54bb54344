#pragma once
// The screen shown when the player's tank has been destroyed, on the HUD
// set's "RespawnScreen". cEventPlayerDestroyed shows it; while it shows the
// game layer stands still. With lives left "respawn" spends one and has the
// player proxy bring a new tank; without, "buylives" opens the buy screen
// for one life. "restart" and "mainMenu" leave through the loading screen.
// The HUD object holds it hidden; the debug page "Game" adds five lives.

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/shop/cShopItems.h"
#include "core/zObject.h"
#include "gfx2d/debug/zDbgHelper.h"

class cEventPlayerDestroyed;

class cRespawnMenu : public cBaseMenu {
    Z_DECLARE_CLASS(cRespawnMenu)
public:
    static const char16_t* const SCENE;
    static const char16_t* const RESPAWN_BUTTON;
    static const char16_t* const BUY_LIVES_BUTTON;
    static const char16_t* const BUTTON_SCENE_ELEMENT;
    static const char16_t* const DEBUG_PAGE;
    static const char16_t* const RESPAWN_ITEM_NAME;
    static constexpr int32_t RESPAWN_ITEM_MAX = 9999;
    static constexpr float BUTTON_SCENE_SPEED = 0.5f;
    static constexpr int32_t DEBUG_LIVES = 5;

    explicit cRespawnMenu(cGlaSet* set);
    ~cRespawnMenu() override;

    // "respawn", "buyLives", "restart", "mainMenu", compared exactly.
    void onButton(const zString& action) override;

    int32_t stateRespawn(int32_t phase, int32_t argument);
    // Entered once the loading screen has shown: each posts its flow event.
    int32_t stateRestart(int32_t phase, int32_t argument);
    int32_t stateGoMainMenu(int32_t phase, int32_t argument);

    void debugGetFiveLives();

    bool gameLayerStopped = false;
    // The proxy of the tank last destroyed.
    zWeakRef proxy;
    zWeakRef respawnButton;
    zWeakRef buyLivesButton;
    // The offer handed to the buy screen; filled when "buyLives" is pressed.
    cDropPowerEntry respawnItem;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onPlayerDestroyed(cEventPlayerDestroyed* event);
    void onUpdate(zEventUpdate* event);
    // "respawn" with lives left, else "buylives".
    void showButtonsByLives();
    void openLifePurchase();

    zDbgHelper m_dbgHelper;
};
