#pragma once
// The power slot bar along the bottom of the HUD: one slot per entry of the
// player's drop-slot loadout, laid out in a row centred on the bar's offset.
// Built by the HUD object, which fills it from the loadout and reads the
// slot positions. Its drawing, pointer tests and power flags come with the
// power input.

#include "core/math/zVec2f.h"
#include "core/zString.h"
#include "world2D/zRenderable2.h"

#include <array>
#include <cstdint>
#include <vector>

class zFont;
class zSprite;

// One power as the bar shows it.
struct cPickupSlot {
    zString name;
    int32_t powerType = 0;
    zSprite* icon = nullptr; // not owned
    bool flashing = false;
    bool active = false;
    bool wildCardPending = false;
    bool highlighted = false;
    float pulsePhase = 0.0f;
    // Centre on the HUD, in HUD pixels.
    zVec2f position;
    bool revealing = false;
};

class cPickupMenu : public zRenderable2 {
    Z_DECLARE_CLASS(cPickupMenu)
public:
    static constexpr int32_t POWER_TYPE_COUNT = 9;
    static constexpr int32_t WILD_CARD = 8;
    // Pixels between neighbouring slot backgrounds.
    static constexpr float SLOT_GAP = 4.0f;

    // Images from the HUD resources, the count font from the common ones.
    cPickupMenu();

    // Appends a copy of the power's record and widens the bar by one pitch.
    void appendSlot(int32_t powerType);
    // Empties the displayed slots; the width stays.
    void clearSlots();
    // Centres the displayed slots on the offset, one pitch apart.
    void relayout();
    // Where the power's slot was last laid out; (0, 0) before.
    zVec2f getSlotPosition(int32_t powerType) const;
    // The bar's record of the power (asserted 0-8).
    cPickupSlot& powerSlot(int32_t powerType);
    const cPickupSlot& powerSlot(int32_t powerType) const;

    void render(zGfx2D*) override {}

    std::vector<cPickupSlot> barSlots;
    zSprite* ammoBadge = nullptr;      // not owned
    zSprite* slotBackground = nullptr; // not owned
    zSprite* activeFrame = nullptr;    // not owned
    zVec2f pointer;
    zVec2f pointerLocal;
    float barWidth = 0.0f;
    float barHeight = 0.0f;
    int32_t selectedIndex = -1;
    zFont* countFont = nullptr; // not owned
    bool showButtonHints = false;
    // Half the distance between slot centres.
    float halfPitch = 0.0f;
    std::array<cPickupSlot, POWER_TYPE_COUNT> powerSlots;

private:
    void initPowerSlot(int32_t powerType);
};
