/*
 * Reads and writes a fixed caller-owned block through a position clamped to its size; a read-only
 * block refuses all writes and a null block acts as empty.
 */
#include "files/zMemoryStream.h"

#include <cstring>

zMemoryStream::zMemoryStream(void* block, uint32_t size)
    : m_block(static_cast<uint8_t*>(block)), m_size(block ? size : 0), m_writable(true) {}

zMemoryStream::zMemoryStream(const void* block, uint32_t size)
    : m_block(static_cast<uint8_t*>(const_cast<void*>(block))), m_size(block ? size : 0), m_writable(false) {}

uint32_t zMemoryStream::clampToRemaining(uint32_t count) const {
    // The position never passes m_size, so this can't wrap; e.g. size 10, position 7, count 5
    // gives 3.
    uint32_t remaining = m_size - m_position;
    return count < remaining ? count : remaining;
}

int32_t zMemoryStream::write(const void* source, uint32_t count) {
    if (!m_writable)
        return 0;
    count = clampToRemaining(count);
    if (count)
        std::memcpy(m_block + m_position, source, count);
    m_position += count;
    return (int32_t)count;
}

uint32_t zMemoryStream::read(void* destination, uint32_t count) {
    count = clampToRemaining(count);
    if (count)
        std::memcpy(destination, m_block + m_position, count);
    m_position += count;
    return count;
}

int32_t zMemoryStream::seek(uint32_t position) {
    m_position = position < m_size ? position : m_size;
    return (int32_t)m_position;
}

void zMemoryStream::close() {
    m_block = nullptr;
    m_position = 0;
    m_size = 0;
}
