/*
 * Loads the weapon tuning record from a data file. Tables pair each file key with a member
 * pointer, and a SectionReader walks them, writing each key of the opened "weaponstats" object
 * straight into the matching field. read() opens that object, runs the tables and the special
 * readers in a fixed order, and closes it again. load() picks the file by device family and fills
 * gWeaponStats. The getters turn an upgrade kind into a field through kind-ordered member-pointer
 * arrays, so the enum order, not the order of the fields or keys, decides which table a kind
 * answers.
 */
#include "Game/Base/weapons/cWeaponStats.h"

#include "core/zLog.h"
#include "files/zDataFile.h"
#include "files/zPath.h"
#include "platform/zPlatform.h"

#include <string>

// Filled by load(). Until then, or after a failed read, it keeps the member defaults.
cWeaponStats gWeaponStats;

namespace {

using Stats = cWeaponStats;
using LevelTable = cWeaponStats::LevelTable;

// The object that read() opens; a file without it leaves every field unchanged.
const char* const kSection = "weaponstats";
// Appended to a drop-slot key to name its description, as in bomb_drop_slot_desc.
const char* const kDescriptionSuffix = "_desc";
const char* const kTitleSuffix = "_title";
// With the page number counted from 1 this gives tutorial_1 to tutorial_5, and with _title
// appended, the title keys.
const char* const kTutorialPrefix = "tutorial_";
const char16_t* const kDesktopPath = u"res/weaponstatsCOMPUTER.zdf";
const char16_t* const kOtherFamiliesPath = u"res/weaponstats.zdf";

// A field and the key it is read from, which is its name.
template <typename T>
struct FieldKey {
    const char* key;
    // The member of cWeaponStats that receives the value, so one read overload serves every field
    // of type T.
    T Stats::*field;
};
// Stringizes the field name, so the key read from the file is always the field's own name:
// renaming a field changes which key it reads.
#define WEAPON_FIELD(name) {#name, &cWeaponStats::name}

// A key whose value goes into the entry of a kind.
struct KindKey {
    const char* key;
    // A DropSlotItemKind used as the index into the per-kind arrays.
    int32_t kind;
};

// Each table lists its keys in the order they are read.
const FieldKey<int32_t> kDropCadenceKeys[] = {
    WEAPON_FIELD(number_of_drops_before_super_drop),
    WEAPON_FIELD(number_of_drops_before_ammo_drop),
};
const FieldKey<float> kExplosionKeys[] = {
    WEAPON_FIELD(explosion_damage_generic),
    WEAPON_FIELD(explosion_damage_fuel),
    WEAPON_FIELD(explosion_damage_ordnance),
};
// Their descriptions are the same keys with "_desc", read in the same order.
const KindKey kDropSlotItemKeys[] = {
    {"bomb_drop_slot", Stats::ITEM_BOMBS},
    {"minigun_drop_slot", Stats::ITEM_MINIGUN},
    {"flamer_drop_slot", Stats::ITEM_FLAMER},
    {"rocket_launcher_drop_slot", Stats::ITEM_ROCKETS},
    {"airstrike_3_drop_slot", Stats::ITEM_AIR_STRIKE},
    {"invincibility_drop_slot", Stats::ITEM_SUPER_BOOST},
    {"bomb2_drop_slot", Stats::ITEM_BUNKER_BUSTER},
    {"supply_drop_slot", Stats::ITEM_SUPPLY_DROP},
    {"wild_card_drop_slot", Stats::ITEM_WILD_CARD},
};
const FieldKey<float> kRollingBombKeys[] = {
    WEAPON_FIELD(rolling_bomb_damage),
    WEAPON_FIELD(rolling_bomb_radius),
    WEAPON_FIELD(bomb_drop_speed),
};
// Read by key name, so this order need not match the enum; lookup by kind goes through
// kUpgradePricesByKind.
const FieldKey<LevelTable> kUpgradePriceKeys[] = {
    WEAPON_FIELD(armour_upgrade),         WEAPON_FIELD(gun_damage_upgrade),    WEAPON_FIELD(fire_rate_upgrade),
    WEAPON_FIELD(tank_speed_upgrade),     WEAPON_FIELD(manouverability_upgrade), WEAPON_FIELD(health_regen_upgrade),
    WEAPON_FIELD(ramming_power_upgrade),  WEAPON_FIELD(gold_power_upgrade),
};
// Lists manouverability before tank speed, unlike the price keys; each value is still found by its
// own key.
const FieldKey<zString> kUpgradeDescriptionKeys[] = {
    WEAPON_FIELD(armour_upgrade_desc),         WEAPON_FIELD(gun_damage_upgrade_desc),
    WEAPON_FIELD(fire_rate_upgrade_desc),      WEAPON_FIELD(manouverability_upgrade_desc),
    WEAPON_FIELD(tank_speed_upgrade_desc),     WEAPON_FIELD(health_regen_upgrade_desc),
    WEAPON_FIELD(ramming_power_upgrade_desc),  WEAPON_FIELD(gold_power_upgrade_desc),
};
const FieldKey<LevelTable> kLevelTableKeys[] = {
    WEAPON_FIELD(player_speed),
    WEAPON_FIELD(player_turn_speed),
    WEAPON_FIELD(player_health_regen),
    WEAPON_FIELD(player_smashing_damage),
    WEAPON_FIELD(player_cannon_turn_speed),
    WEAPON_FIELD(player_cannon_fire_rate),
    WEAPON_FIELD(player_minigun_fire_rate),
    WEAPON_FIELD(player_flamer_fire_rate),
    WEAPON_FIELD(player_rocket_fire_rate),
    WEAPON_FIELD(player_armour),
    WEAPON_FIELD(player_cannon_damage),
    WEAPON_FIELD(player_cannon_radius),
    WEAPON_FIELD(player_cannon_speed),
    WEAPON_FIELD(player_minigun_damage),
    WEAPON_FIELD(player_minigun_speed),
    WEAPON_FIELD(player_flamer_damage),
    WEAPON_FIELD(player_rocket_damage),
    WEAPON_FIELD(player_rocket_radius),
    WEAPON_FIELD(player_rocket_speed),
    WEAPON_FIELD(player_rocket_tracking_speed),
    WEAPON_FIELD(player_bomb_damage),
    WEAPON_FIELD(player_bomb_radius),
    WEAPON_FIELD(player_plane_bomb_damage),
    WEAPON_FIELD(player_plane_bomb_radius),
    WEAPON_FIELD(player_plane_bullet_damage),
    WEAPON_FIELD(enemy_big_cannon_damage),
    WEAPON_FIELD(enemy_big_cannon_radius),
    WEAPON_FIELD(enemy_big_cannon_speed),
    WEAPON_FIELD(enemy_cannon_damage),
    WEAPON_FIELD(enemy_cannon_radius),
    WEAPON_FIELD(enemy_cannon_speed),
    WEAPON_FIELD(enemy_bazooka_damage),
    WEAPON_FIELD(enemy_bazooka_radius),
    WEAPON_FIELD(enemy_bazooka_speed),
    WEAPON_FIELD(enemy_rocket_damage),
    WEAPON_FIELD(enemy_rocket_radius),
    WEAPON_FIELD(enemy_rocket_speed),
    WEAPON_FIELD(enemy_grenade_damage),
    WEAPON_FIELD(enemy_grenade_radius),
    WEAPON_FIELD(enemy_dynamite_damage),
    WEAPON_FIELD(enemy_dynamite_radius),
    WEAPON_FIELD(enemy_bomb_damage),
    WEAPON_FIELD(enemy_bomb_radius),
    WEAPON_FIELD(enemy_artillery_damage),
    WEAPON_FIELD(enemy_artillery_radius),
    WEAPON_FIELD(enemy_mine_damage),
    WEAPON_FIELD(enemy_mine_radius),
    WEAPON_FIELD(enemy_minigun_damage),
    WEAPON_FIELD(enemy_minigun_speed),
    WEAPON_FIELD(enemy_rifle_damage),
    WEAPON_FIELD(enemy_rifle_speed),
    WEAPON_FIELD(enemy_plane_bullet_damage),
    WEAPON_FIELD(enemy_flamer_exp_damage),
    WEAPON_FIELD(enemy_flamer_exp_radius),
};
#undef WEAPON_FIELD

// By upgrade kind 0-7.
LevelTable Stats::* const kUpgradePricesByKind[] = {
    &Stats::armour_upgrade,       &Stats::gun_damage_upgrade, &Stats::fire_rate_upgrade,
    &Stats::manouverability_upgrade, &Stats::health_regen_upgrade, &Stats::tank_speed_upgrade,
    &Stats::ramming_power_upgrade, &Stats::gold_power_upgrade,
};
// Same order as kUpgradePricesByKind and the UpgradeKind enum: index 3 is manoeuvrability and
// index 5 is tank speed.
zString Stats::* const kUpgradeDescriptionsByKind[] = {
    &Stats::armour_upgrade_desc,       &Stats::gun_damage_upgrade_desc, &Stats::fire_rate_upgrade_desc,
    &Stats::manouverability_upgrade_desc, &Stats::health_regen_upgrade_desc, &Stats::tank_speed_upgrade_desc,
    &Stats::ramming_power_upgrade_desc, &Stats::gold_power_upgrade_desc,
};
// These break the build if kUpgradeKinds changes without a matching pointer, keeping
// checkedUpgradeKind's bound valid for both arrays.
static_assert(sizeof(kUpgradePricesByKind) / sizeof(kUpgradePricesByKind[0]) == Stats::kUpgradeKinds, "one per kind");
static_assert(sizeof(kUpgradeDescriptionsByKind) / sizeof(kUpgradeDescriptionsByKind[0]) == Stats::kUpgradeKinds,
              "one per kind");

// A kind outside 0-7 fails the assertion and answers kind 0.
uint32_t checkedUpgradeKind(int32_t kind) {
    const bool known = kind >= 0 && (uint32_t)kind < Stats::kUpgradeKinds;
    Z_ASSERT(known, u"Upgrade kind %d is not one of the %u kinds.", (int)kind, (unsigned)Stats::kUpgradeKinds);
    // For example kind 8, or -1, asserts and then reads the kind-0 (armour) entry.
    return known ? (uint32_t)kind : 0u;
}

// Reads the keys of the current object into the record.
class SectionReader {
public:
    // Keeps references only, so the data file and the record must outlive it. Keys are looked up
    // in whatever object the file has open.
    SectionReader(const zDataFile& data, Stats& stats) : m_data(data), m_stats(stats) {}

    // A missing integer key reads as the default 0 passed to getInt.
    void read(const FieldKey<int32_t>& entry) { m_stats.*entry.field = m_data.getInt(entry.key, 0); }
    void read(const FieldKey<float>& entry) { m_stats.*entry.field = number(entry.key); }
    void read(const FieldKey<zString>& entry) { m_stats.*entry.field = m_data.getString(entry.key, ""); }
    // Writes up to the table's four entries in place through its data pointer.
    void read(const FieldKey<LevelTable>& entry) {
        LevelTable& table = m_stats.*entry.field;
        m_data.getFloatArray(entry.key, table.data(), (int)table.size());
    }
    // N is deduced from the array, so each table is read in full and in its listed order.
    template <typename T, size_t N>
    void readAll(const FieldKey<T> (&entries)[N]) {
        for (const FieldKey<T>& entry : entries)
            read(entry);
    }

    // Prices and descriptions are stored by kind, not by position in the list: bomb2_drop_slot,
    // listed seventh, goes to index 1, the bunker buster.
    void readDropSlotItems() {
        for (const KindKey& entry : kDropSlotItemKeys)
            m_stats.drop_slot_item_price[(uint32_t)entry.kind] = m_data.getInt(entry.key, 0);
        // A second pass over the same table reads each description from the price key plus _desc.
        for (const KindKey& entry : kDropSlotItemKeys)
            m_stats.drop_slot_item_desc[(uint32_t)entry.kind] =
                m_data.getString((std::string(entry.key) + kDescriptionSuffix).c_str(), "");
    }
    void readTutorials() {
        // Page 0 takes tutorial_1 and tutorial_1_title; page 4 takes tutorial_5 and
        // tutorial_5_title.
        for (uint32_t page = 0; page < Stats::kTutorialPages; ++page) {
            const std::string key = kTutorialPrefix + std::to_string(page + 1);
            m_stats.tutorial[page] = m_data.getString(key.c_str(), "");
            m_stats.tutorial_title[page] = m_data.getString((key + kTitleSuffix).c_str(), "");
        }
    }
    void readDropSlotPrices() {
        // Reads kDropSlots (4) integers from one array key into the slot prices, slot 1 first.
        m_data.getIntArray("drop_slot_prices", m_stats.drop_slot_prices.data(), (int)Stats::kDropSlots);
    }
    void readRespawn() {
        m_stats.respawn_cost = m_data.getInt("respawn_cost", 0);
        m_stats.respawn_desc = m_data.getString("respawn_desc", "");
    }

private:
    // Numbers only: any other value gives 0.
    float number(const char* key) const {
        const zDataKind kind = m_data.getMemberKind(key);
        // The member kind is checked first, so a text, an object or a missing key never reaches
        // getFloat and gives 0.
        return kind == zDataKind::Integer || kind == zDataKind::Real ? m_data.getFloat(key, 0.0f) : 0.0f;
    }

    const zDataFile& m_data;
    Stats& m_stats;
};

} // namespace

void cWeaponStats::load() {
    // Without a platform instance the family is 0, which is not kDesktopFamily, so the shared file
    // is read.
    zPlatform* platform = zPlatform::getInstance();
    gWeaponStats.read(pathForFamily(platform ? platform->getDeviceFamily() : 0));
}

zString cWeaponStats::pathForFamily(int32_t deviceFamily) {
    // For example, family 1 gives the COMPUTER file, while 0 or 2 gives the shared one.
    return deviceFamily == kDesktopFamily ? zString(kDesktopPath) : zString(kOtherFamiliesPath);
}

bool cWeaponStats::read(const zString& path) {
    // normalizeSlashes works on a copy, so the caller's path stays as given; the log lines show
    // the copy.
    zString slashed = path;
    normalizeSlashes(slashed);
    zDataFile data;
    // On either early return nothing has been written yet, so the record keeps whatever it held
    // before.
    if (!data.load(slashed)) {
        logText(u"WARNING: Tuning file [" + slashed + u"] could not be read; every weapon value stays 0");
        return false;
    }
    // The member must be an object before openSection() is tried; either check failing gives the
    // same warning.
    if (data.getMemberKind(kSection) != zDataKind::Object || !data.openSection(kSection)) {
        logText(u"WARNING: Tuning file [" + slashed + u"] has no \"weaponstats\" object; every weapon value stays 0");
        return false;
    }
    // The reader writes through *this, so the values land in this record, which is gWeaponStats
    // only when load() called it.
    SectionReader reader(data, *this);
    reader.readAll(kDropCadenceKeys);
    reader.readAll(kExplosionKeys);
    reader.readDropSlotItems();
    reader.readRespawn();
    reader.readAll(kRollingBombKeys);
    reader.readDropSlotPrices();
    reader.readAll(kUpgradePriceKeys);
    reader.readAll(kUpgradeDescriptionKeys);
    reader.readTutorials();
    reader.readAll(kLevelTableKeys);
    // Closes the section opened above, after the last table has been read.
    data.closeSection();
    return true;
}

const cWeaponStats::LevelTable& cWeaponStats::getUpgradePrices(int32_t kind) const {
    return this->*kUpgradePricesByKind[checkedUpgradeKind(kind)];
}

const zString& cWeaponStats::getUpgradeDescription(int32_t kind) const {
    return this->*kUpgradeDescriptionsByKind[checkedUpgradeKind(kind)];
}
