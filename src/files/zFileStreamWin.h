#pragma once
// Stream over a disk file (C run-time handle).

#include "files/zDataStream.h"

#include <cstdio>

class zFileStreamWin : public zDataStream {
public:
    // Mode 0 opens for binary reading; any other mode creates or truncates
    // for binary writing. When the open fails the stream holds no file.
    zFileStreamWin(const zString& path, int mode);
    // Takes over a file the caller opened; it closes with the stream.
    explicit zFileStreamWin(FILE* file) : m_file(file) {}
    ~zFileStreamWin() override;

    // Returns 1 when the whole block was written, else 0.
    int32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;
    // 0 on success.
    int32_t seek(uint32_t position) override;
    uint32_t tell() override;
    uint32_t getSize() override;

    bool reopen(const zString& path, int mode);
    bool isOpen() const { return m_file != nullptr; }
    // True when a read or write on the open file failed (a read that gave
    // fewer bytes than asked may be the end of the file or a failure).
    bool hasFailed() const;
    // Hands the written bytes to the disk; false when that or any earlier
    // write failed.
    bool sync();
    // False when an earlier write, the last flush or the close failed; true
    // when no file was open.
    bool close();

private:
    // The size measured by moving to the end and back, which drops what the
    // C library has buffered.
    uint32_t measureSize();

    FILE* m_file = nullptr;
    // A file opened for reading keeps its size: readers that check the bytes
    // left before every field read through the buffer, not the disk.
    bool m_sizeKnown = false;
    uint32_t m_knownSize = 0;
};
