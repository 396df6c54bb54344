/*
 * Registers the countdown's class and binds it to the objective it is made for.
 */
#include "Game/UI/cObjectiveTimer.h"

Z_DEFINE_CLASS(cObjectiveTimer, zRenderable2)

cObjectiveTimer::cObjectiveTimer(cObjective* objective) : objective(objective) {}
