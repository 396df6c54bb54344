#pragma once
// The pickup types that cPickup and cPickupBouncing carry, and the scene of
// the level resources that shows each.

#include <cstdint>

class cGlaScene;

enum cPickupType : int32_t {
    PICKUP_INVINCIBILITY = 0,
    PICKUP_FULL_HEALTH = 1,
    PICKUP_MEDIUM_HEALTH = 2,
    PICKUP_MINI_HEALTH = 3,
    PICKUP_GOLD_NUGGET = 4,
    PICKUP_CANNON_BOOST = 5,
    PICKUP_ARMOUR_BOOST = 6,
    PICKUP_SPEED_BOOST = 7,
    PICKUP_MULTI_BOOST = 8,
    PICKUP_EXTRA_LIFE = 9,
    PICKUP_EXTRA_BOMB = 10,
    PICKUP_EXTRA_BUNKER_BUSTER = 11,
    PICKUP_MINIGUN_AMMO = 12,
    PICKUP_FLAMER_AMMO = 13,
    PICKUP_ROCKET_AMMO = 14,
    PICKUP_PROPAGANDA = 15,
    PICKUP_SUPPLY_DROP = 16,
    PICKUP_AIR_STRIKE = 17,
    PICKUP_BIG_GOLD = 18,
    PICKUP_INTEL = 19,
    PICKUP_TYPE_COUNT = 20,
};

// The kinds of travelling icon a collected pickup sends to the HUD; the
// icon applies the pickup's effect when it arrives.
enum cPickupIconKind : int32_t {
    ICON_NONE = -1,
    ICON_MONEY = 0,
    ICON_HEALTH = 1,
    ICON_CANNON_BOOST = 2,
    ICON_ARMOUR_BOOST = 3,
    ICON_SPEED_BOOST = 4,
    ICON_MULTI_BOOST = 5,
    ICON_BOMB = 6,
    ICON_BIG_BOMB = 7,
    ICON_INTEL = 8,
    ICON_FLAMER_AMMO = 9,
    ICON_MINIGUN_AMMO = 10,
    ICON_ROCKET_AMMO = 11,
    ICON_AIR_STRIKE = 12,
    ICON_EXTRA_LIFE = 14,
};

inline bool isPickupType(int32_t type) { return type >= 0 && type < PICKUP_TYPE_COUNT; }

// The scene of the lying (static) or the bouncing form of a type; none
// without level resources, for a type without that form, or when the
// pickup scene file lacks it.
cGlaScene* pickupScene(int32_t type, bool bouncing);
