#pragma once
// Marks an objective target whose destruction shows the target-destroyed
// effect: when its owner is destroyed it puts a new world object carrying a
// cObjectiveTargetDestroyEffect at the owner's position in the owner's
// layer, and plays the target-destroyed sound. cObjective::addTarget adds
// it and cObjective::removeTarget takes it off.

#include "core/zComponent2.h"

class cEventObjectDestroyed;

class cObjectiveTargetDestroyCreator : public zComponent2 {
    Z_DECLARE_CLASS(cObjectiveTargetDestroyCreator)
public:
    // UI sounds play on this group.
    static constexpr uint32_t SOUND_GROUP = 1;

    cObjectiveTargetDestroyCreator();

private:
    void onObjectDestroyed(cEventObjectDestroyed* event);
};
