#pragma once
// The game's component of the "Main" layer: it receives the layer's update
// and its object, transform, renderable and component notifications and does
// nothing with them, marking the layer as the game's.

#include "world2D/zWorld2Layer.h"

class zEventAddObjectToLayer;
class zEventObjectComponentsChanged;
class zEventRemoveObjectFromLayer;
class zEventRenderablesChanged;
class zEventSyncTransformFromPhysics;
class zEventTransformChanged;
class zEventUpdate;

class cVorlashLayer : public zWorld2LayerComponent {
    Z_DECLARE_CLASS(cVorlashLayer)
public:
    cVorlashLayer();

private:
    void onUpdate(zEventUpdate* event);
    void onAddObject(zEventAddObjectToLayer* event);
    void onRemoveObject(zEventRemoveObjectFromLayer* event);
    void onTransformChanged(zEventTransformChanged* event);
    void onSyncTransform(zEventSyncTransformFromPhysics* event);
    void onRenderablesChanged(zEventRenderablesChanged* event);
    void onComponentsChanged(zEventObjectComponentsChanged* event);
};
