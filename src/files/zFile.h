#pragma once
// A file opened by name: reading looks in the mounted pack first, then on
// the disk; writing always goes to the disk.

#include "files/zDataStream.h"

class zFile : public zDataStream {
public:
    zFile() = default;
    zFile(const zString& path, int mode);
    ~zFile() override;

    // Mode 0 reads, any other mode writes. The name is set to the path
    // whether or not the file opened.
    bool open(const zString& path, int mode);
    // Empties the name and releases the stream.
    void close();
    bool isOpen() const { return m_stream != nullptr; }

    // Forward to the opened stream; a closed file reads and writes nothing.
    int32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;
    int32_t seek(uint32_t position) override;
    uint32_t tell() override;
    uint32_t getSize() override;

private:
    zDataStream* m_stream = nullptr;
};
