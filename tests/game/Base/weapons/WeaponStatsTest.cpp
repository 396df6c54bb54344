// The tuning record read from its data file: every key into its field, the
// rules for missing, non-numeric, short and long values, the kinds mapped by
// name, the file chosen by device family and the files that give nothing.

#include "Game/Base/weapons/cWeaponStats.h"

#include "game/Base/support/WeaponStatsFields.h"
#include "platform/zPlatformWin.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Stats = cWeaponStats;
using namespace weaponfields;

// Wraps the text in double quotes with no escaping, so every caller passes text free of quotes and
// backslashes.
std::string jsonQuoted(const std::string& text) { return "\"" + text + "\""; }
std::string member(const std::string& key, const std::string& value) { return jsonQuoted(key) + ": " + value; }
// Builds a four-entry list stepping by a quarter from base; for example, base 9 gives [9, 9.25,
// 9.5, 9.75].
std::string table(float base) {
    std::ostringstream out;
    out << "[" << base << ", " << base + 0.25f << ", " << base + 0.5f << ", " << base + 0.75f << "]";
    return out.str();
}

// Every key of the file with a value of its own, in the record's order.
std::vector<std::string> everyMember() {
    std::vector<std::string> members;
    // One counter runs through every kind so that no two keys get the same value. With three int
    // fields (100 to 102), floats take 3.5 to 8.5, upgrade tables start at 9 to 16, level tables
    // start at 17 to 70, and drop slot prices begin at 1071.
    int n = 0;
    for (const auto& field : kIntFields)
        members.push_back(member(field.first, std::to_string(100 + n++)));
    for (const auto& field : kFloatFields)
        members.push_back(member(field.first, std::to_string(n++) + ".5"));
    for (const auto& field : kTextFields)
        members.push_back(member(field.first, jsonQuoted(std::string("text of ") + field.first + " \u00dc")));
    for (const auto& field : kUpgradePriceFields)
        members.push_back(member(field.first, table((float)n++)));
    for (const auto& field : kLevelTableFields)
        members.push_back(member(field.first, table((float)n++)));
    // Each drop slot item key brings two members: its price, and a text under the same key with
    // "_desc" added.
    for (const char* key : kDropSlotItemKeys) {
        members.push_back(member(key, std::to_string(1000 + n++)));
        members.push_back(member(std::string(key) + "_desc", jsonQuoted(std::string("about ") + key)));
    }
    // Keys tutorial_1 to tutorial_5 fill indices 0 to 4 of the tutorial and tutorial_title arrays.
    for (int page = 1; page <= 5; ++page) {
        members.push_back(member("tutorial_" + std::to_string(page), jsonQuoted("page " + std::to_string(page))));
        members.push_back(member("tutorial_" + std::to_string(page) + "_title", jsonQuoted("title " + std::to_string(page))));
    }
    members.push_back(member("drop_slot_prices", "[500, 1000, 2000, 4000]"));
    return members;
}

std::string tuningFile(const std::vector<std::string>& members) {
    // The leading comment line sits before the JSON, so the reader has to accept it; all members
    // sit under the "weaponstats" object.
    std::string text = "// tuning\n{\n  \"weaponstats\": {\n";
    for (size_t i = 0; i < members.size(); ++i)
        text += "    " + members[i] + (i + 1 < members.size() ? ",\n" : "\n");
    return text + "  }\n}\n";
}

class WeaponStatsTest : public testing::Test {
protected:
    // Creates the parent folders first, so names such as "res/..." can be written. Binary mode
    // keeps the text byte for byte.
    zString write(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return zString(path.begin(), path.end());
    }
    // A file of the given members only.
    Stats readMembers(const std::vector<std::string>& members) {
        Stats stats;
        // The result of the read is only expected, not asserted, so a failed read still returns
        // the default-built record for the caller's checks.
        EXPECT_TRUE(stats.read(write("stats.zdf", tuningFile(members))));
        return stats;
    }

    TempDir folder;
};

TEST_F(WeaponStatsTest, EveryKeyFillsItsOwnFieldInWhateverOrderTheFileHoldsThem) {
    // The spot values below depend on this count: 54 tables starting at 17 put the last table's
    // base at 70.
    ASSERT_EQ(kLevelTableFields.size(), 54u);
    const std::vector<std::string> members = everyMember();
    const Stats inOrder = readMembers(members);
    // Reading the members in reverse must give the same description, which shows that no key's
    // value depends on which keys came before it.
    const Stats reversed = readMembers(std::vector<std::string>(members.rbegin(), members.rend()));
    EXPECT_EQ(describe(inOrder), describe(reversed));

    // Spot values: the first and last of each kind, an index per table.
    EXPECT_EQ(inOrder.number_of_drops_before_super_drop, 100);
    // respawn_cost is the third int field, so it got 100 + 2.
    EXPECT_EQ(inOrder.respawn_cost, 102);
    EXPECT_FLOAT_EQ(inOrder.explosion_damage_generic, 3.5f);
    EXPECT_FLOAT_EQ(inOrder.rolling_bomb_radius, 8.5f);
    EXPECT_EQ(toNarrow(inOrder.respawn_desc), "text of respawn_desc \u00dc");
    EXPECT_FLOAT_EQ(inOrder.armour_upgrade[0], 9.0f);
    EXPECT_FLOAT_EQ(inOrder.gold_power_upgrade[3], 16.75f);
    EXPECT_FLOAT_EQ(inOrder.player_speed[1], 17.25f);
    EXPECT_FLOAT_EQ(inOrder.enemy_flamer_exp_radius[2], 70.5f);
    EXPECT_EQ(toNarrow(inOrder.tutorial[4]), "page 5");
    EXPECT_EQ(toNarrow(inOrder.tutorial_title[0]), "title 1");
    EXPECT_EQ(inOrder.drop_slot_prices[3], 4000);

    // Each field holds the value written under its own key: no two share one.
    std::vector<std::string> lines = describe(inOrder);
    // Compares each pair of lines from the '=' onward. A match means two fields hold the same
    // value, so one key filled two fields or a field kept its default.
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j)
            EXPECT_NE(lines[i].substr(lines[i].find('=')), lines[j].substr(lines[j].find('='))) << lines[i];
}

TEST_F(WeaponStatsTest, DropSlotItemsAndUpgradesAreFoundByKindNotByFieldOrder) {
    const Stats stats = readMembers(everyMember());
    for (uint32_t kind = 0; kind < Stats::kDropSlotItemKinds; ++kind)
        EXPECT_EQ(toNarrow(stats.drop_slot_item_desc[kind]), std::string("about ") + kDropSlotItemKeys[kind]);
    // Prices rise with the counter in key order, so this holds only while the bombs key comes
    // before the bunker buster key in kDropSlotItemKeys.
    EXPECT_LT(stats.drop_slot_item_price[Stats::ITEM_BOMBS], stats.drop_slot_item_price[Stats::ITEM_BUNKER_BUSTER]);

    // The entries hold references, and the loop compares addresses, so the getters must return the
    // record's own fields rather than copies.
    const struct {
        int32_t kind;
        const Stats::LevelTable& prices;
        const zString& description;
    } upgrades[] = {
        {Stats::UPGRADE_ARMOUR, stats.armour_upgrade, stats.armour_upgrade_desc},
        {Stats::UPGRADE_GUN_DAMAGE, stats.gun_damage_upgrade, stats.gun_damage_upgrade_desc},
        {Stats::UPGRADE_FIRE_RATE, stats.fire_rate_upgrade, stats.fire_rate_upgrade_desc},
        {Stats::UPGRADE_MANOEUVRABILITY, stats.manouverability_upgrade, stats.manouverability_upgrade_desc},
        {Stats::UPGRADE_HEALTH_REGEN, stats.health_regen_upgrade, stats.health_regen_upgrade_desc},
        {Stats::UPGRADE_TANK_SPEED, stats.tank_speed_upgrade, stats.tank_speed_upgrade_desc},
        {Stats::UPGRADE_RAMMING_POWER, stats.ramming_power_upgrade, stats.ramming_power_upgrade_desc},
        {Stats::UPGRADE_GOLD_POWER, stats.gold_power_upgrade, stats.gold_power_upgrade_desc},
    };
    for (const auto& upgrade : upgrades) {
        EXPECT_EQ(&stats.getUpgradePrices(upgrade.kind), &upgrade.prices) << upgrade.kind;
        EXPECT_EQ(&stats.getUpgradeDescription(upgrade.kind), &upgrade.description) << upgrade.kind;
    }
}

TEST_F(WeaponStatsTest, ListsKeepFourEntriesAndScalarsNeedNumbers) {
    const struct {
        const char* value;
        float expected[4];
    } lists[] = {
        {"[1, 2, 3, 4, 5, 6]", {1, 2, 3, 4}},
        {"[7.5, 8]", {7.5f, 8, 0, 0}},
        {"[]", {0, 0, 0, 0}},
        {"\"fast\"", {0, 0, 0, 0}},
        {"12", {0, 0, 0, 0}},
        {"{\"a\": 1}", {0, 0, 0, 0}},
        {"[\"x\", 3]", {0, 3, 0, 0}},
    };
    for (const auto& list : lists) {
        const Stats stats = readMembers({member("player_speed", list.value)});
        for (uint32_t i = 0; i < Stats::kLevels; ++i)
            EXPECT_FLOAT_EQ(stats.player_speed[i], list.expected[i]) << list.value << " entry " << i;
    }

    const struct {
        const char* value;
        float number;
        int32_t integer;
    } scalars[] = {
        {"12", 12.0f, 12}, {"2.75", 2.75f, 0}, {"\"12\"", 0, 0}, {"true", 0, 0}, {"null", 0, 0}, {"[3]", 0, 0},
    };
    for (const auto& scalar : scalars) {
        const Stats stats = readMembers({member("bomb_drop_speed", scalar.value), member("respawn_cost", scalar.value)});
        EXPECT_FLOAT_EQ(stats.bomb_drop_speed, scalar.number) << scalar.value;
        EXPECT_EQ(stats.respawn_cost, scalar.integer) << scalar.value;
    }

    // A two-entry price list fills the first two slots, and a number under a text key leaves that
    // page empty. Keys that are never written keep zero.
    const Stats sparse = readMembers({member("drop_slot_prices", "[100, 200]"), member("tutorial_2", "42")});
    EXPECT_EQ(sparse.drop_slot_prices[1], 200);
    EXPECT_EQ(sparse.drop_slot_prices[2], 0);
    EXPECT_TRUE(sparse.tutorial[0].empty()) << "missing text";
    EXPECT_TRUE(sparse.tutorial[1].empty()) << "a number is no text";
    EXPECT_EQ(sparse.number_of_drops_before_super_drop, 0);
}

TEST_F(WeaponStatsTest, FilesThatGiveNothingLeaveZerosAndLogOneLineNamingTheFile) {
    const struct {
        const char* name;
        const char* text; // null: no file at all
    } files[] = {
        {"absent.zdf", nullptr},
        {"other.zdf", "{\"stats\": {\"respawn_cost\": 5}}"},
        {"broken.zdf", "{\"weaponstats\": {\"respawn_cost\": 5"},
        {"scalar.zdf", "{\"weaponstats\": 5}"},
        {"list.zdf", "[1, 2]"},
    };
    for (const auto& file : files) {
        const std::string absent = folder.file(file.name);
        // For the missing case, the path is built from the folder without writing anything.
        const zString path = file.text ? write(file.name, file.text) : zString(absent.begin(), absent.end());
        // A fresh capture each round means the count below covers only this file's read.
        testsupport::LogCapture log;
        Stats stats;
        EXPECT_FALSE(stats.read(path)) << file.name;
        EXPECT_EQ(stats.respawn_cost, 0) << file.name;
        ASSERT_EQ(log.lines.size(), 1u) << file.name;
        EXPECT_NE(log.lines[0].find(folder.file(file.name)), std::string::npos) << log.lines[0];
    }
}

TEST_F(WeaponStatsTest, TablesAssertOnLevelsAboveThree) {
    Stats stats = readMembers({member("player_armour", "[10, 20, 30, 40]")});
    testsupport::LogCapture log;
    EXPECT_FLOAT_EQ(stats.player_armour[3], 40.0f);
    EXPECT_EQ(log.countStartingWith("ASSERT: i<max_elements"), 0);
    // Reading past the table logs one assertion. The test expects the last entry's value back.
    const float beyond = stats.player_armour[4];
    EXPECT_EQ(log.countStartingWith("ASSERT: i<max_elements"), 1);
    EXPECT_FLOAT_EQ(beyond, 40.0f) << "never memory outside the table";
    // Kind 8 is expected to be rejected with an "ASSERT: known" line.
    stats.getUpgradePrices(8);
    EXPECT_EQ(log.countStartingWith("ASSERT: known"), 1);
}

// The program's load: from the working folder, by the platform's device family.
class WeaponStatsLoadTest : public WeaponStatsTest {
protected:
    // Load reads relative "res/..." paths, so the working folder moves into the temp folder. The
    // previous folder is kept, falling back to "/" when getcwd returns null. The two files hold
    // different speeds (10 and 20), so the speed read back shows which file was used.
    void SetUp() override {
        char* previous = getcwd(nullptr, 0);
        m_previous = previous ? previous : "/";
        free(previous);
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        write("res/weaponstatsCOMPUTER.zdf", tuningFile({member("player_speed", "[10, 11, 12, 13]")}));
        write("res/weaponstats.zdf", tuningFile({member("player_speed", "[20, 21, 22, 23]")}));
    }
    void TearDown() override {
        // Resets the global record so that values loaded here do not reach other tests, then
        // restores the working folder.
        gWeaponStats = Stats();
        EXPECT_EQ(chdir(m_previous.c_str()), 0);
    }

    std::string m_previous;
};

class PlatformOfType : public zPlatformWin {
public:
    // Sets only the device type; getDeviceFamily is expected to derive the family from it.
    explicit PlatformOfType(int32_t deviceType) { m_deviceType = deviceType; }
};

TEST_F(WeaponStatsLoadTest, TheDesktopFamilyReadsOnlyItsOwnFile) {
    EXPECT_EQ(toNarrow(Stats::pathForFamily(1)), "res/weaponstatsCOMPUTER.zdf");
    EXPECT_EQ(toNarrow(Stats::pathForFamily(2)), "res/weaponstats.zdf");
    const struct {
        int32_t deviceType;
        int32_t family;
        float speed;
    } platforms[] = {{17, 1, 10.0f}, {3, 2, 20.0f}, {14, 3, 20.0f}, {6, 0, 20.0f}};
    for (const auto& platform : platforms) {
        PlatformOfType running(platform.deviceType);
        ASSERT_EQ(running.getDeviceFamily(), platform.family);
        // Clearing the global before each load keeps the previous round's speed from passing this
        // round's check.
        gWeaponStats = Stats();
        Stats::load();
        EXPECT_FLOAT_EQ(gWeaponStats.player_speed[0], platform.speed) << platform.deviceType;
    }

    // On the desktop the other file is never consulted, even when the own one is missing.
    std::filesystem::remove(folder.file("res/weaponstatsCOMPUTER.zdf"));
    PlatformOfType desktop(17);
    gWeaponStats = Stats();
    testsupport::LogCapture log;
    Stats::load();
    // With its own file removed, family 1 gets zeros and one log line naming that file, which
    // shows it never falls back to the plain file.
    EXPECT_FLOAT_EQ(gWeaponStats.player_speed[0], 0.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("res/weaponstatsCOMPUTER.zdf"), std::string::npos) << log.lines[0];
}

} // namespace
