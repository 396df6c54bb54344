#pragma once
// The game's weapon, upgrade and economy tuning: one plain record, filled
// once at start from a data file and read-only afterwards. Every value
// starts at 0 and every text empty; a key the file lacks keeps that.
// Level-dependent values are tables of four entries, index 0 (nothing
// bought) to 3; an index outside them fails the fixed array's assertion.

#include "core/math/zVec2f.h"
#include "core/zArray.h"
#include "core/zString.h"

#include <cstdint>

// One purchase pack of the shop: reserved here, filled by the shop screens.
struct cStoreItem {
    float price = 0.0f;
    zString label;
    int32_t amount = 0;
    zVec2f position;
};

class cWeaponStats {
public:
    static constexpr uint32_t kLevels = 4;
    static constexpr uint32_t kTutorialPages = 5;
    static constexpr uint32_t kUpgradeKinds = 8;
    static constexpr uint32_t kDropSlotItemKinds = 9;
    static constexpr uint32_t kDropSlots = 4;
    static constexpr uint32_t kStoreItemsPerList = 4;
    static constexpr int32_t kDesktopFamily = 1;

    using LevelTable = zArray<float, kLevels>;

    enum UpgradeKind : int32_t {
        UPGRADE_ARMOUR,
        UPGRADE_GUN_DAMAGE,
        UPGRADE_FIRE_RATE,
        UPGRADE_MANOEUVRABILITY,
        UPGRADE_HEALTH_REGEN,
        UPGRADE_TANK_SPEED,
        UPGRADE_RAMMING_POWER,
        UPGRADE_GOLD_POWER,
    };
    enum DropSlotItemKind : int32_t {
        ITEM_BOMBS,
        ITEM_BUNKER_BUSTER,
        ITEM_MINIGUN,
        ITEM_FLAMER,
        ITEM_ROCKETS,
        ITEM_AIR_STRIKE,
        ITEM_SUPPLY_DROP,
        ITEM_SUPER_BOOST,
        ITEM_WILD_CARD,
    };

    // Fills gWeaponStats from the file of the running platform's device family.
    static void load();
    // "res/weaponstatsCOMPUTER.zdf" for the desktop family, else "res/weaponstats.zdf".
    static zString pathForFamily(int32_t deviceFamily);
    // Reads the "weaponstats" object of the file into this record. A file
    // that cannot be read or lacks the object changes nothing, logs one line
    // naming the file and gives false.
    bool read(const zString& path);

    // By upgrade kind (0-7) and drop-slot item kind (0-8); the kinds' order
    // is not the order of the fields.
    const LevelTable& getUpgradePrices(int32_t kind) const;
    const zString& getUpgradeDescription(int32_t kind) const;

    int32_t number_of_drops_before_super_drop = 0;
    int32_t number_of_drops_before_ammo_drop = 0;
    float explosion_damage_generic = 0.0f;
    float explosion_damage_fuel = 0.0f;
    float explosion_damage_ordnance = 0.0f;
    float bomb_drop_speed = 0.0f;
    float rolling_bomb_damage = 0.0f;
    float rolling_bomb_radius = 0.0f;

    LevelTable armour_upgrade;
    LevelTable gun_damage_upgrade;
    LevelTable fire_rate_upgrade;
    LevelTable manouverability_upgrade;
    LevelTable tank_speed_upgrade;
    LevelTable health_regen_upgrade;
    LevelTable ramming_power_upgrade;
    LevelTable gold_power_upgrade;

    // Page 1 at index 0.
    zArray<zString, kTutorialPages> tutorial;
    zArray<zString, kTutorialPages> tutorial_title;

    zString armour_upgrade_desc;
    zString gun_damage_upgrade_desc;
    zString fire_rate_upgrade_desc;
    zString manouverability_upgrade_desc;
    zString tank_speed_upgrade_desc;
    zString health_regen_upgrade_desc;
    zString ramming_power_upgrade_desc;
    zString gold_power_upgrade_desc;

    // By drop-slot item kind.
    zArray<int32_t, kDropSlotItemKinds> drop_slot_item_price;
    zArray<zString, kDropSlotItemKinds> drop_slot_item_desc;
    // Slot 1 first.
    zArray<int32_t, kDropSlots> drop_slot_prices;

    LevelTable player_speed;
    LevelTable player_turn_speed;
    LevelTable player_health_regen;
    LevelTable player_smashing_damage;
    LevelTable player_cannon_turn_speed;
    LevelTable player_cannon_fire_rate;
    LevelTable player_minigun_fire_rate;
    LevelTable player_flamer_fire_rate;
    LevelTable player_rocket_fire_rate;
    LevelTable player_armour;
    LevelTable player_cannon_damage;
    LevelTable player_cannon_radius;
    LevelTable player_cannon_speed;
    LevelTable player_minigun_damage;
    LevelTable player_minigun_speed;
    LevelTable player_flamer_damage;
    LevelTable player_rocket_damage;
    LevelTable player_rocket_radius;
    LevelTable player_rocket_speed;
    LevelTable player_rocket_tracking_speed;
    LevelTable enemy_cannon_damage;
    LevelTable enemy_cannon_radius;
    LevelTable enemy_cannon_speed;
    LevelTable enemy_big_cannon_damage;
    LevelTable enemy_big_cannon_radius;
    LevelTable enemy_big_cannon_speed;
    LevelTable enemy_bazooka_damage;
    LevelTable enemy_bazooka_radius;
    LevelTable enemy_bazooka_speed;
    LevelTable enemy_rocket_damage;
    LevelTable enemy_rocket_radius;
    LevelTable enemy_rocket_speed;
    LevelTable enemy_grenade_damage;
    LevelTable enemy_grenade_radius;
    LevelTable enemy_dynamite_damage;
    LevelTable enemy_dynamite_radius;
    LevelTable enemy_bomb_damage;
    LevelTable enemy_bomb_radius;
    LevelTable enemy_artillery_damage;
    LevelTable enemy_artillery_radius;
    LevelTable player_bomb_damage;
    LevelTable player_bomb_radius;
    LevelTable player_plane_bomb_damage;
    LevelTable player_plane_bomb_radius;
    LevelTable enemy_mine_damage;
    LevelTable enemy_mine_radius;
    LevelTable enemy_minigun_damage;
    LevelTable enemy_minigun_speed;
    LevelTable enemy_plane_bullet_damage;
    LevelTable player_plane_bullet_damage;
    LevelTable enemy_rifle_damage;
    LevelTable enemy_rifle_speed;
    LevelTable enemy_flamer_exp_damage;
    LevelTable enemy_flamer_exp_radius;

    int32_t respawn_cost = 0;
    zString respawn_desc;

    // Not read from the file.
    zArray<cStoreItem, kStoreItemsPerList> pointsPacks;
    zArray<cStoreItem, kStoreItemsPerList> goldPacks;
};

extern cWeaponStats gWeaponStats;
