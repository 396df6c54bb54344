#pragma once
// A stream that hands every read, write and seek to the stream it holds
// (its target); without a target it reads and writes nothing.

#include "files/zDataStream.h"

class zForwardingStream : public zDataStream {
public:
    int32_t write(const void* source, uint32_t count) override;
    uint32_t read(void* destination, uint32_t count) override;
    int32_t seek(uint32_t position) override;
    uint32_t tell() override;
    uint32_t getSize() override;

protected:
    // The stream the calls go to, or null.
    virtual zDataStream* getTarget() const = 0;
};
