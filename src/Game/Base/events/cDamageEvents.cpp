/*
 * Defines and registers the damage and destruction event classes, then constructors that copy
 * their arguments. cEventObjectDestroyed is the only one registered with bindEventForScripts; the
 * rest get nullptr. Neither damage nor flags are interpreted here.
 */
#include "Game/Base/events/cDamageEvents.h"

#include "Game/Base/events/cScriptEventBinding.h"

Z_DEFINE_CLASS(cEventTakeDamage, zEvent)
Z_REGISTER_CLASS(cEventTakeDamage, nullptr);
Z_DEFINE_CLASS(cEventBeenDamaged, zEvent)
Z_REGISTER_CLASS(cEventBeenDamaged, nullptr);
Z_DEFINE_CLASS(cEventDestroy, zEvent)
Z_REGISTER_CLASS(cEventDestroy, nullptr);
// The only damage event bound for scripts.
Z_DEFINE_CLASS(cEventObjectDestroyed, zEvent)
Z_REGISTER_CLASS(cEventObjectDestroyed, bindEventForScripts);
Z_DEFINE_CLASS(cEventBuildingBitDestroyed, zEvent)
Z_REGISTER_CLASS(cEventBuildingBitDestroyed, nullptr);
Z_DEFINE_CLASS(cEventNeighbourDestroyed, zEvent)
Z_REGISTER_CLASS(cEventNeighbourDestroyed, nullptr);
Z_DEFINE_CLASS(cEventAlertToEnemy, zEvent)
Z_REGISTER_CLASS(cEventAlertToEnemy, nullptr);
Z_DEFINE_CLASS(cEventEnemyAlert, zEvent)
Z_REGISTER_CLASS(cEventEnemyAlert, nullptr);
Z_DEFINE_CLASS(cEventSpawnedObjectDestroyed, zEvent)
Z_REGISTER_CLASS(cEventSpawnedObjectDestroyed, nullptr);
Z_DEFINE_CLASS(cEventPlayerDestroyed, zEvent)
Z_REGISTER_CLASS(cEventPlayerDestroyed, nullptr);

// The short form delegates to the full constructor with both extra values 0.
cEventTakeDamage::cEventTakeDamage(float amount, const zVec2f& direction, const zVec2f& hitPosition,
                                   int32_t damageKind, int32_t flags)
    : cEventTakeDamage(amount, direction, hitPosition, 0.0f, 0.0f, damageKind, flags) {}

// The amount is stored as passed. FLAG_CRITICAL does not scale it here, so any quadrupling is up
// to the receiver.
cEventTakeDamage::cEventTakeDamage(float amount, const zVec2f& direction, const zVec2f& hitPosition, float extra1,
                                   float extra2, int32_t damageKind, int32_t flags)
    : amount(amount), direction(direction), hitPosition(hitPosition), extra1(extra1), extra2(extra2),
      damageKind(damageKind), flags(flags) {}

cEventBeenDamaged::cEventBeenDamaged(float damage) : damage(damage) {}

cEventDestroy::cEventDestroy(const zVec2f& direction, const zVec2f& position, int32_t damageKind, bool critical)
    : direction(direction), position(position), damageKind(damageKind), critical(critical) {}

// The side is kept only as a bool: true for the next neighbour, false for the previous one.
cEventNeighbourDestroyed::cEventNeighbourDestroyed(bool side) : side(side) {}

cEventAlertToEnemy::cEventAlertToEnemy(zWorld2Obj* source) : source(source) {}

cEventEnemyAlert::cEventEnemyAlert(const zVec2f& enemyPosition, const zVec2f& enemyFacing)
    : enemyPosition(enemyPosition), enemyFacing(enemyFacing) {}

cEventSpawnedObjectDestroyed::cEventSpawnedObjectDestroyed(zWorld2Obj* unit) : unit(unit) {}

// The default form leaves respawnProxy null.
cEventPlayerDestroyed::cEventPlayerDestroyed() : respawnProxy(nullptr) {}

cEventPlayerDestroyed::cEventPlayerDestroyed(cPlayerProxy* respawnProxy) : respawnProxy(respawnProxy) {}
