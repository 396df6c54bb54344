#pragma once
// The upgrades page of the upgrade screen, on the scene "Upgrades": the
// eight upgrade categories of the player's tank as rows with an icon, a
// title, three stars for the levels bought and the points price of the next
// level. Tapping a row opens the buy screen for it; a purchase takes the
// points and raises the row's level, which the page writes into the current
// tank record (the tank applies the levels in play). "BuyPoints" opens the
// points store, whose button is offered only on a platform with a store.

#include "Game/UI/shop/cShopItems.h"
#include "Game/UI/shop/cShopPage.h"

#include <vector>

class cGlaControllerButton;
class zSprite;

class cEditUpgradesMenu : public cShopPage {
    Z_DECLARE_CLASS(cEditUpgradesMenu)
public:
    static constexpr int32_t ROW_COUNT = 8;
    static constexpr int32_t MAX_LEVEL = 3;
    // A held row draws at this scale, its positions grown to stay in place.
    static constexpr float HELD_SCALE = 0.9f;
    static constexpr float HELD_POSITION_FACTOR = 1.1111112f;

    explicit cEditUpgradesMenu(cBaseMenu* host);

    void onButton(const zString& action) override;
    void onSubMenuClosed() override;

    // The rows from the player stats: levels, prices, buttons enabled or not.
    void buildRows();
    // Writes every row's level into the tank record and reprices the rows;
    // never disables a button.
    void refresh();

    int32_t stateConfirm(int32_t phase, int32_t argument);

    // "UPGRADE - <price>pts", empty for a maxed row.
    static zString costLine(const cUpgradeEntry& entry);
    // The entry of that row (0-7), or none.
    cUpgradeEntry* findRow(int32_t row);
    cGlaControllerButton* getRowButton(int32_t row) const;

    int32_t points = 0;
    // In category order.
    std::vector<cUpgradeEntry> entries;
    zVec2f starStep;
    zVec2f starOffset;
    zVec2f iconOffset;

protected:
    void onParking() override { refresh(); }
    void onUnparked() override { buildRows(); }
    void drawPage(zGfx2D* gfx, const zRGBA& base) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void readLayout();
    // The price of the next level of the category at that level.
    static int32_t priceAt(int32_t category, int32_t level);
    void drawRowSprites(zGfx2D* gfx, const cUpgradeEntry& entry) const;
    void drawRowTexts(zGfx2D* gfx, const cUpgradeEntry& entry) const;
    bool isRowHeld(const cUpgradeEntry& entry) const;

    std::vector<cGlaControllerButton*> m_rowButtons;

    int32_t m_maxLevel = MAX_LEVEL;
    zVec2f m_pointsTextPos;
    zVec2f m_nameOffset;
    zVec2f m_costOffset;
    // The widths the name and the cost line are kept within.
    float m_nameWidth = 0.0f;
    float m_costWidth = 0.0f;
    zVec2f m_maxOffset;
    zSprite* m_starSprite = nullptr;                // not owned
    zSprite* m_blankStarSprite = nullptr;           // not owned
    zSprite* m_rowBackgroundSprite = nullptr;       // not owned
    zSprite* m_maxSprite = nullptr;                 // not owned
    zSprite* m_maxTextSprite = nullptr;             // not owned
    zSprite* m_maxStarBackgroundSprite = nullptr;   // not owned
    zSprite* m_goldStarSprite = nullptr;            // not owned
};
