#pragma once
// The drop-slot page of the upgrade screen, on the scene "DropSlotsScreen":
// the nine drop powers in a grid with their ammunition, and four drop slots
// that hold the powers the HUD's slot bar offers in play. The player drags
// powers into the unlocked slots; tapping a power opens the buy screen for
// more of it; on touch devices the next locked slot is bought with gold,
// while on the desktop slots 2, 3 and 4 unlock as levels 4, 7 and 10 are
// completed. The loadout lives in the current tank record, which the page
// reads when built or shown again after parking and writes after every
// change. "BuyGold" opens the gold store, which only a platform with a
// store offers.

#include "Game/UI/shop/cShopItems.h"
#include "Game/UI/shop/cShopPage.h"

#include <array>
#include <vector>

class cBuyUpgradeScreen;
class cGlaControllerButton;
class cGlaControllerRectangle;
class cGlaControllerSprite;
class cPlayerTankRecord;
class zSprite;

class cEditDropSlotsMenu : public cShopPage {
    Z_DECLARE_CLASS(cEditDropSlotsMenu)
public:
    static constexpr int32_t POWER_COUNT = 9;
    static constexpr int32_t SLOT_COUNT = 4;
    static constexpr int32_t NONE = -1;
    // A touch that moves further than this is a drag, else a tap.
    static constexpr float TAP_DISTANCE = 30.0f;
    static constexpr float HELD_SCALE = 0.9f;
    static constexpr float HELD_POSITION_FACTOR = 1.1111112f;
    // On the desktop, slots 2, 3 and 4 unlock with these level records completed.
    static constexpr int32_t UNLOCKING_LEVELS[SLOT_COUNT] = {-1, 3, 6, 9};

    // The touch area: left, top, right, bottom.
    struct Area {
        float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
        bool contains(const zVec2f& point) const;
    };

    explicit cEditDropSlotsMenu(cBaseMenu* host);

    void onButton(const zString& action) override;
    void onSubMenuClosed() override;

    // The slots and the powers' ammunition from the current tank record.
    void readSlots();
    // The filled slots and the unlocked count into the current tank record,
    // the ammunition back; on the desktop, slots unlocked by completed levels.
    void writeSlots();

    int32_t stateTouch(int32_t phase, int32_t argument);
    // Takes neither touches nor actions until the page is parked.
    int32_t stateIdle(int32_t phase, int32_t argument);

    // The price line drawn under a power.
    static zString priceLine(const cDropPowerEntry& power);
    // What the desktop draws under a locked slot: the level whose win opens
    // it ("WIN LEVEL 4"); empty for the first slot, which is never locked.
    static zString unlockLine(int32_t slot);
    // The power or slot whose rectangle holds the point (page coordinates), or NONE.
    int32_t powerAt(const zVec2f& point) const;
    int32_t slotAt(const zVec2f& point) const;
    // Whether the slot is locked and the one before it unlocked.
    bool isNextSlotToBuy(int32_t slot) const;

    std::vector<cDropPowerEntry> powers;
    std::vector<cDropSlotEntry> slots;
    int32_t selectedSlot = NONE;
    int32_t draggedPower = NONE;

protected:
    void onParking() override;
    void onUnparked() override { readSlots(); }
    void drawPage(zGfx2D* gfx, const zRGBA& base) override;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void buildPowers();
    void buildSlots();
    void readLayout();
    void updateGlows();
    // Starts the touch state when touch 0 comes down on a power or a slot.
    void checkNewTouch();
    // Touch 0 relative to the page, and whether it is down.
    bool touchDown() const;
    zVec2f touchPoint() const;
    void trackTouch(const zVec2f& point);
    void releaseTouch();
    void dropDraggedPower();
    void openBuyScreen(cBuyUpgradeScreen* screen);
    void drawSlots(zGfx2D* gfx) const;
    void drawGrid(zGfx2D* gfx) const;
    void drawTexts(zGfx2D* gfx) const;
    bool isDragging() const;

    std::array<cGlaControllerRectangle*, POWER_COUNT> m_powerRects{};
    std::array<cGlaControllerRectangle*, SLOT_COUNT> m_slotRects{};
    cGlaControllerButton* m_buyGoldButton = nullptr;
    bool m_extraSlotsLogged = false;

    Area m_touchArea;
    zSprite* m_dropBackgroundSprite = nullptr; // not owned
    zSprite* m_slotOutlineSprite = nullptr;    // not owned
    zSprite* m_unlockSlotSprite = nullptr;     // not owned
    zSprite* m_iconHighlightSprite = nullptr;  // not owned
    zSprite* m_ammoBackgroundSprite = nullptr; // not owned
    zVec2f m_dragStart;
    cGlaControllerSprite* m_buyGlow = nullptr;
    cGlaControllerSprite* m_goldGlow = nullptr;
    zVec2f m_priceOffset;
    zVec2f m_nameOffset;
    zVec2f m_ammoOffset;
    zVec2f m_slotNumberOffset;
    zVec2f m_slotNameOffset;
    // The widths the names of the grid and of the slots are kept within.
    float m_nameWidth = 0.0f;
    float m_slotNameWidth = 0.0f;
    zVec2f m_slotIconOffset;
    zVec2f m_goldTextPos;

    float m_dragDistance = 0.0f;
    zVec2f m_iconOffset;
};
