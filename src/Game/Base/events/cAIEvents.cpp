/*
 * Defines and registers the class records of the AI events, then their constructors, each of which
 * only copies its arguments into fields. Only cEventConvoyDestroyed is registered with a binding,
 * bindEventWithConstructor for its own type. Every other class gets nullptr. Pointers are stored
 * exactly as passed, with no ownership taken and no null check.
 */
#include "Game/Base/events/cAIEvents.h"

#include "Game/Base/events/cScriptEventBinding.h"

Z_DEFINE_CLASS(cEventSetInitialTarget, zEvent)
Z_REGISTER_CLASS(cEventSetInitialTarget, nullptr);
Z_DEFINE_CLASS(cEventSetPatrolPath, zEvent)
Z_REGISTER_CLASS(cEventSetPatrolPath, nullptr);
Z_DEFINE_CLASS(cEventSetAttackZone, zEvent)
Z_REGISTER_CLASS(cEventSetAttackZone, nullptr);
Z_DEFINE_CLASS(cEventSetSpawnPath, zEvent)
Z_REGISTER_CLASS(cEventSetSpawnPath, nullptr);
Z_DEFINE_CLASS(cEventSetSpawner, zEvent)
Z_REGISTER_CLASS(cEventSetSpawner, nullptr);
Z_DEFINE_CLASS(cEventSetConvoy, zEvent)
Z_REGISTER_CLASS(cEventSetConvoy, nullptr);
Z_DEFINE_CLASS(cEventSetConvoyTarget, zEvent)
Z_REGISTER_CLASS(cEventSetConvoyTarget, nullptr);
Z_DEFINE_CLASS(cEventSetConvoyTargetOnPath, zEvent)
Z_REGISTER_CLASS(cEventSetConvoyTargetOnPath, nullptr);
// The only AI event registered with a binding, instantiated for its own default-constructible
// type.
Z_DEFINE_CLASS(cEventConvoyDestroyed, zEvent)
Z_REGISTER_CLASS(cEventConvoyDestroyed, bindEventWithConstructor<cEventConvoyDestroyed>);
Z_DEFINE_CLASS(cConvoyReachedEnd, zEvent)
Z_REGISTER_CLASS(cConvoyReachedEnd, nullptr);
Z_DEFINE_CLASS(cEventPropaganda, zEvent)
Z_REGISTER_CLASS(cEventPropaganda, nullptr);
Z_DEFINE_CLASS(cEventSetEnemy, zEvent)
Z_REGISTER_CLASS(cEventSetEnemy, nullptr);
Z_DEFINE_CLASS(cEventPlayerEnteredAttackZone, zEvent)
Z_REGISTER_CLASS(cEventPlayerEnteredAttackZone, nullptr);
Z_DEFINE_CLASS(cEventPlayerLeftAttackZone, zEvent)
Z_REGISTER_CLASS(cEventPlayerLeftAttackZone, nullptr);
Z_DEFINE_CLASS(cEventPlayGunAnim, zEvent)
Z_REGISTER_CLASS(cEventPlayGunAnim, nullptr);
Z_DEFINE_CLASS(cEventMovementDone, zEvent)
Z_REGISTER_CLASS(cEventMovementDone, nullptr);

// The target may be null; it is stored unchecked.
cEventSetInitialTarget::cEventSetInitialTarget(cVorlashObject* target) : target(target) {}

cEventSetPatrolPath::cEventSetPatrolPath(cPathObject* path) : path(path) {}

// The name is copied, so the caller's string need not outlive the event.
cEventSetAttackZone::cEventSetAttackZone(const zString& zoneName) : zoneName(zoneName) {}

cEventSetSpawnPath::cEventSetSpawnPath(zWorld2Obj* spawnPath, zWorld2Obj* curve)
    : spawnPath(spawnPath), curve(curve) {}

// Both points are copied by value; the spawner pointer is kept as given.
cEventSetSpawner::cEventSetSpawner(zWorld2Obj* spawner, const zVec2f& doorPoint, const zVec2f& beyondDoorPoint)
    : spawner(spawner), doorPoint(doorPoint), beyondDoorPoint(beyondDoorPoint) {}

cEventSetConvoy::cEventSetConvoy(cConvoyManager* convoy) : convoy(convoy) {}

// The heading is stored as given, without being wrapped into any range.
cEventSetConvoyTarget::cEventSetConvoyTarget(const zVec2f& slotPoint, float heading)
    : slotPoint(slotPoint), heading(heading) {}

// Progress is not clamped, so values outside 0 to 1 pass through unchanged.
cEventSetConvoyTargetOnPath::cEventSetConvoyTargetOnPath(float progress) : progress(progress) {}

cEventSetEnemy::cEventSetEnemy(zWorld2Obj* enemy) : enemy(enemy) {}

cEventPlayerEnteredAttackZone::cEventPlayerEnteredAttackZone(const zVec2f& playerPosition)
    : playerPosition(playerPosition) {}

// The animation name is copied, not checked against any gun animation.
cEventPlayGunAnim::cEventPlayGunAnim(const zString& animationName) : animationName(animationName) {}
