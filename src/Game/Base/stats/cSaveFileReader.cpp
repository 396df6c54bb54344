/*
 * Every typed read asks need() for its byte width before touching the stream. Once a reason is
 * set, need() refuses every later read, so a caller can read a whole record and check isOk() once
 * at the end. Each refused read answers zero, false, an empty text or a default vector.
 */
#include "Game/Base/stats/cSaveFileReader.h"

#include "files/zDataStream.h"

#include <cstring>

namespace {

// Widths handed to need() before the matching stream read.
const uint32_t kU8Bytes = 1;
const uint32_t kU16Bytes = 2;
const uint32_t kU32Bytes = 4;
const uint32_t kVec2Bytes = 8;

} // namespace

// Only the first reason is kept, so getFailure() names the earliest problem even after later reads
// fail too.
void cSaveFileReader::fail(const char* reason) {
    if (!m_failure)
        m_failure = reason;
}

bool cSaveFileReader::need(uint32_t count) {
    if (!isOk())
        return false;
    if (count > m_stream.getRemaining()) {
        fail("the file ends early");
        return false;
    }
    return true;
}

uint8_t cSaveFileReader::readU8() {
    return need(kU8Bytes) ? m_stream.readU8() : 0;
}

bool cSaveFileReader::readBool() {
    return readU8() != 0;
}

uint32_t cSaveFileReader::readU32() {
    return need(kU32Bytes) ? m_stream.readU32() : 0;
}

int32_t cSaveFileReader::readI32() {
    return (int32_t)readU32();
}

float cSaveFileReader::readF32() {
    return need(kU32Bytes) ? m_stream.readF32() : 0.0f;
}

zVec2f cSaveFileReader::readVec2() {
    return need(kVec2Bytes) ? m_stream.readVec2() : zVec2f();
}

// A short stream read fails the reader even after need() has passed. On any failure the whole
// destination is zeroed, so the caller never sees leftover buffer contents.
void cSaveFileReader::readBytes(uint8_t* destination, uint32_t count) {
    if (need(count) && m_stream.read(destination, count) == count)
        return;
    fail("the file ends early");
    std::memset(destination, 0, count);
}

uint32_t cSaveFileReader::readCount(uint32_t minItemBytes, const char* what) {
    uint32_t count = readU32();
    if (!isOk())
        return 0;
    // Dividing instead of multiplying cannot overflow. With 10 bytes left and 2-byte items, any
    // count above 5 fails. A minItemBytes of 0 skips the check.
    if (minItemBytes > 0 && count > m_stream.getRemaining() / minItemBytes) {
        fail(what);
        return 0;
    }
    return count;
}

zString cSaveFileReader::readNarrowUnits(uint32_t count) {
    if (!need(count))
        return zString();
    zString text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        text.push_back((char16_t)m_stream.readU8());
    return text;
}

zString cSaveFileReader::readWideString() {
    // readCount has already checked that two bytes per unit remain, so the loop reads without
    // asking need() again.
    uint32_t count = readCount(kU16Bytes, "a text is longer than the file");
    zString text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        text.push_back((char16_t)m_stream.readU16());
    return text;
}
