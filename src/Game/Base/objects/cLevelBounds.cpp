/*
 * Defines the level rectangle, empty at the origin until set.
 */
#include "Game/Base/objects/cLevelBounds.h"

zAABB2f gLevelBounds(0.0f, 0.0f, 0.0f, 0.0f);
