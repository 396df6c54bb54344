/*
 * Builds typed reading and writing on the five raw operations a concrete stream provides. Numbers
 * are assembled from little-endian bytes, strings from a count followed by units, and positions
 * are checked against tell and getSize. Reads go into zeroed buffers first, so a short read yields
 * zeros for the missing bytes.
 */
#include "files/zDataStream.h"

#include <cstring>

namespace {

// The highest byte is shifted in first: {0x01, 0x02} with count 2 gives 0x0201. count must stay at
// most 4 for the result to fit.
uint32_t loadLittleEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

float loadFloat(const uint8_t* bytes) {
    uint32_t bits = loadLittleEndian(bytes, 4);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void storeLittleEndian(uint8_t* bytes, uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[i] = (uint8_t)(value >> (8 * i));
}

} // namespace

uint32_t zDataStream::getRemaining() {
    uint32_t size = getSize();
    uint32_t position = tell();
    // A position beyond the size gives 0 rather than a wrapped unsigned difference.
    return position < size ? size - position : 0;
}

uint8_t zDataStream::readU8() {
    uint8_t value = 0;
    read(&value, 1);
    return value;
}

bool zDataStream::readBool() {
    return readU8() != 0;
}

uint16_t zDataStream::readU16() {
    uint8_t bytes[2] = {};
    read(bytes, 2);
    return (uint16_t)loadLittleEndian(bytes, 2);
}

uint32_t zDataStream::readU32() {
    uint8_t bytes[4] = {};
    read(bytes, 4);
    return loadLittleEndian(bytes, 4);
}

uint64_t zDataStream::readU64() {
    uint8_t bytes[8] = {};
    read(bytes, 8);
    // The first four bytes form the low half, the next four the high half.
    return (uint64_t)loadLittleEndian(bytes, 4) | ((uint64_t)loadLittleEndian(bytes + 4, 4) << 32);
}

float zDataStream::readF32() {
    uint8_t bytes[4] = {};
    read(bytes, 4);
    return loadFloat(bytes);
}

zVec2f zDataStream::readVec2() {
    uint8_t bytes[8] = {};
    read(bytes, 8);
    return zVec2f(loadFloat(bytes), loadFloat(bytes + 4));
}

zVec3f zDataStream::readVec3() {
    uint8_t bytes[12] = {};
    read(bytes, 12);
    return zVec3f(loadFloat(bytes), loadFloat(bytes + 4), loadFloat(bytes + 8));
}

zString zDataStream::readByteUnits(uint32_t count) {
    // Clamped so that a large count cannot reserve more units than the stream still holds.
    if (count > getRemaining())
        count = getRemaining();
    zString text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        text.push_back((char16_t)readU8());
    return text;
}

zString zDataStream::readShortString() {
    return readByteUnits(readU8());
}

zString zDataStream::readString() {
    return readByteUnits(readU32());
}

zString zDataStream::readWString() {
    uint32_t count = readU32();
    // Each unit takes two bytes: with 7 bytes left, a count of 10 is cut to 3.
    if (count > getRemaining() / 2)
        count = getRemaining() / 2;
    zString text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        text.push_back((char16_t)readU16());
    return text;
}

zString zDataStream::readUTF8String() {
    uint8_t countBytes[2] = {};
    read(countBytes, 2);
    // This count is big-endian, unlike the other numbers here: bytes 0x01 0x02 give 258.
    uint32_t count = ((uint32_t)countBytes[0] << 8) | countBytes[1];
    // Every character takes at least one byte.
    if (count > getRemaining())
        count = getRemaining();
    zString text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        text.push_back(readUTF8Char());
    return text;
}

char16_t zDataStream::readUTF8Char() {
    uint32_t lead = readU8();
    if (lead < 0x80)
        return (char16_t)lead;
    // The high nibble picks the sequence length: 0xC and 0xD start two bytes, 0xE starts three.
    switch (lead >> 4) {
    case 0xC:
    case 0xD: {
        uint32_t c = readU8();
        // For example, 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        return (char16_t)(((lead & 0x1F) << 6) | (c & 0x3F));
    }
    case 0xE: {
        uint32_t c1 = readU8();
        uint32_t c2 = readU8();
        // For example, 0xE2 0x82 0xAC gives 0x20AC; continuation bytes are masked but not checked.
        return (char16_t)((((lead & 0x0F) << 6) | (c1 & 0x3F)) << 6 | (c2 & 0x3F));
    }
    default:
        // A continuation byte in lead position or a four-byte lead.
        return u' ';
    }
}

zString zDataStream::readLine() {
    zString line;
    uint32_t size = getSize();
    // The terminator is consumed but not stored; at the end of the stream the partial line is
    // returned.
    while (tell() < size) {
        char byte = 0;
        if (read(&byte, 1) != 1)
            break;
        if (byte == '\n' || byte == 0)
            break;
        if (byte != '\r')
            line.push_back(widenByte(byte));
    }
    return line;
}

void zDataStream::readRemainingText(std::string& text) {
    uint32_t count = getRemaining();
    size_t start = text.size();
    text.resize(start + count);
    // The string is grown first and then cut to what read actually delivered, so a short read
    // leaves no placeholder bytes.
    uint32_t got = count ? read(&text[start], count) : 0;
    text.resize(start + got);
}

void zDataStream::readRemainingWide(zString& text) {
    std::string bytes;
    readRemainingText(bytes);
    text.reserve(text.size() + bytes.size());
    for (char byte : bytes)
        text.push_back((char16_t)(uint8_t)byte);
}

void zDataStream::writeBool(bool value) {
    writeU8(value ? 1 : 0);
}

void zDataStream::writeU8(uint8_t value) {
    write(&value, 1);
}

void zDataStream::writeU16(uint16_t value) {
    uint8_t bytes[2];
    storeLittleEndian(bytes, value, 2);
    write(bytes, 2);
}

void zDataStream::writeU32(uint32_t value) {
    uint8_t bytes[4];
    storeLittleEndian(bytes, value, 4);
    write(bytes, 4);
}

void zDataStream::writeF32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    writeU32(bits);
}

void zDataStream::writeString(const zString& text) {
    writeU32((uint32_t)text.size());
    for (char16_t unit : text)
        writeU8((uint8_t)unit);
}

void zDataStream::writeWString(const zString& text) {
    writeU32((uint32_t)text.size());
    for (char16_t unit : text)
        writeU16(unit);
}

void zDataStream::writeBytes(const std::string& bytes) {
    write(bytes.data(), (uint32_t)bytes.size());
}

int32_t zDataStream::seekFrom(int32_t offset, int origin) {
    int64_t base;
    switch (origin) {
    case 0: base = 0; break;
    case 1: base = tell(); break;
    case 2: base = getSize(); break;
    default: return seek(0);
    }
    // Computed in 64 bits so that tell plus a large offset cannot overflow; origin 2, size 100 and
    // offset -150 clamp to 0.
    int64_t target = base + offset;
    if (target < 0)
        target = 0;
    if (target > (int64_t)UINT32_MAX)
        target = UINT32_MAX;
    return seek((uint32_t)target);
}

bool zDataStream::isEof() {
    return tell() >= getSize();
}
