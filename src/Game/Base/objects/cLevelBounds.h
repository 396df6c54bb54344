#pragma once
// The current level's rectangle in world units (min x, min y, max x, max y):
// zeroed when a level loader is made, set from the ground while the level is
// built, and given to the "Main" layer as its bounds rectangle, inside which
// the player camera keeps its view.

#include "core/math/zAABB2f.h"

extern zAABB2f gLevelBounds;
