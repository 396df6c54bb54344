#pragma once
// Events that wire the AI to targets, paths, spawners and convoys, and those
// of scripted motion. All are sent, never posted; the objects they name are
// not kept alive by them.

#include "Game/Base/events/cEventClass.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"

class cConvoyManager;
class cPathObject;
class cVorlashObject;
class zWorld2Obj;

class cEventSetInitialTarget : public zEvent {
    C_EVENT_CLASS(cEventSetInitialTarget)
    explicit cEventSetInitialTarget(cVorlashObject* target);

    cVorlashObject* target;
};

// No path means none.
class cEventSetPatrolPath : public zEvent {
    C_EVENT_CLASS(cEventSetPatrolPath)
    explicit cEventSetPatrolPath(cPathObject* path);

    cPathObject* path;
};

// The zone is found by name at world initialisation.
class cEventSetAttackZone : public zEvent {
    C_EVENT_CLASS(cEventSetAttackZone)
    explicit cEventSetAttackZone(const zString& zoneName);

    zString zoneName;
};

class cEventSetSpawnPath : public zEvent {
    C_EVENT_CLASS(cEventSetSpawnPath)
    cEventSetSpawnPath(zWorld2Obj* spawnPath, zWorld2Obj* curve);

    zWorld2Obj* spawnPath;
    zWorld2Obj* curve;
};

class cEventSetSpawner : public zEvent {
    C_EVENT_CLASS(cEventSetSpawner)
    cEventSetSpawner(zWorld2Obj* spawner, const zVec2f& doorPoint, const zVec2f& beyondDoorPoint);

    zWorld2Obj* spawner;
    zVec2f doorPoint;       // world units
    zVec2f beyondDoorPoint; // world units
};

// No convoy releases the unit.
class cEventSetConvoy : public zEvent {
    C_EVENT_CLASS(cEventSetConvoy)
    explicit cEventSetConvoy(cConvoyManager* convoy);

    cConvoyManager* convoy;
};

class cEventSetConvoyTarget : public zEvent {
    C_EVENT_CLASS(cEventSetConvoyTarget)
    cEventSetConvoyTarget(const zVec2f& slotPoint, float heading);

    zVec2f slotPoint;
    float heading; // radians
};

class cEventSetConvoyTargetOnPath : public zEvent {
    C_EVENT_CLASS(cEventSetConvoyTargetOnPath)
    explicit cEventSetConvoyTargetOnPath(float progress);

    float progress; // along the convoy path, 0 to 1
};

// Scripts can make one and send it themselves.
class cEventConvoyDestroyed : public zEvent {
    C_EVENT_CLASS(cEventConvoyDestroyed)
    cEventConvoyDestroyed() = default;
};

class cConvoyReachedEnd : public zEvent {
    C_EVENT_CLASS(cConvoyReachedEnd)
    cConvoyReachedEnd() = default;
};

class cEventPropaganda : public zEvent {
    C_EVENT_CLASS(cEventPropaganda)
    cEventPropaganda() = default;
};

class cEventSetEnemy : public zEvent {
    C_EVENT_CLASS(cEventSetEnemy)
    explicit cEventSetEnemy(zWorld2Obj* enemy);

    zWorld2Obj* enemy;
};

class cEventPlayerEnteredAttackZone : public zEvent {
    C_EVENT_CLASS(cEventPlayerEnteredAttackZone)
    explicit cEventPlayerEnteredAttackZone(const zVec2f& playerPosition);

    zVec2f playerPosition; // world units
};

class cEventPlayerLeftAttackZone : public zEvent {
    C_EVENT_CLASS(cEventPlayerLeftAttackZone)
    cEventPlayerLeftAttackZone() = default;
};

class cEventPlayGunAnim : public zEvent {
    C_EVENT_CLASS(cEventPlayGunAnim)
    explicit cEventPlayGunAnim(const zString& animationName);

    zString animationName;
};

class cEventMovementDone : public zEvent {
    C_EVENT_CLASS(cEventMovementDone)
    cEventMovementDone() = default;
};
