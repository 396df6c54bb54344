#pragma once
// The world's second layer, "HUD", which holds the HUD object: objective,
// level and HUD events are sent at once to every object in it.

#include <cstddef>

class zEvent;
class zWorld2;
class zWorld2Layer;
class zWorld2Obj;

constexpr size_t HUD_LAYER_INDEX = 1;

// None when the world has fewer layers.
zWorld2Layer* getHudLayer(const zWorld2* world);
// Sends the event at once to every object of the HUD layer of the sender's
// world; nothing when the sender is in no world or the world has no HUD layer.
void sendEventToHudLayer(const zWorld2Obj* sender, zEvent* event);
