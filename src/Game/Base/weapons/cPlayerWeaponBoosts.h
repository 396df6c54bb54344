#pragma once
// The player tank's two weapon boosts as the shots and effects below the
// tank's own layer see them: the tank's class implements this interface,
// and readers find it on the object of gPlayerTank.

class cPlayerWeaponBoosts {
public:
    virtual ~cPlayerWeaponBoosts() = default;
    virtual bool isCannonBoostRunning() const = 0;
    virtual bool isMultiBoostRunning() const = 0;
};

// The boosts of the living player tank, or none.
const cPlayerWeaponBoosts* findPlayerWeaponBoosts();
// Whether the player tank runs its cannon or its multi boost now.
bool isPlayerWeaponBoostRunning();
