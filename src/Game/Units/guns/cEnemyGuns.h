#pragma once
// The enemy side's turret guns, made from an object definition by its
// "Weapon Type": cannons, machine guns, rocket launchers (with or without a
// back-blast plume), flame throwers and the big shell cannon. Each launches
// its shots from its muzzles along the gun's angle on its carrier's side and
// in its carrier's name; the sound set depends on the kind, the weapon level
// and, for cannons, on whether a vehicle carries the gun.

#include "Game/Units/guns/cFixedGun.h"

#include <cstdint>

class cGlaElement;

// The definition's "Weapon Type" values that make a gun.
enum cWeaponType : uint32_t {
    WEAPON_TYPE_CANNON = 1,
    WEAPON_TYPE_MACHINE_GUN = 2,
    WEAPON_TYPE_ROCKET_LAUNCHER = 6,
    WEAPON_TYPE_FLAME_THROWER = 10,
    WEAPON_TYPE_BIG_SHELL_CANNON = 13,
    WEAPON_TYPE_ROCKET_LAUNCHER_NO_PLUME = 14,
};

// The gun the element's "Scene" defines; none without a scene or for another type.
cFixedGun* createGunForDef(cGlaElement& definition, bool mountedOnVehicle);

class cGunCannon : public cFixedGun {
    Z_DECLARE_CLASS(cGunCannon)
public:
    static constexpr int32_t SOUND_PRIORITY = 2;

    cGunCannon(cGlaElement& definition, bool mountedOnVehicle);
    int32_t fireShot(float angle) override;
};

class cGunMiniGun : public cFixedGun {
    Z_DECLARE_CLASS(cGunMiniGun)
public:
    explicit cGunMiniGun(cGlaElement& definition);
    int32_t fireShot(float angle) override;
};

class cGunRocketLauncher : public cFixedGun {
    Z_DECLARE_CLASS(cGunRocketLauncher)
public:
    static constexpr int32_t SOUND_PRIORITY = 6;
    // Side muzzles splay their rockets by this share of their bearing.
    static constexpr float SPLAY = 0.2f;

    cGunRocketLauncher(cGlaElement& definition, bool withPlume);
    // One rocket from the next muzzle in turn.
    int32_t fireShot(float angle) override;

    bool plume = true;

private:
    int32_t m_nextMuzzle = 0;
};

class cGunFlameThrower : public cFixedGun {
    Z_DECLARE_CLASS(cGunFlameThrower)
public:
    static constexpr float RELOAD_TIME = 0.01f;
    static constexpr float FLAME_SPEED = 20.0f;
    // Flames start this far behind the muzzle along their direction.
    static constexpr float FLAME_START_BACK = 0.13f;

    explicit cGunFlameThrower(cGlaElement& definition);
    ~cGunFlameThrower() override;
    // Feeds the stream; the first shot of a hold starts a new stream and loop.
    int32_t fireShot(float angle) override;
    // The base update; then the loops go once the gun stops or its stream is gone.
    void onFlameUpdate(zEventUpdate* event);

    zWeakRefT<cVorlashObject> stream;
};

class cBigShellCannon : public cFixedGun {
    Z_DECLARE_CLASS(cBigShellCannon)
public:
    static constexpr int32_t SOUND_PRIORITY = 2;

    explicit cBigShellCannon(cGlaElement& definition);
    int32_t fireShot(float angle) override;
};
