#pragma once
// The soldiers' shooting and throwing weapons: the rifle (bullets scattered
// to one side, a muzzle flash), the bazooka (a rocket scattered either way,
// recoil) and the thrown item (grenade or dynamite lobbed at the target).
// Type 1 soldiers carry tougher values. The flame thrower has a file of its
// own.

#include "Game/Units/guns/cWeapon.h"
#include "Game/Units/guns/cWeaponMuzzleFlash.h"

class cWeaponRifle : public cWeapon {
    Z_DECLARE_CLASS(cWeaponRifle)
public:
    static constexpr float RELOAD_TIME = 0.1f;
    static constexpr int32_t SOUND_PRIORITY = 2;

    explicit cWeaponRifle(int32_t soldierType);

    // Spread 6 degrees less one per level; the look grows with the level.
    void setLevel(int32_t newLevel) override;
    cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) override;
    void render(zGfx2D* gfx) override;

    void onUpdate(zEventUpdate* event);

    const cWeaponMuzzleFlash& getMuzzleFlash() const { return m_muzzleFlash; }

private:
    cWeaponMuzzleFlash m_muzzleFlash;
};

class cWeaponBazooka : public cWeapon {
    Z_DECLARE_CLASS(cWeaponBazooka)
public:
    static constexpr float RELOAD_TIME = 1.0f;
    // The push on the owner's body, backwards along the shot.
    static constexpr float RECOIL_FORCE = 100.0f;
    static constexpr int32_t SOUND_PRIORITY = 2;

    explicit cWeaponBazooka(int32_t soldierType);

    void setLevel(int32_t newLevel) override;
    cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) override;

    void onUpdate(zEventUpdate* event);
};

class cWeaponThrown : public cWeapon {
    Z_DECLARE_CLASS(cWeaponThrown)
public:
    static constexpr int32_t ITEM_GRENADE = 3;
    static constexpr int32_t ITEM_DYNAMITE = 4;
    static constexpr float RELOAD_TIME = 1.0f;

    cWeaponThrown(int32_t itemKind, int32_t soldierType);

    void setLevel(int32_t newLevel) override;
    // Dynamite for item kind 4, else a grenade, flying from the muzzle to the target.
    cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) override;

    void onUpdate(zEventUpdate* event);
    void onDestroy(class cEventDestroy* event);

    int32_t itemKind;
};

// The scatter of rifle, bazooka and thrown weapons: 6 degrees less one per level.
float soldierWeaponSpread(int32_t level);
