#pragma once
// The collision groups of the game's fixtures and what each group is for;
// which groups collide is the game's collision matrix. Groups without a
// name are not given to anything.

#include <cstdint>

enum cCollisionGroup : int32_t {
    GROUP_GROUND_TEAM0 = 0,
    GROUP_GROUND_OTHER = 1,
    GROUP_STRUCTURE = 3,
    GROUP_LEVEL_COLLISION = 4,
    GROUP_PROJECTILE_TEAM0 = 5,
    GROUP_PROJECTILE_OTHER = 6,
    GROUP_HALF_HEIGHT = 7,
    GROUP_BURNING_FRAGMENT = 11,
    GROUP_PICKUP_SENSOR = 12,
    GROUP_SENSOR = 13,
    GROUP_AIR_TEAM0 = 14,
    GROUP_AIR_OTHER = 15,
    GROUP_NO_COLLISION = 18,
    GROUP_DEBRIS = 20,
    GROUP_MINE = 21,
    GROUP_WATER_DETECTION = 22,
    GROUP_PICKUP_SOLID = 24,
    // Rays only: the explosions' line of sight, stopped by level walls.
    GROUP_BLAST_SIGHT = 25,
    GROUP_BUILDING = 26,
    GROUP_NO_PLAYER_ZONE = 27,
    GROUP_COUNT = 28,
};

// Marks of collision fixtures.
enum cFixtureTag : int32_t {
    TAG_PLAIN = 0,
    // 1 to 5: weak-point sectors.
    TAG_WEAK_POINT_FIRST = 1,
    TAG_WEAK_POINT_LAST = 5,
    TAG_HALF_HEIGHT = 1000,
    TAG_GROUND_ONLY = 1001,
    TAG_NO_PLAYER_ZONE = 1002,
};

// Which groups an object's fixtures get.
enum cCollisionKind : int32_t {
    COLLISION_KIND_NONE = 0,
    COLLISION_KIND_STRUCTURE = 1,
    COLLISION_KIND_GROUND = 2,
    COLLISION_KIND_AIR = 3,
    COLLISION_KIND_PROJECTILE = 4,
};
