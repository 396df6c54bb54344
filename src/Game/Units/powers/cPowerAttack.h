#pragma once
// One use of a drop-slot item, made by the HUD's power bar (or a pickup):
// the bar aims it with activateAt, then calls exactly one of commit or
// cancel; the power acts on its next update and deletes itself when its
// work is done. An instant power needs no aiming: the bar commits it when it
// is released over the bar. The bar refunds itemKind after a cancel.

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Units/powers/cDropSlotPowers.h"

#include <cstdint>

class cPowerAttack : public cVorlashObject, public cPlacedPower {
    Z_DECLARE_CLASS(cPowerAttack)
public:
    // Drop-slot item kinds that make powers.
    static constexpr int32_t ITEM_BOMB = 0;
    static constexpr int32_t ITEM_BUNKER_BUSTER = 1;
    static constexpr int32_t ITEM_AIR_STRIKE = 5;
    static constexpr int32_t ITEM_SUPPLY_DROP = 6;
    static constexpr int32_t ITEM_SUPER_BOOST = 7;

    // The pointer moved to this world position.
    void activateAt(const zVec2f& position) override = 0;
    void commit() override { committed = true; }
    void cancel() override { cancelled = true; }

    // What the HUD's bar reads.
    zWorld2Obj& getPowerObject() override { return *this; }
    int32_t getPowerType() const override { return itemKind; }
    bool isUsed() const override { return committed; }
    bool isCancelled() const override { return cancelled; }
    bool isInstant() const override { return instant; }

    bool committed = false;
    // Cancelled, or finished with its work.
    bool cancelled = false;
    bool instant = false;
    int32_t itemKind = 0;
};
