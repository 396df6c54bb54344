#pragma once
// Stream over one entry of a pack file; reads go through the pack's lock.

#include "files/zDataStream.h"

class zPackFile;

class zPackFileStream : public zDataStream {
public:
    zPackFileStream(zPackFile* pack, const zString& entryName, uint32_t offset, uint32_t size);

    // Packs are read-only: writing does nothing.
    int32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;
    // Clamps to the entry size; returns 0.
    int32_t seek(uint32_t position) override;
    uint32_t tell() override { return m_position; }
    uint32_t getSize() override { return m_size; }

    const zString& getEntryName() const { return m_entryName; }

private:
    zPackFile* m_pack;
    zString m_entryName;
    uint32_t m_offset;
    uint32_t m_size;
    uint32_t m_position = 0;
};
