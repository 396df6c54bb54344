#pragma once
// Marks an objective target whose destruction plays the target-destroyed
// effect. The effect is not part of the game yet: for now the component
// only marks.

#include "core/zComponent2.h"

class cObjectiveTargetDestroyCreator : public zComponent2 {
    Z_DECLARE_CLASS(cObjectiveTargetDestroyCreator)
};
