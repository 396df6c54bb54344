// The level list: read from the level information file in file order, tried
// again while it is empty, fixed once read.

#include "Game/Base/settings/cLevelList.h"

#include "game/Base/support/StatsTestSupport.h"

#include <gtest/gtest.h>

// Each entry keeps its place even when a field is missing or is not a string. The numeric
// map_scene of the last entry reads as an empty scene, yet that entry still counts, so four
// entries give a count of 4.
TEST(LevelList, ReadsScenesAndTitlesInFileOrder) {
    statstest::StatsFolders folders;
    folders.writeLevelList(R"({"levels": [
        {"map_scene": "demo2", "level_name": "Second"},
        {"level_name": "No scene"},
        {"map_scene": "endless1"},
        {"map_scene": 7, "level_name": "Numbered"}
    ]})");
    ASSERT_EQ(getLevelCount(), 4);
    const char* scenes[] = {"demo2", "", "endless1", ""};
    const char* titles[] = {"Second", "No scene", "", "Numbered"};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(toNarrow(getLevelScene(i)), scenes[i]) << i;
        EXPECT_EQ(toNarrow(getLevelTitle(i)), titles[i]) << i;
    }
    // An index below zero, or at or past the count, gives empty text rather than an error.
    for (int32_t outside : {-1, 4, 1000}) {
        EXPECT_TRUE(getLevelScene(outside).empty()) << outside;
        EXPECT_TRUE(getLevelTitle(outside).empty()) << outside;
    }
    // Lookups match the scene exactly, case included, so "Demo2" is not found. An empty name gives
    // -1 even though two entries have empty scenes.
    const struct {
        const char16_t* scene;
        int32_t index;
    } lookups[] = {{u"demo2", 0}, {u"endless1", 2}, {u"demo1", -1}, {u"Demo2", -1}, {u"", -1}};
    for (const auto& lookup : lookups)
        EXPECT_EQ(findLevelIndex(lookup.scene), lookup.index) << toNarrow(lookup.scene);
}

// A list that reads as empty is not kept: each call reads the file again until one yields levels,
// and from then on the list is fixed.
TEST(LevelList, AnEmptyListTriesTheFileAgainAndAReadListStays) {
    statstest::StatsFolders folders;
    EXPECT_EQ(getLevelCount(), 0) << "no file";
    EXPECT_TRUE(getLevelScene(0).empty());

    // Each of these gives no levels: no "levels" key, "levels" as an object instead of an array,
    // an empty array, and text that is not JSON.
    const char* const emptyKinds[] = {"{}", R"({"levels": {"map_scene": "a"}})", R"({"levels": []})", "not json"};
    for (const char* text : emptyKinds) {
        folders.writeLevelList(text);
        EXPECT_EQ(getLevelCount(), 0) << text;
    }

    folders.writeLevels({{"endless1", "Endless"}});
    EXPECT_EQ(getLevelCount(), 1);
    // The file now lists two other levels, yet the count stays 1 and the first entry is still the
    // one read earlier.
    folders.writeLevels({{"demo1", "One"}, {"demo2", "Two"}});
    EXPECT_EQ(getLevelCount(), 1) << "read once";
    EXPECT_EQ(toNarrow(getLevelScene(0)), "endless1");
    EXPECT_EQ(toNarrow(getLevelTitle(0)), "Endless");
}
