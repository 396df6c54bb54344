#include "core/zBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

struct Element {
    uint64_t values[5];
};

TEST(BlockPool, GrowsByBlocksAndReusesFreedElements) {
    zBlockPool pool(sizeof(Element));
    std::vector<void*> elements;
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
    EXPECT_EQ(pool.allocate(sizeof(Element)), second.back());
    // With the current block full, a free element of another block is
    // taken before a new block is added.
    while (second.size() < zBlockPool::kBlockElements)
        second.push_back(pool.allocate(sizeof(Element)));
    pool.free(elements[10]);
    EXPECT_EQ(pool.allocate(sizeof(Element)), elements[10]);
    EXPECT_EQ(pool.getBlockCount(), 2u);
    EXPECT_EQ(pool.getUsedCount(), 2u * zBlockPool::kBlockElements);
    for (void* element : elements)
        pool.free(element);
    for (void* element : second)
        pool.free(element);
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

TEST(BlockPool, LargerRequestsComeFromTheHeap) {
    zBlockPool pool(sizeof(Element));
    void* large = pool.allocate(4 * sizeof(Element));
    ASSERT_NE(large, nullptr);
    static_cast<char*>(large)[4 * sizeof(Element) - 1] = 1; // writable to its end
    EXPECT_EQ(pool.getBlockCount(), 0u);
    pool.free(large);
    pool.free(nullptr);
}

} // namespace
