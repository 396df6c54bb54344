/*
 * Reads one pack entry as a window of the pack file: the position runs from 0 to the entry size
 * and reads add the entry's offset.
 */
#include "files/zPackFileStream.h"

#include "files/zPackFile.h"

zPackFileStream::zPackFileStream(zPackFile* pack, const zString& entryName, uint32_t offset, uint32_t size)
    : m_pack(pack), m_entryName(entryName), m_offset(offset), m_size(size) {}

int32_t zPackFileStream::write(const void*, uint32_t) {
    return 0;
}

uint32_t zPackFileStream::read(void* destination, uint32_t count) {
    uint32_t remaining = m_size - m_position;
    if (count > remaining)
        count = remaining;
    if (count == 0)
        return 0;
    // Advances by what readAt returned, which may be short of count.
    uint32_t got = m_pack->readAt(m_offset + m_position, destination, count);
    m_position += got;
    return got;
}

int32_t zPackFileStream::seek(uint32_t position) {
    m_position = position < m_size ? position : m_size;
    return 0;
}
