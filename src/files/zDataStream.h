#pragma once
// Abstract byte stream with little-endian typed readers and writers.

#include "core/math/zVec2f.h"
#include "core/math/zVec3f.h"
#include "core/zString.h"

#include <cstdint>
#include <string>

class zDataStream {
public:
    zDataStream() = default;
    virtual ~zDataStream() = default;
    zDataStream(const zDataStream&) = delete;
    zDataStream& operator=(const zDataStream&) = delete;

    virtual int32_t write(const void* source, uint32_t count) = 0;
    // Returns the number of bytes actually read.
    virtual uint32_t read(void* destination, uint32_t count) = 0;
    // Absolute position from the start; never -1 on success.
    virtual int32_t seek(uint32_t position) = 0;
    virtual uint32_t tell() = 0;
    virtual uint32_t getSize() = 0;

    // Empty unless the owner names it (zFile: the path it opened).
    const zString& getName() const { return m_name; }
    void setName(const zString& name) { m_name = name; }

    // Readers give 0 (or an empty string) for the bytes the stream no longer
    // has; a string count larger than the rest of the stream is cut to it.
    uint8_t readU8();
    bool readBool();
    uint16_t readU16();
    uint32_t readU32();
    uint64_t readU64();
    float readF32();
    // x then y, one 8-byte read.
    zVec2f readVec2();
    // Three 32-bit values, one 12-byte read.
    zVec3f readVec3();
    zString readShortString();
    zString readString();
    zString readWString();
    zString readUTF8String();
    char16_t readUTF8Char();
    // Bytes up to a line feed or zero byte; carriage returns are skipped.
    zString readLine();
    void readRemainingText(std::string& text);
    void readRemainingWide(zString& text);

    void writeBool(bool value);
    void writeU8(uint8_t value);
    void writeU16(uint16_t value);
    void writeU32(uint32_t value);
    void writeF32(float value);
    void writeString(const zString& text);
    void writeWString(const zString& text);
    void writeBytes(const std::string& bytes);

    // Origin 0: start, 1: current position, 2: end; other origins and
    // negative targets seek to 0.
    int32_t seekFrom(int32_t offset, int origin);
    bool isEof();

    // Bytes between the position and the end (0 past the end).
    uint32_t getRemaining();

private:
    zString readByteUnits(uint32_t count);

    zString m_name;
};
