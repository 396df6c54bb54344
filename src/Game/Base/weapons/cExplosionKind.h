#pragma once
// The explosion kinds that object definitions name ("Explosion Type"); the
// effects make them, the map's objects and the units choose them.

#include <cstdint>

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
