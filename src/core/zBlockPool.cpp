/*
 * Hands out fixed-size slots cut from 64-slot blocks, each slot starting with a prefix word that
 * holds its block's index, so free can find the block from the element pointer alone. allocate
 * searches the blocks in turn from m_currentBlock and adds one block when none has a free slot.
 * Requests too big for a slot get prefixed heap memory marked kFromHeap. Each block keeps
 * freeSlots as a stack of free slot numbers and inUse as the same set in bit form, which free
 * checks before taking a slot back.
 */
#include "core/zBlockPool.h"

#include "core/zLog.h"

#include <new>

namespace {

// The prefix keeps the element at the strictest alignment.
const size_t kPrefixSize = alignof(std::max_align_t);
// The prefix of an element taken from the heap.
const uint32_t kFromHeap = UINT32_MAX;

// Rounds up to a multiple of alignment: with alignment 16, 24 becomes 32 and 32 stays 32.
size_t roundUp(size_t size, size_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

uint32_t& prefixOf(void* element) {
    return *reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(element) - kPrefixSize);
}

uint64_t slotBit(uint32_t slot) {
    return uint64_t(1) << slot;
}

} // namespace

// With a 16-byte prefix, elementSize 24 gives slots of 16 + 32 = 48 bytes; a zero size counts as
// 1, so a slot always has room past its prefix.
zBlockPool::zBlockPool(size_t elementSize, uint32_t initialBlocks)
    : m_slotSize(kPrefixSize + roundUp(elementSize ? elementSize : 1, kPrefixSize)) {
    for (uint32_t i = 0; i < initialBlocks; ++i)
        addBlock();
    // addBlock leaves the last block current; the first allocation starts its search at block 0
    // instead.
    m_currentBlock = 0;
}

zBlockPool::~zBlockPool() = default;

void zBlockPool::addBlock() {
    Block added;
    added.memory.reset(new unsigned char[m_slotSize * kBlockElements]);
    // Pushed highest first, so back() yields slot 0 first and a fresh block hands out its slots in
    // ascending address order.
    for (uint32_t slot = kBlockElements; slot > 0; --slot)
        added.freeSlots.push_back(slot - 1);
    m_blocks.push_back(std::move(added));
    m_currentBlock = (uint32_t)m_blocks.size() - 1;
}

unsigned char* zBlockPool::slotAddress(uint32_t block, uint32_t slot) const {
    return m_blocks[block].memory.get() + (size_t)slot * m_slotSize;
}

int64_t zBlockPool::slotOf(uint32_t block, const unsigned char* memory) const {
    const unsigned char* first = m_blocks[block].memory.get();
    // Addresses outside the block, or not on a slot boundary, map to no slot.
    if (memory < first || memory >= first + m_slotSize * kBlockElements)
        return -1;
    const size_t offset = (size_t)(memory - first);
    return offset % m_slotSize == 0 ? (int64_t)(offset / m_slotSize) : -1;
}

void* zBlockPool::allocate(size_t size) {
    // With 48-byte slots and a 16-byte prefix, a request of 32 fits exactly, while 40 needs 56
    // bytes and goes to the heap without being counted in m_usedCount.
    if (size + kPrefixSize > m_slotSize) {
        unsigned char* memory = static_cast<unsigned char*>(::operator new(kPrefixSize + size));
        *reinterpret_cast<uint32_t*>(memory) = kFromHeap;
        return memory + kPrefixSize;
    }
    const uint32_t blockCount = (uint32_t)m_blocks.size();
    // Starts at the current block and wraps, so free slots in earlier blocks are used before a new
    // block is added; with no blocks the loop does not run.
    for (uint32_t turn = 0; turn < blockCount; ++turn) {
        const uint32_t block = (m_currentBlock + turn) % blockCount;
        if (!m_blocks[block].freeSlots.empty()) {
            m_currentBlock = block;
            break;
        }
    }
    if (m_blocks.empty() || m_blocks[m_currentBlock].freeSlots.empty())
        addBlock();
    Block& block = m_blocks[m_currentBlock];
    const uint32_t slot = block.freeSlots.back();
    block.freeSlots.pop_back();
    block.inUse |= slotBit(slot);
    unsigned char* memory = slotAddress(m_currentBlock, slot);
    *reinterpret_cast<uint32_t*>(memory) = m_currentBlock;
    ++m_usedCount;
    return memory + kPrefixSize;
}

void zBlockPool::free(void* element) {
    if (!element)
        return;
    // Heap elements carry kFromHeap in their prefix and go back to operator delete without
    // touching the pool's counts.
    const uint32_t blockIndex = prefixOf(element);
    unsigned char* memory = static_cast<unsigned char*>(element) - kPrefixSize;
    if (blockIndex == kFromHeap) {
        ::operator delete(memory);
        return;
    }
    const size_t currentlyAllocated = m_usedCount;
    Z_ASSERT(currentlyAllocated>0, u"Return to an empty pool.");
    const bool knownBlock = blockIndex < m_blocks.size();
    const int64_t slot = knownBlock ? slotOf(blockIndex, memory) : -1;
    Z_ASSERT(slot>=0, u"Element not from this pool.");
    if (currentlyAllocated == 0 || slot < 0)
        return;
    Block& block = m_blocks[blockIndex];
    // The number of this block's slots handed out now.
    const size_t currentIndex = kBlockElements - block.freeSlots.size();
    Z_ASSERT(currentIndex>0, u"Return to a block with nothing handed out.");
    // The inUse bit answers whether the slot is out, so a second return is caught without
    // searching freeSlots.
    const bool handedOut = (block.inUse & slotBit((uint32_t)slot)) != 0;
    Z_ASSERT(handedOut, u"Element returned twice.");
    if (currentIndex == 0 || !handedOut)
        return;
    block.inUse &= ~slotBit((uint32_t)slot);
    block.freeSlots.push_back((uint32_t)slot);
    --m_usedCount;
}
