/*
 * Fills a destructible object's drop settings from its definition and resets them by assigning a
 * default-made drop.
 */
#include "Game/Base/drops/cPickupDrop.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "gla/cGlaSet.h"

namespace {

constexpr int32_t EASY_DIFFICULTY = 0;
// Chances are percentages.
constexpr int32_t MAX_CHANCE = 100;

} // namespace

void cPickupDrop::readFromDef(const cGlaScene& definition, bool allowSpecial) {
    pickup = (int32_t)definition.getEnumProp(u"Pickup");
    goldAmount = (int32_t)definition.getEnumProp(u"Gold Amount");
    dropHealth = definition.getIntProp(u"Drop-Health");
    dropBigGold = definition.getIntProp(u"Drop-Big-Gold");
    allowSpecialDrops = allowSpecial;
    // Example: a health chance of 30 becomes 60, and any chance of 50 or more becomes 100. Without
    // player stats it is left as read.
    if (gPlayerStats && gPlayerStats->difficulty == EASY_DIFFICULTY)
        dropHealth = dropHealth >= MAX_CHANCE / 2 ? MAX_CHANCE : dropHealth * 2;
}

// Assigning a fresh default also sets enabled back to true.
void cPickupDrop::clear() { *this = cPickupDrop(); }
