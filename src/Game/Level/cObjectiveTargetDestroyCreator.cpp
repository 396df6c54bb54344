#include "Game/Level/cObjectiveTargetDestroyCreator.h"

Z_DEFINE_CLASS(cObjectiveTargetDestroyCreator, zComponent2)
Z_REGISTER_CLASS(cObjectiveTargetDestroyCreator, nullptr);
