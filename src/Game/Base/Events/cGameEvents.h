#pragma once
// Every game event class.

#include "Game/Base/Events/cAIEvents.h"
#include "Game/Base/Events/cDamageEvents.h"
#include "Game/Base/Events/cFlowEvents.h"
#include "Game/Base/Events/cHudEvents.h"
#include "Game/Base/Events/cObjectiveEvents.h"
