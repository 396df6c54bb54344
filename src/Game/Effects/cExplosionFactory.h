#pragma once
// The explosion of an object that is being destroyed, by the kind (1-19)
// and size (0-3) its definition gives ("Explosion Type", "ExplosionSize"):
// the kind's class, sized from the object's bounds, with the kind's sound,
// at the centre of the object on the enemy side and naming no source, in
// the object's layer. A critical hit adds a critical spark there.

#include <cstdint>

class cExplosion;
class cVorlashObject;
class zAABB2f;

// Explosion kinds of object definitions.
enum cExplosionKind : int32_t {
    EXPLOSION_NONE = 0,
    EXPLOSION_GENERIC = 1,
    EXPLOSION_ORDNANCE = 2,
    EXPLOSION_FUEL = 3,
    EXPLOSION_HAYSTACK = 4,
    EXPLOSION_LEAVES = 5,
    EXPLOSION_PALM_LEAVES = 6,
    EXPLOSION_BUILDING = 7,
    EXPLOSION_WALL = 8,
    EXPLOSION_WALL_2 = 9,
    EXPLOSION_TREE = 10,
    EXPLOSION_TREE_2 = 11,
    EXPLOSION_VEHICLE = 12,
    EXPLOSION_LARGE_VEHICLE = 13,
    EXPLOSION_METAL_LOCKER = 14,
    EXPLOSION_BIG_VEHICLE = 15,
    EXPLOSION_ELECTRICAL_GENERIC = 16,
    EXPLOSION_ELECTRICAL = 17,
    EXPLOSION_METAL_LOCKER_2 = 18,
    EXPLOSION_ROLLING_BOMB = 19,
};

// The source must be in a layer. None for a kind outside 1-19 (a critical
// spark is still made); a size outside 0-3 is brought into it, with a log line.
cExplosion* createExplosion(int32_t size, cVorlashObject* source, int32_t kind, bool critical);

// The source's bounds relative to its position: its body's box, else its
// first scene renderable's, else (-1, -1, 1, 1).
zAABB2f explosionBoundsOf(cVorlashObject* source);
