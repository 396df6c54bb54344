/*
 * Fills a pickup drop from the props of an object definition scene, or resets it to its defaults.
 */
#include "Game/Base/cPickupDrop.h"

#include "gla/cGlaSet.h"

void cPickupDrop::readFromDef(const cGlaScene& definition, bool allowSpecial) {
    pickup = (int32_t)definition.getEnumProp(u"Pickup");
    goldAmount = (int32_t)definition.getEnumProp(u"Gold Amount");
    dropHealth = definition.getIntProp(u"Drop-Health");
    dropBigGold = definition.getIntProp(u"Drop-Big-Gold");
    // The special-drop flag comes from the caller, not from the definition.
    allowSpecialDrops = allowSpecial;
}

// Resetting to a default-constructed drop clears every field at once.
void cPickupDrop::clear() { *this = cPickupDrop(); }
