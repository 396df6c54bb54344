// The game's collision-group table.

#include "Game/Base/collision/cCollisionMatrix.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects every column whose cell is nonzero in the given row. The row indexes the table
// unchecked, so it must lie in 0..kCollisionGroupCount-1. A std::set lets the test compare against
// expected groups in any order.
std::set<int> groupsMetBy(int row) {
    std::set<int> groups;
    for (int column = 0; column < kCollisionGroupCount; ++column)
        if (gCollisionMatrix[row][column])
            groups.insert(column);
    return groups;
}

TEST(CollisionMatrix, SymmetricButForGroupsZeroAndNine) {
    for (int row = 0; row < kCollisionGroupCount; ++row)
        for (int column = 0; column < kCollisionGroupCount; ++column) {
            // No cell may exceed 1, whatever its position.
            EXPECT_LE(gCollisionMatrix[row][column], 1) << row << "," << column;
            // Only the pair (0,9)/(9,0) may differ from its mirror. A change to any other cell
            // needs the same change in its mirror cell, or this test fails.
            const bool exception = (row == 0 && column == 9) || (row == 9 && column == 0);
            if (!exception) {
                EXPECT_EQ(gCollisionMatrix[row][column], gCollisionMatrix[column][row]) << row << "," << column;
            }
        }
    // The exception is one-directional: row 9 meets group 0, but row 0 does not meet group 9.
    EXPECT_EQ(gCollisionMatrix[9][0], 1);
    EXPECT_EQ(gCollisionMatrix[0][9], 0);
}

TEST(CollisionMatrix, RowsOfTheGroupsOthersRelyOn) {
    struct Case {
        int row;
        std::set<int> groups;
    } cases[] = {
        {10, {0, 2, 3, 4, 14}},             // the AI's sight
        {9, {0, 1, 2, 3, 4, 15, 19}},       // sight under propaganda
        {20, {0, 1, 2, 3, 4, 11, 19}},      // debris, not itself
        {25, {4, 27}},                      // explosions' line of sight
        {18, {}},                           // ground-only structures
        {27, {0, 5, 12, 24, 25}},           // no-player zones
        {26, {5}},                          // buildings
    };
    // Each row must meet exactly the listed groups and no others; row 18, for example, meets none
    // at all.
    for (const Case& c : cases)
        EXPECT_EQ(groupsMetBy(c.row), c.groups) << "row " << c.row;
}

} // namespace
