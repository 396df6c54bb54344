#pragma once
// What a destructible object drops when it is destroyed, read from its
// object definition; the object embeds one and hands it to the item drops.

#include <cstdint>

class cGlaScene;

class cPickupDrop {
public:
    // Reads "Pickup", "Gold Amount", "Drop-Health" and "Drop-Big-Gold"; on
    // easy difficulty the health chance doubles, up to 100.
    void readFromDef(const cGlaScene& definition, bool allowSpecial);
    // Every field back to 0; the enabled flag set.
    void clear();

    int32_t pickup = 0;
    int32_t goldAmount = 0;
    int32_t dropHealth = 0;
    int32_t dropBigGold = 0;
    bool allowSpecialDrops = false;
    bool enabled = true;
};
