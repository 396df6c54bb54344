#pragma once
// The explosion of an object that is being destroyed, by the kind (1-19)
// and size (0-3) its definition gives ("Explosion Type", "ExplosionSize"):
// the kind's class, sized from the object's bounds, with the kind's sound,
// at the centre of the object on the enemy side and naming no source, in
// the object's layer. A critical hit adds a critical spark there.

#include "Game/Base/weapons/cExplosionKind.h"

#include <cstdint>

class cExplosion;
class cVorlashObject;
class zAABB2f;

// The source must be in a layer. None for a kind outside 1-19 (a critical
// spark is still made); a size outside 0-3 is brought into it, with a log line.
cExplosion* createExplosion(int32_t size, cVorlashObject* source, int32_t kind, bool critical);

// The source's bounds relative to its position: its body's box, else its
// first scene renderable's, else (-1, -1, 1, 1).
zAABB2f explosionBoundsOf(cVorlashObject* source);
