#pragma once
// Makes its owner one of the world's input objects while the owner is in a
// layer, so that the world sends it zEventInputUpdate every update.

#include "core/zComponent2.h"

class zEventAddedToLayer;
class zEventRemovedFromLayer;

class zInputComponent : public zComponent2 {
    Z_DECLARE_CLASS(zInputComponent)
public:
    zInputComponent();

    void onAddedToLayer(zEventAddedToLayer* event);
    void onRemovedFromLayer(zEventRemovedFromLayer* event);
};
