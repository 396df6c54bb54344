#pragma once
// Events of damage, destruction and alerts. All are sent, never posted.

#include "Game/Base/events/cEventClass.h"
#include "core/math/zVec2f.h"

#include <cstdint>

class cPlayerProxy;
class zWorld2Obj;

// Damage dealt to the object it is sent to.
class cEventTakeDamage : public zEvent {
    C_EVENT_CLASS(cEventTakeDamage)
    enum Kind : int32_t {
        KIND_BULLET = 0,
        KIND_EXPLOSION = 1,
        KIND_FIRE = 2,
        KIND_SHELL_IMPACT = 3,
        KIND_RAMMING = 4,
    };
    enum Flags : int32_t {
        FLAG_DIRECT_HIT = 2,
        FLAG_BOMB = 4,
        FLAG_CRITICAL = 8, // quadruples the damage
        FLAG_FALL_OFF = 16,
    };

    cEventTakeDamage(float amount, const zVec2f& direction, const zVec2f& hitPosition, int32_t damageKind,
                     int32_t flags);
    cEventTakeDamage(float amount, const zVec2f& direction, const zVec2f& hitPosition, float extra1, float extra2,
                     int32_t damageKind, int32_t flags);

    float amount;
    zVec2f direction;   // unit vector of the hit
    zVec2f hitPosition; // world units
    // Two further values, 0 unless a sender sets them.
    float extra1;
    float extra2;
    int32_t damageKind;
    int32_t flags;
};

// Damage that takeDamage applied.
class cEventBeenDamaged : public zEvent {
    C_EVENT_CLASS(cEventBeenDamaged)
    explicit cEventBeenDamaged(float damage);

    float damage;
};

// Tells an object to run its destruction.
class cEventDestroy : public zEvent {
    C_EVENT_CLASS(cEventDestroy)
    cEventDestroy(const zVec2f& direction, const zVec2f& position, int32_t damageKind, bool critical);

    zVec2f direction;
    zVec2f position;
    int32_t damageKind;
    bool critical;
};

class cEventObjectDestroyed : public zEvent {
    C_EVENT_CLASS(cEventObjectDestroyed)
    cEventObjectDestroyed() = default;
};

class cEventBuildingBitDestroyed : public zEvent {
    C_EVENT_CLASS(cEventBuildingBitDestroyed)
    cEventBuildingBitDestroyed() = default;
};

// A piece of a segmented structure lost a neighbour.
class cEventNeighbourDestroyed : public zEvent {
    C_EVENT_CLASS(cEventNeighbourDestroyed)
    explicit cEventNeighbourDestroyed(bool side);

    bool side; // true: the next neighbour is gone; false: the previous one
};

class cEventAlertToEnemy : public zEvent {
    C_EVENT_CLASS(cEventAlertToEnemy)
    explicit cEventAlertToEnemy(zWorld2Obj* source);

    zWorld2Obj* source; // the alerting object; not kept alive
};

class cEventEnemyAlert : public zEvent {
    C_EVENT_CLASS(cEventEnemyAlert)
    cEventEnemyAlert(const zVec2f& enemyPosition, const zVec2f& enemyFacing);

    zVec2f enemyPosition;
    zVec2f enemyFacing; // unit vector
};

// A spawned unit's object was deleted; sent to its spawner.
class cEventSpawnedObjectDestroyed : public zEvent {
    C_EVENT_CLASS(cEventSpawnedObjectDestroyed)
    explicit cEventSpawnedObjectDestroyed(zWorld2Obj* unit);

    zWorld2Obj* unit;
};

class cEventPlayerDestroyed : public zEvent {
    C_EVENT_CLASS(cEventPlayerDestroyed)
    // No proxy: the form the tank itself sends.
    cEventPlayerDestroyed();
    explicit cEventPlayerDestroyed(cPlayerProxy* respawnProxy);

    cPlayerProxy* respawnProxy;
};
