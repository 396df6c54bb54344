#pragma once
// How much show the effects put on, read from the display settings: slow
// devices run reduced effects (fewer particles, no smoke shadows) and
// devices other than the desktop emit trails only on every other frame.
// Without display settings the effects run in full, not on the desktop.

#include <cstdint>

bool effectsReduced();
bool effectsOnDesktop();
// The count, halved (integer division) with reduced effects.
int32_t halvedWhenReduced(int32_t count);
