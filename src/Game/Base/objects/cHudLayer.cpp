/*
 * Finds the HUD layer at its fixed index in the world's layer list and forwards events to its
 * objects, doing nothing whenever a link is missing.
 */
#include "Game/Base/objects/cHudLayer.h"

#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

zWorld2Layer* getHudLayer(const zWorld2* world) {
    if (!world || world->getLayers().size() <= HUD_LAYER_INDEX)
        return nullptr;
    return world->getLayers()[HUD_LAYER_INDEX];
}

void sendEventToHudLayer(const zWorld2Obj* sender, zEvent* event) {
    if (zWorld2Layer* hud = getHudLayer(sender ? sender->getWorld() : nullptr))
        hud->sendEventToObjects(event);
}
