/*
 * Registers one handler for the layer's update and for each of its object, transform, renderable
 * and component notifications. Every handler body is empty, so the component keeps no state and
 * changes nothing when the events arrive. Behaviour added to a handler runs for each matching
 * notification the layer receives.
 */
#include "Game/Base/objects/cVorlashLayer.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"

Z_DEFINE_CLASS(cVorlashLayer, zWorld2LayerComponent)
Z_REGISTER_CLASS(cVorlashLayer, nullptr);

cVorlashLayer::cVorlashLayer() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cVorlashLayer, zEventUpdate>(this, &cVorlashLayer::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cVorlashLayer, zEventAddObjectToLayer>(this, &cVorlashLayer::onAddObject)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVorlashLayer, zEventRemoveObjectFromLayer>(this, &cVorlashLayer::onRemoveObject)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVorlashLayer, zEventTransformChanged>(this, &cVorlashLayer::onTransformChanged)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVorlashLayer, zEventSyncTransformFromPhysics>(this, &cVorlashLayer::onSyncTransform)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVorlashLayer, zEventRenderablesChanged>(this, &cVorlashLayer::onRenderablesChanged)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVorlashLayer, zEventObjectComponentsChanged>(this, &cVorlashLayer::onComponentsChanged)));
}

// These run on every matching notification, such as every transform change of an object in the
// layer, so work added here runs that often.
void cVorlashLayer::onUpdate(zEventUpdate*) {}
void cVorlashLayer::onAddObject(zEventAddObjectToLayer*) {}
void cVorlashLayer::onRemoveObject(zEventRemoveObjectFromLayer*) {}
void cVorlashLayer::onTransformChanged(zEventTransformChanged*) {}
void cVorlashLayer::onSyncTransform(zEventSyncTransformFromPhysics*) {}
void cVorlashLayer::onRenderablesChanged(zEventRenderablesChanged*) {}
void cVorlashLayer::onComponentsChanged(zEventObjectComponentsChanged*) {}
