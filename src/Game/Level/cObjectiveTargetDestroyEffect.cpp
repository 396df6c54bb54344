/*
 * Plays the level resources' target-destroyed scene on the object carrying it. It then deletes
 * that object from its own update once no controller is playing.
 */
#include "Game/Level/cObjectiveTargetDestroyEffect.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cObjectiveTargetDestroyEffect, zGlaAnimRenderable)

cObjectiveTargetDestroyEffect::cObjectiveTargetDestroyEffect() {
    // The base class's update handlers are deleted first. That leaves this class's onUpdate, which
    // calls the base update itself, as the only handler, so the base update runs once per tick.
    deleteEventHandlers(this, zEventUpdate::getStaticClass());
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cObjectiveTargetDestroyEffect, zEventUpdate>(this, &cObjectiveTargetDestroyEffect::onUpdate)));
    cGlaSceneState* state = gLevelResources ? gLevelResources->targetDestroyedState : nullptr;
    setState(state);
    if (state && state->isAnimated())
        play(false, PLAY_SPEED);
}

void cObjectiveTargetDestroyEffect::onUpdate(zEventUpdate* event) {
    zGlaAnimRenderable::onUpdate(event);
    const cGlaControllerScene* current = getCurrentController();
    if (current && current->isPlaying())
        return;
    zWorld2Obj* owner = getWorldObj();
    // The isDeleted check keeps deletion from being requested again on ticks that come before the
    // object is actually removed.
    if (owner && !owner->isDeleted())
        owner->deleteObject();
}
