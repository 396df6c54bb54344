/*
 * Defines and registers every world event class as a direct subclass of zEvent, none with a
 * binding function.
 */
#include "core/zEventWorld.h"

// Each use both defines one class and registers it, so no class in the list is defined without
// being registered.
#define Z_DEFINE_WORLD_EVENT(T) \
    Z_DEFINE_CLASS(T, zEvent)   \
    Z_REGISTER_CLASS(T, nullptr);

Z_DEFINE_WORLD_EVENT(zEventWorldInitialise)
Z_DEFINE_WORLD_EVENT(zEventAddedToLayer)
Z_DEFINE_WORLD_EVENT(zEventRemovedFromLayer)
Z_DEFINE_WORLD_EVENT(zEventObjectDeleted)
Z_DEFINE_WORLD_EVENT(zEventChildAdded)
Z_DEFINE_WORLD_EVENT(zEventChildRemoved)
Z_DEFINE_WORLD_EVENT(zEventAddObjectToLayer)
Z_DEFINE_WORLD_EVENT(zEventRemoveObjectFromLayer)
Z_DEFINE_WORLD_EVENT(zEventSyncTransformFromPhysics)
Z_DEFINE_WORLD_EVENT(zEventTransformChanged)
Z_DEFINE_WORLD_EVENT(zEventTransformChanged3D)
Z_DEFINE_WORLD_EVENT(zEventRenderableAdded)
Z_DEFINE_WORLD_EVENT(zEventRenderableRemoved)
Z_DEFINE_WORLD_EVENT(zEventRenderablesChanged)
Z_DEFINE_WORLD_EVENT(zEventObjectComponentsChanged)
