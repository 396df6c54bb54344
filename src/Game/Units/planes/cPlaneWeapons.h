#pragma once
// The planes' weapons: the machine gun, whose bullets strike the ground at a
// range that sweeps a strafing run along the target's approach, and the bomb
// bay, which drops its items (bombs, supply canisters, parachuting
// commandos) in runs over the target with a pause between runs.

#include "Game/Units/guns/cWeapon.h"
#include "Game/Units/guns/cWeaponMuzzleFlash.h"

class cGlaPropList;

class cWeaponPlaneMinigun : public cWeapon {
    Z_DECLARE_CLASS(cWeaponPlaneMinigun)
public:
    static constexpr float RELOAD_TIME = 0.05f;
    static constexpr float MIN_STRAFE_DISTANCE = 20.0f;
    static constexpr float DEFAULT_RANGE = 15.0f;
    // The sweet spot: the squared distance within this of 20 squared.
    static constexpr float SWEET_SPOT_TOLERANCE = 16.0f;
    // Updates without a shot after which the next shot starts a new run.
    static constexpr int32_t RUN_END_UPDATES = 5;
    static constexpr int32_t SOUND_PRIORITY = 2;
    static const zRGBA SWEET_SPOT_GREEN;

    cWeaponPlaneMinigun();

    // The look grows with the level; no scatter.
    void setLevel(int32_t newLevel) override;
    cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) override;
    void render(zGfx2D* gfx) override;

    void onUpdate(zEventUpdate* event);

    // The bullet's flight for a target at T seen from the muzzle M while the
    // plane flies at V: the default range up close, else the strafing rule
    // (which latches the run's start). Always finite.
    float strafingRange(const zVec2f& target, const zVec2f& muzzle, const zVec2f& velocity);

    const cWeaponMuzzleFlash& getMuzzleFlash() const { return m_muzzleFlash; }

    float leadTime = 0.0f;
    bool sweetSpot = false;
    bool strafeLatched = false;
    zVec2f strafeStart;

private:
    cWeaponMuzzleFlash m_muzzleFlash;

    bool m_firedThisFrame = false;
    float m_minStrafeDistance = MIN_STRAFE_DISTANCE;
    float m_defaultRange = DEFAULT_RANGE;
    zVec2f m_aimPoint;
    int32_t m_idleUpdates = 0;
};

class cWeaponPlaneItems : public cWeapon {
    Z_DECLARE_CLASS(cWeaponPlaneItems)
public:
    static constexpr int32_t ITEM_BOMB = 7;
    static constexpr int32_t ITEM_SUPPLY = 11;
    static constexpr int32_t ITEM_COMMANDO = 12;
    static constexpr float DEFAULT_TIME_BETWEEN_DROPS = 0.2f;
    static constexpr float PAUSE_AFTER_RUN = 1.0f;
    // A run covers itemsPerRun x this units around the target.
    static constexpr float RUN_REACH_PER_ITEM = 1.414f;

    // "Time Between Drops" and "Amount Of Items" from the keys (at least one item).
    cWeaponPlaneItems(const cGlaPropList& keys, int32_t kind);
    // One item every 0.2 s.
    explicit cWeaponPlaneItems(int32_t kind);

    // Spread 3 degrees less one per level.
    void setLevel(int32_t newLevel) override;
    cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) override;

    void onUpdate(zEventUpdate* event);

    bool runFinished = false;
    int32_t itemsPerRun = 1;
    bool forceDrop = false;
    float pauseTimer = 0.0f;
    int32_t itemKind;
    int32_t commandoType = 0;

private:
    void registerHandlers();
    cVorlashObject* makeItem(float heading) const;

    float m_lastDistanceSq = -1.0f;
    int32_t m_itemsDropped = 0;
    bool m_runActive = false;
    float m_pauseAfterRun = PAUSE_AFTER_RUN;
};
