/*
 * Defines the runtime class records of the four service event types.
 */
#include "platform/zServiceEvents.h"

Z_DEFINE_CLASS(zEventSetAchievement, zEvent)
Z_DEFINE_CLASS(zEventShowLumiqorSlim, zEvent)
Z_DEFINE_CLASS(zEventPurchase, zEvent)
Z_DEFINE_CLASS(zEventPurchaseComplete, zEvent)
