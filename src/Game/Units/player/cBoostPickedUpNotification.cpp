/*
 * Builds an animated renderable from the first state of the given scene, plays it once when that
 * state animates, and deletes the object on the first update where the renderable has no current
 * controller or that controller has stopped playing.
 */
#include "Game/Units/player/cBoostPickedUpNotification.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"

Z_DEFINE_CLASS(cBoostPickedUpNotification, zWorld2Obj)

namespace {

constexpr float kPlaySpeed = 1.0f;

} // namespace

cBoostPickedUpNotification::cBoostPickedUpNotification(cGlaScene* scene) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBoostPickedUpNotification, zEventUpdate>(this, &cBoostPickedUpNotification::onUpdate)));
    anim = new zGlaAnimRenderable();
    addComponent(anim);
    // The front state is taken only when the scene exists and has states; otherwise the state is
    // set to null and nothing is played.
    cGlaSceneState* first = scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
    anim->setState(first);
    if (first && first->isAnimated())
        anim->play(false, kPlaySpeed);
}

void cBoostPickedUpNotification::onUpdate(zEventUpdate*) {
    const cGlaControllerScene* player = anim->getCurrentController();
    if (!player || !player->isPlaying())
        deleteObject();
}
