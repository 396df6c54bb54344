#pragma once
// The bomb and bunker-buster items: a bomb held high over the spot the
// pointer aims at, dropped there on commit; a cancel removes it without an
// explosion. The power is gone in the update that lets the bomb fall.

#include "Game/Units/powers/cPowerAttack.h"

class cDepthObject;
class zEventUpdate;
class zEventWorldInitialise;

class cDropItemPower : public cPowerAttack {
    Z_DECLARE_CLASS(cDropItemPower)
public:
    static constexpr float HOLD_HEIGHT = 64.0f;
    static constexpr float SHADOW_FACTOR_GAIN = 2.0f;

    // Kinds 0 and 1 hold a bomb of that type; other kinds hold nothing.
    explicit cDropItemPower(int32_t kind);
    ~cDropItemPower() override;

    void activateAt(const zVec2f& position) override;
    void cancel() override;

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    zWeakRefT<cDepthObject> droppedObject;

private:
    // The bomb until it joins a layer.
    cDepthObject* m_unplaced = nullptr;
};
