/*
 * The tables pair each cWeaponStats member with its key text, so tests can loop over the fields of
 * each type through member pointers instead of naming each one. describe walks the tables in a
 * fixed order: ints, floats, texts, upgrade prices and level tables. It then adds the drop-slot
 * items, tutorial pages and drop-slot prices, giving one "key=value" line each, so a difference
 * between two records shows up on a line that names its key.
 */
#pragma once
// Every field of the tuning record with its key (its name), grouped by type;
// the level tables in the record's order; the drop-slot item keys by kind;
// a record written out one line per key.

#include "Game/Base/weapons/cWeaponStats.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace weaponfields {

using Stats = cWeaponStats;

// #name turns the member into its key, so each key is spelled exactly like its member. The macro
// is undefined after the tables so it does not leak into files that include this one.
#define FIELD(name) {#name, &cWeaponStats::name}
// Each entry is a key and a pointer to member, read with stats.*field.second.
inline const std::vector<std::pair<const char*, int32_t Stats::*>> kIntFields = {
    FIELD(number_of_drops_before_super_drop),
    FIELD(number_of_drops_before_ammo_drop),
    FIELD(respawn_cost),
};
inline const std::vector<std::pair<const char*, float Stats::*>> kFloatFields = {
    FIELD(explosion_damage_generic), FIELD(explosion_damage_fuel), FIELD(explosion_damage_ordnance),
    FIELD(bomb_drop_speed),          FIELD(rolling_bomb_damage),   FIELD(rolling_bomb_radius),
};
inline const std::vector<std::pair<const char*, zString Stats::*>> kTextFields = {
    FIELD(armour_upgrade_desc),        FIELD(gun_damage_upgrade_desc),  FIELD(fire_rate_upgrade_desc),
    FIELD(manouverability_upgrade_desc), FIELD(tank_speed_upgrade_desc), FIELD(health_regen_upgrade_desc),
    FIELD(ramming_power_upgrade_desc), FIELD(gold_power_upgrade_desc),  FIELD(respawn_desc),
};
// The upgrade prices have the same LevelTable type as the tables below but are listed apart from
// them.
inline const std::vector<std::pair<const char*, Stats::LevelTable Stats::*>> kUpgradePriceFields = {
    FIELD(armour_upgrade),     FIELD(gun_damage_upgrade),   FIELD(fire_rate_upgrade),
    FIELD(manouverability_upgrade), FIELD(tank_speed_upgrade), FIELD(health_regen_upgrade),
    FIELD(ramming_power_upgrade), FIELD(gold_power_upgrade),
};
// In the record's order.
inline const std::vector<std::pair<const char*, Stats::LevelTable Stats::*>> kLevelTableFields = {
    FIELD(player_speed), FIELD(player_turn_speed), FIELD(player_health_regen), FIELD(player_smashing_damage),
    FIELD(player_cannon_turn_speed), FIELD(player_cannon_fire_rate), FIELD(player_minigun_fire_rate),
    FIELD(player_flamer_fire_rate), FIELD(player_rocket_fire_rate), FIELD(player_armour),
    FIELD(player_cannon_damage), FIELD(player_cannon_radius), FIELD(player_cannon_speed),
    FIELD(player_minigun_damage), FIELD(player_minigun_speed), FIELD(player_flamer_damage),
    FIELD(player_rocket_damage), FIELD(player_rocket_radius), FIELD(player_rocket_speed),
    FIELD(player_rocket_tracking_speed), FIELD(enemy_cannon_damage), FIELD(enemy_cannon_radius),
    FIELD(enemy_cannon_speed), FIELD(enemy_big_cannon_damage), FIELD(enemy_big_cannon_radius),
    FIELD(enemy_big_cannon_speed), FIELD(enemy_bazooka_damage), FIELD(enemy_bazooka_radius),
    FIELD(enemy_bazooka_speed), FIELD(enemy_rocket_damage), FIELD(enemy_rocket_radius), FIELD(enemy_rocket_speed),
    FIELD(enemy_grenade_damage), FIELD(enemy_grenade_radius), FIELD(enemy_dynamite_damage),
    FIELD(enemy_dynamite_radius), FIELD(enemy_bomb_damage), FIELD(enemy_bomb_radius),
    FIELD(enemy_artillery_damage), FIELD(enemy_artillery_radius), FIELD(player_bomb_damage),
    FIELD(player_bomb_radius), FIELD(player_plane_bomb_damage), FIELD(player_plane_bomb_radius),
    FIELD(enemy_mine_damage), FIELD(enemy_mine_radius), FIELD(enemy_minigun_damage), FIELD(enemy_minigun_speed),
    FIELD(enemy_plane_bullet_damage), FIELD(player_plane_bullet_damage), FIELD(enemy_rifle_damage),
    FIELD(enemy_rifle_speed), FIELD(enemy_flamer_exp_damage), FIELD(enemy_flamer_exp_radius),
};
#undef FIELD
// Drop-slot item keys by kind 0-8.
inline const char* const kDropSlotItemKeys[] = {
    "bomb_drop_slot",        "bomb2_drop_slot",  "minigun_drop_slot",       "flamer_drop_slot",
    "rocket_launcher_drop_slot", "airstrike_3_drop_slot", "supply_drop_slot", "invincibility_drop_slot",
    "wild_card_drop_slot",
};

// One line per key with the value the record holds for it.
inline std::vector<std::string> describe(const Stats& stats) {
    std::vector<std::string> lines;
    // Each of the kLevels values is followed by a space, so a three-level table of 1, 2, 3 reads
    // "1 2 3 " with a trailing space.
    auto tableText = [](const Stats::LevelTable& values) {
        std::ostringstream out;
        for (uint32_t i = 0; i < Stats::kLevels; ++i)
            out << values[i] << " ";
        return out.str();
    };
    for (const auto& field : kIntFields)
        lines.push_back(std::string(field.first) + "=" + std::to_string(stats.*field.second));
    // std::to_string prints floats with six decimals, so 0.5 becomes
    // "explosion_damage_generic=0.500000".
    for (const auto& field : kFloatFields)
        lines.push_back(std::string(field.first) + "=" + std::to_string(stats.*field.second));
    // Texts are converted with toNarrow before they are joined.
    for (const auto& field : kTextFields)
        lines.push_back(std::string(field.first) + "=" + toNarrow(stats.*field.second));
    for (const auto& field : kUpgradePriceFields)
        lines.push_back(std::string(field.first) + "=" + tableText(stats.*field.second));
    for (const auto& field : kLevelTableFields)
        lines.push_back(std::string(field.first) + "=" + tableText(stats.*field.second));
    // kDropSlotItemKeys holds nine names, so kDropSlotItemKinds must be at most nine for the
    // lookup to stay in bounds. Each line holds the price, a space and the description.
    for (uint32_t kind = 0; kind < Stats::kDropSlotItemKinds; ++kind)
        lines.push_back(std::string(kDropSlotItemKeys[kind]) + "=" + std::to_string(stats.drop_slot_item_price[kind]) +
                        " " + toNarrow(stats.drop_slot_item_desc[kind]));
    // All tutorial lines share one key, as do all slot lines below, so they are told apart only by
    // their order.
    for (uint32_t page = 0; page < Stats::kTutorialPages; ++page)
        lines.push_back("tutorial=" + toNarrow(stats.tutorial[page]) + " / " + toNarrow(stats.tutorial_title[page]));
    for (uint32_t slot = 0; slot < Stats::kDropSlots; ++slot)
        lines.push_back("slot=" + std::to_string(stats.drop_slot_prices[slot]));
    return lines;
}

} // namespace weaponfields
