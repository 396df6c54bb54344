/*
 * Appends little-endian values to a growing byte vector, and every method returns the writer so
 * calls chain. The order of calls is the order of bytes in the output. Track and property records
 * are built from the primitive writers. sceneRecord wraps a body in its length-prefixed header,
 * and glaFile joins a template block and the scene records behind the file header.
 */
#pragma once
// Writes ".cgla" bytes: little-endian fields, short strings, the track and
// property records, and whole files from scene records. The scene compiler
// and the GLA tests write through it.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace content {

class GlaWriter {
public:
    // The whole output so far; callers read it directly once writing is done.
    std::vector<uint8_t> bytes;

    // The cast keeps only the low 8 bits, so u8(0x1234) writes 0x34; wider writers rely on this
    // when they pass shifted values.
    GlaWriter& u8(uint32_t value) {
        bytes.push_back((uint8_t)value);
        return *this;
    }
    // Low byte first: u16(0xABCD) writes CD AB, and u32 chains two u16 calls, so 0x11223344
    // becomes 44 33 22 11.
    GlaWriter& u16(uint32_t value) { return u8(value).u8(value >> 8); }
    GlaWriter& u32(uint32_t value) { return u16(value).u16(value >> 16); }
    GlaWriter& f32(float value) {
        uint32_t bits;
        // memcpy copies the float's IEEE bit pattern into an integer without reading the float
        // through a pointer of another type; the bits are then written like any u32.
        std::memcpy(&bits, &value, sizeof(bits));
        return u32(bits);
    }
    GlaWriter& vec(float x, float y) { return f32(x).f32(y); }
    GlaWriter& colour(const zRGBA& c) { return u32(c.toPacked()); }
    GlaWriter& str(const std::string& text) {
        // A one-byte length followed by the raw bytes, with no terminator; the length byte holds
        // only the low 8 bits of the size.
        u8((uint32_t)text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    GlaWriter& append(const GlaWriter& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        return *this;
    }

    // Track records: a u16 count, then frame and value per key.
    GlaWriter& boolTrack(const std::vector<std::pair<int32_t, bool>>& keys) {
        // Frames are int32 values written as their u32 bit pattern, so frame -1 becomes FF FF FF
        // FF.
        u16((uint32_t)keys.size());
        for (const auto& key : keys)
            u32((uint32_t)key.first).u8(key.second ? 1 : 0);
        return *this;
    }
    GlaWriter& floatTrack(const std::vector<std::pair<int32_t, float>>& keys) {
        u16((uint32_t)keys.size());
        for (const auto& key : keys)
            u32((uint32_t)key.first).f32(key.second);
        return *this;
    }
    GlaWriter& vecTrack(const std::vector<std::pair<int32_t, zVec2f>>& keys) {
        u16((uint32_t)keys.size());
        for (const auto& key : keys)
            u32((uint32_t)key.first).vec(key.second.x, key.second.y);
        return *this;
    }
    GlaWriter& colourTrack(const std::vector<std::pair<int32_t, zRGBA>>& keys) {
        u16((uint32_t)keys.size());
        for (const auto& key : keys)
            u32((uint32_t)key.first).colour(key.second);
        return *this;
    }
    // Sprite, texture and scene tracks: a name per key.
    GlaWriter& nameTrack(const std::vector<std::pair<int32_t, std::string>>& keys) {
        u16((uint32_t)keys.size());
        for (const auto& key : keys)
            u32((uint32_t)key.first).str(key.second);
        return *this;
    }
    GlaWriter& emptyTrack() { return u16(0); }

    // Property records.
    GlaWriter& propInt(const std::string& name, int32_t value) { return str(name).u8(1).u32((uint32_t)value); }
    GlaWriter& propFloat(const std::string& name, float value) { return str(name).u8(2).f32(value); }
    // Each property is its name, a one-byte type tag, then the value; propRef takes its tag from
    // the caller, while the others fix theirs (1 int, 2 float, 6 string, 7 bool, 10 colour).
    GlaWriter& propRef(const std::string& name, uint8_t type, const std::string& target) {
        return str(name).u8(type).str(target);
    }
    GlaWriter& propString(const std::string& name, const std::string& text) { return str(name).u8(6).str(text); }
    GlaWriter& propBool(const std::string& name, bool value) { return str(name).u8(7).u8(value ? 1 : 0); }
    GlaWriter& propColour(const std::string& name, const zRGBA& value) { return str(name).u8(10).colour(value); }
};

// A scene record of version 13 or later: size, name, dependencies, body.
inline GlaWriter sceneRecord(const std::string& name, const std::vector<std::string>& dependencies,
                             const GlaWriter& body) {
    // The inner part is built first so that its length is known before the size prefix is written.
    GlaWriter inner;
    inner.str(name).u16((uint32_t)dependencies.size());
    for (const std::string& dependency : dependencies)
        inner.str(dependency);
    inner.append(body);
    GlaWriter record;
    // The size counts the name, the dependency list and the body, but not its own four bytes: name
    // "a" (2 bytes), no dependencies (2) and a 10-byte body give 14, in an 18-byte record.
    record.u32((uint32_t)inner.bytes.size()).append(inner);
    return record;
}

// A whole file: version, reserved word, template block, then the scenes.
inline GlaWriter glaFile(uint32_t version, const GlaWriter& templates, uint32_t templateCount,
                         const std::vector<GlaWriter>& scenes) {
    GlaWriter file;
    // Header: u16 version, u16 zero, u32 block length, u16 template count, then the templates. The
    // length adds 2 because the count lies inside the block, so 30 template bytes are recorded as
    // 32.
    file.u16(version).u16(0).u32((uint32_t)templates.bytes.size() + 2).u16(templateCount).append(templates);
    // A u16 scene count, then the scene records back to back with nothing between them.
    file.u16((uint32_t)scenes.size());
    for (const GlaWriter& scene : scenes)
        file.append(scene);
    return file;
}

} // namespace content
