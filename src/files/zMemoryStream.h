#pragma once
// Stream over a caller-owned block; never copies, grows or frees it.

#include "files/zDataStream.h"

class zMemoryStream : public zDataStream {
public:
    zMemoryStream(void* block, uint32_t size);
    // A read-only block: writes change nothing.
    zMemoryStream(const void* block, uint32_t size);

    int32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;
    // Clamps to the size; returns the new position.
    int32_t seek(uint32_t position) override;
    uint32_t tell() override { return m_position; }
    uint32_t getSize() override { return m_size; }

    bool isOpen() const { return m_block != nullptr; }
    void close();

private:
    uint32_t clampToRemaining(uint32_t count) const;

    uint8_t* m_block;
    uint32_t m_position = 0;
    uint32_t m_size;
    bool m_writable;
};
