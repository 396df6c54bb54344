#pragma once
// Stream over a disk file (C run-time handle).

#include "files/zDataStream.h"

#include <cstdio>

class zFileStreamWin : public zDataStream {
public:
    // Mode 0 opens for binary reading; any other mode creates or truncates
    // for binary writing. When the open fails the stream holds no file.
    zFileStreamWin(const zString& path, int mode);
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
    void close();

private:
    FILE* m_file = nullptr;
};
