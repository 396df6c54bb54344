/*
 * Each query answers false without display settings; halving uses integer division, so 5 becomes
 * 2.
 */
#include "Game/Effects/cEffectQuality.h"

#include "Game/Base/settings/cDisplaySettings.h"

bool effectsReduced() { return gDisplaySettings && gDisplaySettings->lowEnd; }

bool effectsOnDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }

int32_t halvedWhenReduced(int32_t count) { return effectsReduced() ? count / 2 : count; }
