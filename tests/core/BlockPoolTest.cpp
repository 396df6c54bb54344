/*
 * Exercises zBlockPool, which hands out fixed-size, max_align_t-aligned elements carved from
 * blocks of kBlockElements each. A freed element is handed out again before any new block is
 * added. Requests larger than the element size go to the heap and add no block. Blocks stay until
 * the pool itself is destroyed. Returning a pointer the pool did not hand out, or returning one
 * twice, writes an assertion report and leaves the pool's counts and free list unchanged.
 */
#include "core/zBlockPool.h"

#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

// Each element is 40 bytes, which is the element size every pool in these tests is built with.
struct Element {
    uint64_t values[5];
};

TEST(BlockPool, GrowsByBlocksAndReusesFreedElements) {
    zBlockPool pool(sizeof(Element));
    std::vector<void*> elements;
    // These requests fill exactly one block, so the next request has to add the second block.
    for (uint32_t i = 0; i < zBlockPool::kBlockElements; ++i)
        elements.push_back(pool.allocate(sizeof(Element)));
    EXPECT_EQ(pool.getBlockCount(), 1u);
    EXPECT_EQ(std::set<void*>(elements.begin(), elements.end()).size(), elements.size());
    for (void* element : elements)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(element) % alignof(std::max_align_t), 0u);

    // A full pool adds a block; a freed element is handed out again.
    std::vector<void*> second;
    second.push_back(pool.allocate(sizeof(Element)));
    EXPECT_EQ(pool.getBlockCount(), 2u);
    pool.free(second.back());
    // The element just freed is the first one handed out again.
    EXPECT_EQ(pool.allocate(sizeof(Element)), second.back());
    // With the current block full, a free element of another block is
    // taken before a new block is added.
    while (second.size() < zBlockPool::kBlockElements)
        second.push_back(pool.allocate(sizeof(Element)));
    // Both blocks are full at this point, so freeing an element of the first block lets the next
    // request reuse it without a third block.
    pool.free(elements[10]);
    EXPECT_EQ(pool.allocate(sizeof(Element)), elements[10]);
    EXPECT_EQ(pool.getBlockCount(), 2u);
    // The count is two full blocks, which is kBlockElements for elements plus kBlockElements for
    // second.
    EXPECT_EQ(pool.getUsedCount(), 2u * zBlockPool::kBlockElements);
    for (void* element : elements)
        pool.free(element);
    for (void* element : second)
        pool.free(element);
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

TEST(BlockPool, LargerRequestsComeFromTheHeap) {
    zBlockPool pool(sizeof(Element));
    // Four elements' worth is more than the element size, so the request is served from the heap
    // and the block count stays 0.
    void* large = pool.allocate(4 * sizeof(Element));
    ASSERT_NE(large, nullptr);
    static_cast<char*>(large)[4 * sizeof(Element) - 1] = 1; // writable to its end
    EXPECT_EQ(pool.getBlockCount(), 0u);
    pool.free(large);
    // Freeing a null pointer is accepted and does nothing.
    pool.free(nullptr);
}

TEST(BlockPool, FirstBlocksCanBeMadeUpFront) {
    // The second argument, 1, builds one block in the constructor, before any request.
    zBlockPool pool(sizeof(Element), 1);
    EXPECT_EQ(pool.getBlockCount(), 1u);
    std::vector<void*> elements;
    for (uint32_t i = 0; i < zBlockPool::kBlockElements; ++i)
        elements.push_back(pool.allocate(sizeof(Element)));
    EXPECT_EQ(pool.getBlockCount(), 1u);
    elements.push_back(pool.allocate(sizeof(Element)));
    EXPECT_EQ(pool.getBlockCount(), 2u);
    for (void* element : elements)
        pool.free(element);
    EXPECT_EQ(pool.getBlockCount(), 2u) << "blocks stay until the pool goes";
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

// Holds in every build: the checks do not depend on assertions being compiled in.
TEST(BlockPool, ReturnsOfElementsItDidNotHandOutAreReportedAndIgnored) {
    using testsupport::capturedStderr;
    using testsupport::occurrences;
    zBlockPool pool(sizeof(Element));
    zBlockPool other(sizeof(Element));
    void* foreign = other.allocate(sizeof(Element));

    // With nothing handed out yet, the foreign pointer trips the currentlyAllocated>0 check, and
    // the used count stays 0.
    std::string report = capturedStderr([&] { pool.free(foreign); });
    EXPECT_EQ(occurrences(report, "currentlyAllocated>0"), 1) << report;
    EXPECT_EQ(pool.getUsedCount(), 0u);

    void* held = pool.allocate(sizeof(Element));
    void* freed = pool.allocate(sizeof(Element));
    pool.free(freed);
    std::memset(held, 0, sizeof(Element));
    // This pointer lies one alignment step into a live element, so it is not the start of any
    // element.
    void* inside = static_cast<unsigned char*>(held) + alignof(std::max_align_t);
    const struct {
        const char* what;
        void* element;
        const char* message;
    } cases[] = {
        {"from another pool", foreign, "Element not from this pool."},
        {"inside an element", inside, "Element not from this pool."},
        {"returned twice", freed, "Element returned twice."},
    };
    for (const auto& c : cases) {
        report = capturedStderr([&] { pool.free(c.element); });
        EXPECT_EQ(occurrences(report, "[ASSERTION FAILED.]"), 1) << c.what << report;
        EXPECT_EQ(occurrences(report, c.message), 1) << c.what << report;
        // Each rejected return leaves held as the only element in use.
        EXPECT_EQ(pool.getUsedCount(), 1u) << c.what;
    }
    // The free stack was not corrupted: two distinct elements come out.
    void* a = pool.allocate(sizeof(Element));
    void* b = pool.allocate(sizeof(Element));
    EXPECT_NE(a, b);
    EXPECT_NE(a, held);
    EXPECT_NE(b, held);
    for (void* element : {a, b, held})
        pool.free(element);
    other.free(foreign);
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

} // namespace
