/*
 * Checks zArray's operator[] on a four-element array, with stderr captured around each access.
 * In-range indices read back what was written and produce no report. Each out-of-range index
 * returns the last element and writes one assertion report per access, through both the mutable
 * and the const operator.
 */
#include "core/zArray.h"

#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using testsupport::capturedStderr;
using testsupport::occurrences;

// This is the failed condition as the bound-check report quotes it, and it is counted once per bad
// access.
const char* const kBoundCheck = "i<max_elements";

TEST(Array, IndicesInRangeReachTheirOwnElementWithoutAReport) {
    zArray<int32_t, 4> array;
    const std::string report = capturedStderr([&] {
        for (uint32_t i = 0; i < array.size(); ++i)
            array[i] = (int32_t)(10 * i);
        for (uint32_t i = 0; i < array.size(); ++i)
            EXPECT_EQ(array[i], (int32_t)(10 * i));
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(array.data()[2], 20);
}

// Holds in every build: the check does not depend on assertions being compiled in.
TEST(Array, AnIndexOutOfRangeIsReportedAndStaysInsideTheArray) {
    struct Case {
        uint32_t index;
        const char* message;
    } cases[] = {
        {4, "Index 4 of a fixed array of 4 elements."},
        {5, "Index 5 of a fixed array of 4 elements."},
        {UINT32_MAX, "Index 4294967295 of a fixed array of 4 elements."},
    };
    for (const Case& c : cases) {
        zArray<int32_t, 4> array;
        array[3] = 7;
        const zArray<int32_t, 4>& readOnly = array;
        const std::string report = capturedStderr([&] {
            // Indices 4, 5 and UINT32_MAX all land on element 3, the last one, rather than outside
            // the array.
            EXPECT_EQ(&array[c.index], &array[3]) << c.index;
            EXPECT_EQ(&readOnly[c.index], &readOnly[3]) << c.index;
        });
        // There are two reports per case because the index is applied once through the mutable
        // reference and once through the const reference.
        EXPECT_EQ(occurrences(report, "[ASSERTION FAILED.]"), 2) << report;
        EXPECT_EQ(occurrences(report, kBoundCheck), 2) << report;
        EXPECT_EQ(occurrences(report, c.message), 2) << report;
    }
}

} // namespace
