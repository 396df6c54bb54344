/*
 * Gives its tank the multi boost in the first update after commit, then deletes itself in that
 * same update. A cancel or a lost tank ends it without a boost.
 */
#include "Game/Units/powers/cMultiPower.h"

#include "Game/Units/player/cPlayerTank.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

Z_DEFINE_CLASS(cMultiPower, cPowerAttack)
Z_REGISTER_CLASS(cMultiPower, nullptr);

// m_tank is a weak reference, so a tank deleted in the meantime reads as null.
cMultiPower::cMultiPower(cPlayerTank* boosted) : m_tank(boosted) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cMultiPower, zEventUpdate>(this, &cMultiPower::onUpdate)));
    itemKind = ITEM_SUPER_BOOST;
    instant = true;
}

void cMultiPower::onUpdate(zEventUpdate*) {
    if (isDeleted())
        return;
    cPlayerTank* boosted = m_tank.get();
    if (committed && boosted)
        boosted->activateBoost(cPlayerTank::BOOST_MULTI, BOOST_SECONDS);
    if (committed || cancelled || !boosted)
        deleteObject();
}
