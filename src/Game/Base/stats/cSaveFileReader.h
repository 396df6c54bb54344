#pragma once
// Checked little-endian reads of a save file body: every read first checks
// the bytes left, and counts are checked against what the rest of the file
// can hold before anything is made from them. The first short read or
// impossible count fails the reader, with its reason; later reads give 0.

#include "core/zString.h"
#include "core/math/zVec2f.h"

#include <cstdint>

class zDataStream;

class cSaveFileReader {
public:
    explicit cSaveFileReader(zDataStream& stream) : m_stream(stream) {}
    cSaveFileReader(const cSaveFileReader&) = delete;
    cSaveFileReader& operator=(const cSaveFileReader&) = delete;

    bool isOk() const { return m_failure == nullptr; }
    // Why the read failed; empty while it has not.
    const char* getFailure() const { return m_failure ? m_failure : ""; }
    // Fails the read; the first reason is kept.
    void fail(const char* reason);

    uint8_t readU8();
    bool readBool();
    uint32_t readU32();
    int32_t readI32();
    float readF32();
    zVec2f readVec2();
    // Reads count raw bytes into destination (zeros after a failure).
    void readBytes(uint8_t* destination, uint32_t count);
    // A u32 count of items of at least minItemBytes each; 0, and the read
    // fails, when the rest of the file cannot hold that many.
    uint32_t readCount(uint32_t minItemBytes, const char* what);
    // count text units of one byte each (a narrow text after its count).
    zString readNarrowUnits(uint32_t count);
    // A u32 unit count, then 16-bit units.
    zString readWideString();

private:
    // False, and the read fails, when fewer than count bytes are left.
    bool need(uint32_t count);

    zDataStream& m_stream;
    const char* m_failure = nullptr;
};
