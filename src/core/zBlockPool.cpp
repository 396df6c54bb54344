#include "core/zBlockPool.h"

#include <new>

namespace {

// The prefix keeps the element at the strictest alignment.
const size_t kPrefixSize = alignof(std::max_align_t);
// The prefix of an element taken from the heap.
const uint32_t kFromHeap = UINT32_MAX;

size_t roundUp(size_t size, size_t alignment) {
    return (size + alignment - 1) / alignment * alignment;
}

uint32_t& prefixOf(void* element) {
    return *reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(element) - kPrefixSize);
}

} // namespace

zBlockPool::zBlockPool(size_t elementSize)
    : m_slotSize(kPrefixSize + roundUp(elementSize ? elementSize : 1, kPrefixSize)) {}

zBlockPool::~zBlockPool() = default;

unsigned char* zBlockPool::slotAddress(uint32_t block, uint32_t slot) const {
    return m_blocks[block].memory.get() + (size_t)slot * m_slotSize;
}

void* zBlockPool::allocate(size_t size) {
    if (size + kPrefixSize > m_slotSize) {
        unsigned char* memory = static_cast<unsigned char*>(::operator new(kPrefixSize + size));
        *reinterpret_cast<uint32_t*>(memory) = kFromHeap;
        return memory + kPrefixSize;
    }
    const uint32_t blockCount = (uint32_t)m_blocks.size();
    for (uint32_t turn = 0; turn < blockCount; ++turn) {
        const uint32_t block = (m_currentBlock + turn) % blockCount;
        if (!m_blocks[block].freeSlots.empty()) {
            m_currentBlock = block;
            break;
        }
    }
    if (m_blocks.empty() || m_blocks[m_currentBlock].freeSlots.empty()) {
        Block added;
        added.memory.reset(new unsigned char[m_slotSize * kBlockElements]);
        for (uint32_t slot = kBlockElements; slot > 0; --slot)
            added.freeSlots.push_back(slot - 1);
        m_blocks.push_back(std::move(added));
        m_currentBlock = (uint32_t)m_blocks.size() - 1;
    }
    Block& block = m_blocks[m_currentBlock];
    const uint32_t slot = block.freeSlots.back();
    block.freeSlots.pop_back();
    unsigned char* memory = slotAddress(m_currentBlock, slot);
    *reinterpret_cast<uint32_t*>(memory) = m_currentBlock;
    ++m_usedCount;
    return memory + kPrefixSize;
}

void zBlockPool::free(void* element) {
    if (!element)
        return;
    const uint32_t block = prefixOf(element);
    unsigned char* memory = static_cast<unsigned char*>(element) - kPrefixSize;
    if (block == kFromHeap) {
        ::operator delete(memory);
        return;
    }
    const size_t slot = (size_t)(memory - m_blocks[block].memory.get()) / m_slotSize;
    m_blocks[block].freeSlots.push_back((uint32_t)slot);
    --m_usedCount;
}
