#pragma once
// The power slot bar along the bottom of the HUD: one slot per entry of the
// player's drop-slot loadout, laid out in a row centred on the bar's offset,
// each with its icon, a count badge and its state (the fitted gun power
// framed green, the power being placed drawn larger, the unused wild card
// pulsing, the wild card's reveal). Built by the HUD object, which fills it
// from the loadout, hit-tests it with the pointer and reads the slot
// positions.

#include "core/math/zVec2f.h"
#include "core/zObject.h"
#include "core/zString.h"
#include "world2D/zRenderable2.h"

#include <array>
#include <cstdint>
#include <vector>

class cEventDeactivateFlashingPower;
class cEventFlashPickup;
class cEventPlayerDestroyed;
class cGlaControllerScene;
class cPlayerTankRecord;
class zEventUpdate;
class zEventWorldInitialise;
class zFont;
class zSprite;

// One power as the bar shows it.
struct cPickupSlot {
    zString name;
    int32_t powerType = 0;
    zSprite* icon = nullptr; // not owned
    // The active frame untinted until the next update.
    bool flashing = false;
    // The active frame tinted green.
    bool active = false;
    // The unused wild card; its icon pulses.
    bool wildCardPending = false;
    // Drawn at HIGHLIGHT_SCALE.
    bool highlighted = false;
    // Seconds modulo 1; drives the wild card's pulse.
    float pulsePhase = 0.0f;
    // Centre on the HUD, in HUD pixels.
    zVec2f position;
    // The wild card's reveal plays over this slot.
    bool revealing = false;
};

class cPickupMenu : public zRenderable2 {
    Z_DECLARE_CLASS(cPickupMenu)
public:
    enum PowerType : int32_t {
        POWER_BOMB = 0,
        POWER_BUNKER_BUSTER = 1,
        POWER_MINIGUN = 2,
        POWER_FLAMER = 3,
        POWER_ROCKETS = 4,
        POWER_AIRSTRIKE = 5,
        POWER_SUPPLY_DROP = 6,
        POWER_INVINCIBILITY = 7,
        WILD_CARD = 8,
        POWER_TYPE_COUNT = 9,
    };
    // Pixels between neighbouring slot backgrounds.
    static constexpr float SLOT_GAP = 4.0f;
    // The count badge's place from the slot centre, as shares of the background.
    static constexpr float BADGE_X = 0.28f;
    static constexpr float BADGE_Y = 0.32f;
    // The icon sits this share of its height above the slot centre.
    static constexpr float ICON_RAISE = 0.1f;
    static constexpr float HIGHLIGHT_SCALE = 1.1f;
    // The wild card's reveal plays at this speed.
    static constexpr float REVEAL_SPEED = 0.5f;
    // Slots that get a pad button hint.
    static constexpr size_t HINTED_SLOTS = 4;

    // Images and the reveal player from the HUD resources, the count font
    // from the common ones.
    cPickupMenu();
    ~cPickupMenu() override;

    // Whether the power is a gun power (minigun, flamer, rockets).
    static bool isGunPower(int32_t powerType);
    // The tank's gun a gun power fits, and the gun power of a gun (-1 for the cannon).
    static int32_t gunOfPower(int32_t powerType);
    static int32_t powerOfGun(int32_t gun);

    // Appends a copy of the power's record and widens the bar by one pitch.
    void appendSlot(int32_t powerType);
    // Empties the displayed slots; the width stays.
    void clearSlots();
    // Centres the displayed slots on the offset, one pitch apart.
    void relayout();
    // Remembers the point and selects the slot under it (-1 off the bar).
    void hitTest(const zVec2f& point);
    // The last tested point lies inside the bar, edges included.
    bool isPointerInside() const;
    // The displayed slot under the last tested point: the left edge selects
    // nothing, a border between two slots the left one.
    int32_t slotIndexAtPointer() const;
    // The wild card's slot becomes the power, whose reveal starts.
    void replaceSlot(int32_t displayIndex, int32_t powerType);
    void highlightSlot(int32_t powerType);
    void clearHighlights();
    // The gun to fit after the current one: the next gun power of the first
    // tank record's loadout with ammunition left (its record turns active),
    // else the cannon.
    int32_t nextGunPower(int32_t currentGun);
    // Where the power's slot was last laid out; (0, 0) before.
    zVec2f getSlotPosition(int32_t powerType) const;
    // The bar's record of the power (asserted 0-8).
    cPickupSlot& powerSlot(int32_t powerType);
    const cPickupSlot& powerSlot(int32_t powerType) const;
    cGlaControllerScene* getRevealPlayer() const;

    void render(zGfx2D* gfx) override;

    std::vector<cPickupSlot> barSlots;
    float barWidth = 0.0f;
    float barHeight = 0.0f;
    zVec2f badgeOffset;
    int32_t selectedIndex = -1;
    zFont* countFont = nullptr; // not owned
    bool showButtonHints = false;
    // Half the distance between slot centres.
    float halfPitch = 0.0f;

private:
    void initPowerSlot(int32_t powerType);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onFlashPickup(cEventFlashPickup* event);
    void onDeactivateFlashingPower(cEventDeactivateFlashingPower* event);
    void onPlayerDestroyed(cEventPlayerDestroyed* event);

    void drawSlot(zGfx2D& gfx, const cPickupSlot& shown);
    void drawSlotIcon(zGfx2D& gfx, const cPickupSlot& record, zSprite* icon);
    void drawCounts(zGfx2D& gfx);
    void drawButtonHints(zGfx2D& gfx);

    zSprite* m_ammoBadge = nullptr;      // not owned
    zSprite* m_activeFrame = nullptr;    // not owned
    // The HUD resources' "WildCardActivate" player.
    zWeakRef m_wildCardAnim;
    zVec2f m_pointerLocal;
    std::array<cPickupSlot, POWER_TYPE_COUNT> m_powerSlots;

    zSprite* m_slotBackground = nullptr; // not owned
    zVec2f m_pointer;
};
