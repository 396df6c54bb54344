#pragma once
// A growable pool of equal-sized elements in blocks of 64. Each element is
// prefixed by the index of its block; allocation takes a free element of the
// current block, else of the next block in turn, and adds a block when all
// are in use; freeing pushes the element back on its block's free stack.
// Requests larger than the element size come from the heap instead.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class zBlockPool {
public:
    static constexpr uint32_t kBlockElements = 64;

    explicit zBlockPool(size_t elementSize);
    ~zBlockPool();
    zBlockPool(const zBlockPool&) = delete;
    zBlockPool& operator=(const zBlockPool&) = delete;

    void* allocate(size_t size);
    // Null is ignored.
    void free(void* element);

    size_t getBlockCount() const { return m_blocks.size(); }
    // Elements handed out and not yet freed.
    size_t getUsedCount() const { return m_usedCount; }

private:
    struct Block {
        std::unique_ptr<unsigned char[]> memory;
        std::vector<uint32_t> freeSlots;
    };
    unsigned char* slotAddress(uint32_t block, uint32_t slot) const;

    size_t m_slotSize;
    std::vector<Block> m_blocks;
    uint32_t m_currentBlock = 0;
    size_t m_usedCount = 0;
};
