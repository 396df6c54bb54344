#pragma once
// One use of a drop-slot item, made by the HUD's power bar (or a pickup):
// the bar aims it with activateAt, then calls exactly one of commit or
// cancel; the power acts on its next update and deletes itself when its
// work is done. An instant power needs no aiming: the bar commits it when it
// is released over the bar. The bar refunds itemKind after a cancel.

#include "Game/Base/cVorlashObject.h"

#include <cstdint>

class cPowerAttack : public cVorlashObject {
    Z_DECLARE_CLASS(cPowerAttack)
public:
    // Drop-slot item kinds that make powers.
    static constexpr int32_t ITEM_BOMB = 0;
    static constexpr int32_t ITEM_BUNKER_BUSTER = 1;
    static constexpr int32_t ITEM_AIR_STRIKE = 5;
    static constexpr int32_t ITEM_SUPPLY_DROP = 6;
    static constexpr int32_t ITEM_SUPER_BOOST = 7;

    // The pointer moved to this world position.
    virtual void activateAt(const zVec2f& position) = 0;
    virtual void commit() { committed = true; }
    virtual void cancel() { cancelled = true; }

    bool committed = false;
    // Cancelled, or finished with its work.
    bool cancelled = false;
    bool instant = false;
    int32_t itemKind = 0;
};

// The power the bar makes for an item kind (none for kinds without one),
// for the tank the multi boost boosts.
cPowerAttack* createPowerForItem(int32_t itemKind, cVorlashObject* tank);
