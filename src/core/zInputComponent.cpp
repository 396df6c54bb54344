/*
 * Adds the owning world object to the world link's input objects when the component is added to a
 * layer, and removes it when the component leaves the layer. Both handlers do nothing when
 * getWorldObj answers null.
 */
#include "core/zInputComponent.h"

#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "core/zWorldLink.h"

Z_DEFINE_CLASS(zInputComponent, zComponent2)
Z_REGISTER_CLASS(zInputComponent, nullptr);

// The handlers are registered here, so the component reacts to layer events from construction on.
zInputComponent::zInputComponent() {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zInputComponent, zEventAddedToLayer>(this, &zInputComponent::onAddedToLayer)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zInputComponent, zEventRemovedFromLayer>(this, &zInputComponent::onRemovedFromLayer)));
}

void zInputComponent::onAddedToLayer(zEventAddedToLayer*) {
    if (zWorld2Obj* object = getWorldObj())
        getWorldLink()->addInputObject(object);
}

void zInputComponent::onRemovedFromLayer(zEventRemovedFromLayer*) {
    if (zWorld2Obj* object = getWorldObj())
        getWorldLink()->removeInputObject(object);
}
