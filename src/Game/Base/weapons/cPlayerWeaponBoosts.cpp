/*
 * Finds the weapon-boost view of the player tank with a dynamic cast, so a missing tank, or one
 * whose class lacks the interface, gives null and no boost.
 */
#include "Game/Base/weapons/cPlayerWeaponBoosts.h"

#include "Game/Base/objects/cPlayerTankLink.h"

const cPlayerWeaponBoosts* findPlayerWeaponBoosts() {
    return dynamic_cast<const cPlayerWeaponBoosts*>(findPlayerTank());
}

bool isPlayerWeaponBoostRunning() {
    const cPlayerWeaponBoosts* boosts = findPlayerWeaponBoosts();
    return boosts && (boosts->isCannonBoostRunning() || boosts->isMultiBoostRunning());
}
