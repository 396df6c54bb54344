#pragma once
// Whole-block stream transfers for the codecs.

#include "files/zDataStream.h"

#include <cstdint>

// True when every byte was read.
inline bool readExactly(zDataStream& stream, void* destination, uint32_t count) {
    return stream.read(destination, count) == count;
}

// True when the stream took every byte (its position moved by the count);
// kinds disagree on what write returns, so the position is what counts.
inline bool writeExactly(zDataStream& stream, const void* source, uint32_t count) {
    const uint32_t before = stream.tell();
    stream.write(source, count);
    return stream.tell() - before == count;
}
