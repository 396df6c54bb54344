/*
 * Maps a drop-slot item kind to the power attack that carries it out, returning null for kinds
 * without one.
 */
#include "Game/Units/cPowerAttack.h"

#include "Game/Units/cDropItemPower.h"
#include "Game/Units/cGoodyPlaneAttack.h"
#include "Game/Units/cMultiPower.h"
#include "Game/Units/cPlayerTank.h"

Z_DEFINE_ABSTRACT_CLASS(cPowerAttack, cVorlashObject)
Z_REGISTER_CLASS(cPowerAttack, nullptr);

cPowerAttack* createPowerForItem(int32_t itemKind, cVorlashObject* tank) {
    switch (itemKind) {
    case cPowerAttack::ITEM_BOMB:
    case cPowerAttack::ITEM_BUNKER_BUSTER:
        // The item kind is passed on, so one class serves both bombs and both plane calls.
        return new cDropItemPower(itemKind);
    case cPowerAttack::ITEM_AIR_STRIKE:
    case cPowerAttack::ITEM_SUPPLY_DROP:
        return new cGoodyPlaneAttack(itemKind);
    case cPowerAttack::ITEM_SUPER_BOOST:
        // The super boost needs a player tank to boost; for any other tank, or none, no power is
        // made.
        return tank && tank->isKindOf(cPlayerTank::getStaticClass()) ? new cMultiPower(static_cast<cPlayerTank*>(tank))
                                                                      : nullptr;
    default:
        return nullptr;
    }
}
