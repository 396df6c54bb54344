/*
 * Runs the tank upgrades page: one entry per upgrade category, with its level, next price and
 * whether the player's points cover it. readLayout turns scene elements into offsets from the
 * first row button, then buildRows fills the entries from the current tank record and enables or
 * disables each row button. Each visible update, refresh writes every level back to the tank
 * record and recomputes prices and affordability. An "UpgradeN" action marks that row pending and
 * opens the buy screen; when it closes with a purchase, onSubMenuClosed takes the price from the
 * points, raises the level and refreshes.
 */
#include "Game/UI/shop/cEditUpgradesMenu.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cBuyPointsScreen.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/UI/shop/cShopServices.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSprite.h"

#include <algorithm>

Z_DEFINE_CLASS(cEditUpgradesMenu, cShopPage)

using namespace menuElements;

namespace {

const char16_t* const kScene = u"Upgrades";
const zString kBuyPoints = u"BuyPoints";
const char16_t* const kBuyPointsButton = u"BuyPointsBtn";
const zString kUpgrade = u"Upgrade";
const zString kDeselect = u"Deselect";

// One row of the page: its title, the upgrade category whose level it shows, and the scene name of
// its icon sprite.
struct RowSpec {
    const char16_t* title;
    int32_t category;
    const char16_t* icon;
};

// By row; the "TANK SPEED" and "HEALTH REGEN" rows hold each other's category.
const RowSpec kRows[cEditUpgradesMenu::ROW_COUNT] = {
    {u"ARMOUR", cWeaponStats::UPGRADE_ARMOUR, u"IconArmour"},
    {u"GUN DAMAGE", cWeaponStats::UPGRADE_GUN_DAMAGE, u"IconGunDamage"},
    {u"FIRE RATE", cWeaponStats::UPGRADE_FIRE_RATE, u"IconFireRate"},
    {u"TURN SPEED", cWeaponStats::UPGRADE_MANOEUVRABILITY, u"IconTurnSpeed"},
    {u"TANK SPEED", cWeaponStats::UPGRADE_TANK_SPEED, u"IconTankSpeed"},
    {u"HEALTH REGEN", cWeaponStats::UPGRADE_HEALTH_REGEN, u"IconHealthRegen"},
    {u"RAMMING POWER", cWeaponStats::UPGRADE_RAMMING_POWER, u"IconRamming"},
    {u"GOLD", cWeaponStats::UPGRADE_GOLD_POWER, u"IconGold"},
};

// The row whose category it is.
int32_t rowOfCategory(int32_t category) {
    // Linear search of kRows; a category that no row lists gets row 0.
    for (int32_t row = 0; row < cEditUpgradesMenu::ROW_COUNT; ++row)
        if (kRows[row].category == category)
            return row;
    return 0;
}

// Row 0 gives "UpgradeBtn1", row 7 "UpgradeBtn8".
zString rowButtonName(int32_t row) { return u"UpgradeBtn" + shop::decimal(row + 1); }

// Points at the current tank's stored level for the category, or null with no tank or a category
// outside upgradeLevels; buildRows then reads level 0 and refresh skips the write.
uint8_t* levelSlot(int32_t category) {
    cPlayerTankRecord* tank = shop::currentTank();
    if (!tank || category < 0 || (size_t)category >= tank->upgradeLevels.size())
        return nullptr;
    return &tank->upgradeLevels[(size_t)category];
}

} // namespace

cEditUpgradesMenu::cEditUpgradesMenu(cBaseMenu* host) : cShopPage(host) {
    m_maxLevel = MAX_LEVEL;
    replaceHandler(this, &cEditUpgradesMenu::onWorldInitialise);
    replaceHandler(this, &cEditUpgradesMenu::onUpdate);
}

// ---- Handlers -----------------------------------------------------------------

void cEditUpgradesMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet)
        makeScene(kScene);
    // Layout before rows: buildRows reads the row buttons that readLayout collects.
    readLayout();
    buildRows();
    // Points are sold only through a store: without one the button is not offered.
    if (!shop::platformHasStore())
        if (cGlaControllerButton* buyPoints = button(scene.get(), kBuyPointsButton, false))
            buyPoints->setVisible(false);
    cSubMenu::eventWorldInitialise(event);
}

// Positions are kept as offsets from the first row button (the max background from the icon), so a
// row draws by adding its own button position; starStep is the spacing between stars, e.g.
// StarPos1 (40, 10) and StarPos2 (58, 10) give (18, 0).
void cEditUpgradesMenu::readLayout() {
    const cGlaControllerScene* shown = scene.get();
    // Cleared so a second read does not append a second set of buttons.
    m_rowButtons.clear();
    for (int32_t row = 0; row < ROW_COUNT; ++row)
        m_rowButtons.push_back(button(shown, rowButtonName(row)));
    const zVec2f firstButton = elementPosition(shown, rowButtonName(0));
    const zVec2f firstStar = elementPosition(shown, u"StarPos1");
    const zVec2f icon = elementPosition(shown, u"UpgradeIconPos");
    m_pointsTextPos = elementPosition(shown, u"PointsAvailablePos");
    starStep = elementPosition(shown, u"StarPos2") - firstStar;
    starOffset = firstStar - firstButton;
    iconOffset = icon - firstButton;
    m_nameOffset = elementPosition(shown, u"UpgradeName") - firstButton;
    m_costOffset = elementPosition(shown, u"NextUpgrade") - firstButton;
    m_nameWidth = sizeOf(rectangle(shown, u"UpgradeName")).x;
    m_costWidth = sizeOf(rectangle(shown, u"NextUpgrade")).x;
    m_maxOffset = elementPosition(shown, u"MaxBackgroundPos") - icon;
    m_starSprite = spriteOf(shown, u"StarSprite");
    m_blankStarSprite = spriteOf(shown, u"BlankStar");
    m_rowBackgroundSprite = spriteOf(shown, u"UpgradeBackgroundSprite");
    m_maxSprite = spriteOf(shown, u"MaxSprite");
    m_maxTextSprite = spriteOf(shown, u"MaxTextSprite");
    m_maxStarBackgroundSprite = spriteOf(shown, u"MaxStarBackgroundSprite");
    m_goldStarSprite = spriteOf(shown, u"GoldStarSprite");
    // The page draws the stars itself.
    setShown(sprite(shown, u"StarSprite", false), false);
}

void cEditUpgradesMenu::onUpdate(zEventUpdate*) {
    if (!isVisible())
        return;
    if (!updateStateMachine())
        return;
    // Runs each visible update, so affordability follows the points as they change.
    refresh();
}

// ---- Rows ---------------------------------------------------------------------

int32_t cEditUpgradesMenu::priceAt(int32_t category, int32_t level) {
    // The level is clamped to the price table: -1 reads index 0, and any level from kLevels up
    // reads the last price.
    const int32_t index = std::clamp(level, 0, (int32_t)cWeaponStats::kLevels - 1);
    return (int32_t)gWeaponStats.getUpgradePrices(category)[(uint32_t)index];
}

cGlaControllerButton* cEditUpgradesMenu::getRowButton(int32_t row) const {
    return row >= 0 && (size_t)row < m_rowButtons.size() ? m_rowButtons[(size_t)row] : nullptr;
}

// The last entry with that row wins; null if none.
cUpgradeEntry* cEditUpgradesMenu::findRow(int32_t row) {
    cUpgradeEntry* found = nullptr;
    for (cUpgradeEntry& entry : entries)
        if (entry.row == row)
            found = &entry;
    return found;
}

void cEditUpgradesMenu::buildRows() {
    points = shop::playerPoints();
    entries.clear();
    // Entries are made by category, each placed on the row rowOfCategory gives it, so the swapped
    // rows still get the right title, icon and button.
    for (int32_t category = 0; category < ROW_COUNT; ++category) {
        cUpgradeEntry entry;
        entry.row = rowOfCategory(category);
        entry.category = category;
        entry.title = kRows[entry.row].title;
        entry.icon = spriteOf(scene.get(), kRows[entry.row].icon);
        const uint8_t* stored = levelSlot(category);
        // A level past the top (a foreign save) counts as the top.
        entry.level = std::min<int32_t>(stored ? *stored : 0, m_maxLevel);
        entry.price = priceAt(category, entry.level);
        cGlaControllerButton* rowButton = getRowButton(entry.row);
        // A maxed row's button is off; so is one the points do not cover, e.g. 300 points against
        // a price of 500. A maxed row stays marked affordable.
        entry.maxed = entry.level >= m_maxLevel;
        setEnabled(rowButton, !entry.maxed);
        entry.affordable = true;
        entry.purchasePending = false;
        if (points < entry.price && !entry.maxed) {
            entry.affordable = false;
            setEnabled(rowButton, false);
        }
        entry.position = elementPosition(scene.get(), rowButtonName(entry.row));
        entries.push_back(entry);
    }
}

// Writes each entry's level into the tank record, which is how a purchase reaches it.
void cEditUpgradesMenu::refresh() {
    points = shop::playerPoints();
    for (cUpgradeEntry& entry : entries) {
        if (uint8_t* stored = levelSlot(entry.category))
            *stored = (uint8_t)entry.level;
        // Below the top, the price is re-read for the current level and the button re-enabled
        // whatever the points; a maxed row keeps its last price.
        if (entry.level < m_maxLevel) {
            entry.price = priceAt(entry.category, entry.level);
            entry.maxed = false;
            setEnabled(getRowButton(entry.row), true);
        } else {
            entry.maxed = true;
        }
        entry.affordable = points >= entry.price;
    }
}

// ---- Buttons and purchases ----------------------------------------------------

void cEditUpgradesMenu::onButton(const zString& action) {
    if (startsWith(action, kBuyPoints)) {
        shop::openOver(*this, new cBuyPointsScreen(this), cBuyPointsScreen::LAYERS_IN_FRONT);
    } else if (startsWith(action, kUpgrade)) {
        // The digits after "Upgrade" give the row counted from 1: "Upgrade3" opens row 2.
        const int32_t number = shop::numberAfter(action, kUpgrade.size());
        if (number < 1 || number > ROW_COUNT) {
            logText(u"Shop: the action [" + action + u"] names no upgrade row (1 to 8); ignored");
            return;
        }
        stateMachine.setState(menuState(&cEditUpgradesMenu::stateConfirm), number - 1);
    } else if (startsWith(action, kDeselect)) {
        // Clears every pending mark, so a later close of the buy screen credits no row.
        for (cUpgradeEntry& entry : entries)
            entry.purchasePending = false;
    }
}

// The state argument is the zero-based row; the pending mark is how onSubMenuClosed knows which
// row the buy screen was for.
int32_t cEditUpgradesMenu::stateConfirm(int32_t phase, int32_t row) {
    if (phase != cStatePhase::ENTER)
        return 0;
    cUpgradeEntry* entry = findRow(row);
    if (!entry) {
        stateMachine.setState(&cBaseMenu::stateRunning);
        return 0;
    }
    entry->purchasePending = true;
    shop::openOver(*this, new cBuyUpgradeScreen(entry, points, this), 0);
    return 0;
}

void cEditUpgradesMenu::onSubMenuClosed() {
    // Returns unless the closed sub-menu is a cBuyUpgradeScreen.
    auto* screen = dynamic_cast<cBuyUpgradeScreen*>(subMenu.get());
    if (!screen)
        return;
    cUpgradeEntry* bought = nullptr;
    // All pending marks are cleared; if several were set, the last one wins.
    for (cUpgradeEntry& entry : entries) {
        if (entry.purchasePending)
            bought = &entry;
        entry.purchasePending = false;
    }
    if (!screen->bought || !bought || bought->level >= m_maxLevel || !gPlayerStats)
        return;
    // Subtracts the price without going below zero: 800 points and a price of 500 leave 300, while
    // 300 points leave 0.
    gPlayerStats->victoryPoints =
        gPlayerStats->victoryPoints > bought->price ? gPlayerStats->victoryPoints - bought->price : 0;
    bought->level += 1;
    // refresh stores the new level in the tank record and reads the next price.
    refresh();
}
