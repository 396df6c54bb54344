/*
 * A component that reacts to its owner's destroy event by spawning a separate world object at the
 * owner's position. That object holds the target-destroyed effect. It then plays the level's
 * objective-destroyed sound.
 */
#include "Game/Level/cObjectiveTargetDestroyCreator.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Level/cObjectiveTargetDestroyEffect.h"
#include "audio/zAudioSystem.h"
#include "core/zEventHandlerT.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cObjectiveTargetDestroyCreator, zComponent2)
Z_REGISTER_CLASS(cObjectiveTargetDestroyCreator, nullptr);

cObjectiveTargetDestroyCreator::cObjectiveTargetDestroyCreator() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cObjectiveTargetDestroyCreator, cEventObjectDestroyed>(
        this, &cObjectiveTargetDestroyCreator::onObjectDestroyed)));
}

void cObjectiveTargetDestroyCreator::onObjectDestroyed(cEventObjectDestroyed*) {
    const zWorld2Obj* owner = getWorldObj();
    // Without an owner or a layer, nothing is spawned and no sound plays.
    zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    if (!layer)
        return;
    // The effect gets its own object, which deletes itself once the animation ends.
    auto* place = new zWorld2Obj();
    place->setPosition(owner->getPosition());
    place->addComponent(new cObjectiveTargetDestroyEffect());
    layer->addObject(place);
    // The sound is skipped when the level resources or their sound are missing.
    if (zSound* sound = gLevelResources ? gLevelResources->objectiveDestroyedSound : nullptr)
        playUiSound(SOUND_GROUP, sound, 1.0f, 1.0f, false);
}
