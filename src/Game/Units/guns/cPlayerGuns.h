#pragma once
// The player tank's four guns: the cannon (always usable) and the three power
// weapons (minigun, flame thrower, rocket launcher) whose shots draw on the
// ammunition of the player's current tank record. Each shows its turret
// scene of the weapon level ("<prefix><level + 1>" of the object
// definitions) and plays the firing sounds of its level. Made and owned by
// the player tank.

#include "Game/Units/guns/cFixedGun.h"

#include <cstdint>
#include <vector>

class cPlayerTank;
class zParticleSystem;
class zRenderableParticleSystem;
class zSoundSource;

class cPlayerGun : public cFixedGun {
    Z_DECLARE_CLASS(cPlayerGun)
public:
    // Shows the level's turret, and its sounds when the gun has sound lists.
    void setWeaponLevel(int32_t level) override;

    // The player tank the shots read, when the living one is a cPlayerTank.
    static cPlayerTank* playerTank();

protected:
    // At the origin with the level-0 turret of the prefix; the turret
    // states of the four levels are kept.
    explicit cPlayerGun(const char16_t* scenePrefix);

    // The firing sound lists by level 0, 1 and 2 or more; none: silent.
    virtual const std::vector<zSound*>* soundsForLevel(int32_t level) const;
    // Team, owner, collision filter, the ignored tank body, placement and layer.
    void launch(cVorlashObject* shot, const zVec2f& position, bool ignoreTankBody);
    // One round of the tank's current gun's count, never below 0.
    void useAmmunition();
};

class cGunPlayerCannon : public cPlayerGun {
    Z_DECLARE_CLASS(cGunPlayerCannon)
public:
    static constexpr float RELOAD_TIME = 0.01f;
    static constexpr float TURN_SPEED = 5.0f;
    static constexpr int32_t SOUND_PRIORITY = 10;

    cGunPlayerCannon();
    int32_t fireShot(float angle) override;

protected:
    const std::vector<zSound*>* soundsForLevel(int32_t level) const override;
};

class cGunPlayerMiniGun : public cPlayerGun {
    Z_DECLARE_CLASS(cGunPlayerMiniGun)
public:
    static constexpr float RELOAD_TIME = 0.1f;
    static constexpr int32_t SPARK_CAPACITY = 64;

    cGunPlayerMiniGun();
    int32_t fireShot(float angle) override;

    zRenderableParticleSystem* sparks = nullptr;

protected:
    const std::vector<zSound*>* soundsForLevel(int32_t level) const override;

private:
    void spawnSparks(const cGunMuzzle& muzzle);
};

class cGunPlayerFlameThrower : public cPlayerGun {
    Z_DECLARE_CLASS(cGunPlayerFlameThrower)
public:
    static constexpr float RELOAD_TIME = 0.01f;
    static constexpr float FLAME_SPEED = 20.0f;
    // Flames start this far behind the muzzle along their direction.
    static constexpr float FLAME_START_BACK = 0.13f;
    static constexpr int32_t PLAYER_RAY_FILTER = 5;
    static constexpr int32_t ENEMY_RAY_FILTER = 6;

    cGunPlayerFlameThrower();
    ~cGunPlayerFlameThrower() override;
    int32_t fireShot(float angle) override;
    // The base update, then the loops go once the gun stops or its stream is gone.
    void onFlameUpdate(zEventUpdate* event);

private:
    zWeakRefT<cVorlashObject> m_stream;
};

class cGunPlayerRocketLauncher : public cPlayerGun {
    Z_DECLARE_CLASS(cGunPlayerRocketLauncher)
public:
    static constexpr int32_t SOUND_PRIORITY = 6;
    // Side muzzles splay their rockets by this share of their bearing.
    static constexpr float SPLAY = 0.2f;

    cGunPlayerRocketLauncher();
    int32_t fireShot(float angle) override;

protected:
    const std::vector<zSound*>* soundsForLevel(int32_t level) const override;

private:
    size_t m_nextMuzzle = 0;
};
