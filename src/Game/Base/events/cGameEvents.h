#pragma once
// Every game event class.

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
