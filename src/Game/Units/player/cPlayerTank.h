#pragma once
// The tank the player drives: a vehicle built from the definition "Sherman"
// with direct or heading drive, four turret guns of which one is mounted (a
// child) at a time, upgrade levels from the player's first tank record,
// timed boosts, a flashing invincibility and its own hit and destruction
// sounds. It owns the guns that are not mounted. Destroyed, it leaves a
// cPlayerProxy that rebuilds it when the respawn menu asks, clear of what
// fills the place.

#include "Game/Base/weapons/cPlayerWeaponBoosts.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zRGBA.h"

#include <array>
#include <cstdint>

class cEventSwitchWeapon;
class cTankSpeedTrailRenderable;

class cPlayerTank : public cVehicleTD, public cPlayerWeaponBoosts {
    Z_DECLARE_CLASS(cPlayerTank)
public:
    enum GunIndex : int32_t { GUN_MINIGUN = 0, GUN_FLAMER = 1, GUN_CANNON = 2, GUN_ROCKETS = 3, GUN_COUNT = 4 };
    enum BoostKind : int32_t { BOOST_SPEED = 0, BOOST_ARMOUR = 1, BOOST_POWER = 2, BOOST_MULTI = 3 };
    enum UpgradeKind : int32_t {
        UPGRADE_ARMOUR = 0,
        UPGRADE_GUN_DAMAGE = 1,
        UPGRADE_FIRE_RATE = 2,
        UPGRADE_MANOEUVRABILITY = 3,
        UPGRADE_REGENERATION = 4,
        UPGRADE_SPEED = 5,
        UPGRADE_RAMMING = 6,
    };
    static constexpr float DEFAULT_BOOST_DURATION = 15.0f;
    static constexpr float DEFAULT_INVINCIBILITY = 20.0f;
    static constexpr int32_t TRACK_QUADS = 128;
    static constexpr int32_t HIT_SOUND_PRIORITY = 9;
    static constexpr int32_t LOUD_SOUND_PRIORITY = 11;
    static const char16_t* const DEFINITION_NAME;
    static const zRGBA FLASH_RED;
    static const zRGBA INVINCIBLE_BLUE;
    static const zRGBA BOOST_GREY;

    cPlayerTank(const zVec2f& position, float angle);
    ~cPlayerTank() override;

    void updateMovement() override;
    void takeDamage(cEventTakeDamage* event) override;
    void setDriveInput(float steer, float throttle) override;

    void switchWeapon(int32_t index);
    void activateBoost(int32_t kind, float duration);
    void setInvincible(bool on);
    void setInvincibleFor(float duration);
    void applyUpgrades();
    void applyGunUpgrades();
    void updateBoosts(float dt);

    float getBoostRemaining(int32_t kind) const;
    bool isPowerBoosted() const { return powerBoostActive || multiBoostActive; }
    bool isCannonBoostRunning() const override { return powerBoostActive; }
    bool isMultiBoostRunning() const override { return multiBoostActive; }
    zVec2f getMuzzlePosition() const;
    cFixedGun* getGun(int32_t index) const;

    void onUpdate(zEventUpdate* event);
    void onWorldInitialiseTank(zEventWorldInitialise* event);
    void onDestroyTank(cEventDestroy* event);
    void onSwitchWeapon(cEventSwitchWeapon* event);

    bool armourBoostActive = false;
    bool powerBoostActive = false;
    bool speedBoostActive = false;
    bool multiBoostActive = false;
    float armourBoostLeft = 1.0f;
    float speedBoostLeft = 1.0f;
    float boostDuration = DEFAULT_BOOST_DURATION;
    bool invincible = false;
    float invincibilityDuration = DEFAULT_INVINCIBILITY;
    float invincibilityLeft = 0.0f;
    int32_t gunIndex = GUN_CANNON;
    std::array<cFixedGun*, GUN_COUNT> guns{};
    cTankSpeedTrailRenderable* speedTrail = nullptr;
    float steerInput = 1.0f;
    float throttleInput = 1.0f;
    bool driveInputPending = false;
    // Set by a respawn: joining its layer where a solid body (its wreck,
    // mostly) fills its place, the tank moves to free ground nearby.
    bool comeUpClear = false;

private:
    // The level of an upgrade kind in the first tank record, held to 0-3.
    static uint32_t upgradeLevel(int32_t kind);
    void createGuns();
    void mountGun(cFixedGun* gun);
    // Flash colour and level of the tank's and the mounted gun's renderables.
    void setFlash(const zRGBA& colour, float level);
    void setFlashColour(const zRGBA& colour);
    // The engine sound of the speed level, and the speed state after a boost.
    void restoreEngineByLevel();
    void endSpeedState();
    void showSpeedTrail(bool shown);

    float m_powerBoostLeft = 1.0f;
    float m_multiBoostLeft = 1.0f;
    float m_glowTimeLeft = 1.0f;
    float m_glowDuration = DEFAULT_BOOST_DURATION;

    zRGBA m_glowColour;
};

// The drop-slot item kind whose count a gun index fires (minigun 2, flamer 3,
// rockets 4); -1 for the cannon and other indices.
int32_t ammunitionKindOfGun(int32_t gunIndex);

// The flash of a pulsing glow: the phase
// pulses at 0.5 Hz for the first three quarters of the duration, then at 4 Hz.
float pulsingFlashLevel(float elapsed, float duration);
