#pragma once
// A growable pool of equal-sized elements in blocks of 64. Each element is
// prefixed by the index of its block; allocation takes a free element of the
// current block, else of the next block in turn, and adds a block when all
// are in use; freeing pushes the element back on its block's free stack.
// Blocks are kept until the pool goes. Requests larger than the element size
// come from the heap instead. Giving back anything the pool did not hand
// out, or an element twice, is reported as a failed assertion and ignored.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class zBlockPool {
public:
    static constexpr uint32_t kBlockElements = 64;

    // The first blocks are made at once.
    explicit zBlockPool(size_t elementSize, uint32_t initialBlocks = 0);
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
        // One bit per slot, set while the slot is handed out.
        uint64_t inUse = 0;
    };
    static_assert(kBlockElements <= 64, "one bit per element");

    void addBlock();
    unsigned char* slotAddress(uint32_t block, uint32_t slot) const;
    // The slot of the element's memory in the block, or -1 when it is not
    // the start of one of its slots.
    int64_t slotOf(uint32_t block, const unsigned char* memory) const;

    size_t m_slotSize;
    std::vector<Block> m_blocks;
    uint32_t m_currentBlock = 0;
    size_t m_usedCount = 0;
};
