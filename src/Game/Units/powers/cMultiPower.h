#pragma once
// The super-boost item: committed, it gives its tank the multi boost for
// 20 s and goes. It needs no aiming; it deletes itself when cancelled or
// once its tank is gone.

#include "Game/Units/powers/cPowerAttack.h"

class cPlayerTank;
class zEventUpdate;

class cMultiPower : public cPowerAttack {
    Z_DECLARE_CLASS(cMultiPower)
public:
    static constexpr float BOOST_SECONDS = 20.0f;

    explicit cMultiPower(cPlayerTank* tank);

    void activateAt(const zVec2f&) override {}
    void onUpdate(zEventUpdate* event);

private:
    zWeakRefT<cPlayerTank> m_tank;
};
