#include "audio/zAudioLoaderWAV.h"

#include "audio/zAudioData.h"
#include "files/zDataStream.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const uint32_t kRiffHeaderBytes = 12;
const uint32_t kChunkHeaderBytes = 8;
const uint32_t kFormatBytes = 16;
const uint32_t kRiffSizeBase = 8; // the RIFF size counts from after its own field
const uint16_t kFormatPcm = 1;
const uint16_t kMaxChannels = 2;
const uint16_t kPlayableBits = 16;

uint16_t readLE16(const uint8_t* bytes) {
    return (uint16_t)(bytes[0] | (bytes[1] << 8));
}

uint32_t readLE32(const uint8_t* bytes) {
    return (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) |
           ((uint32_t)bytes[3] << 24);
}

struct WaveFormat {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
};

// The format chunk's first 16 bytes; false for what the mixer cannot play.
bool parseFormat(const uint8_t* bytes, WaveFormat& format) {
    uint16_t tag = readLE16(bytes);
    format.channels = readLE16(bytes + 2);
    format.sampleRate = readLE32(bytes + 4);
    uint16_t bits = readLE16(bytes + 14);
    return tag == kFormatPcm && format.channels >= 1 && format.channels <= kMaxChannels &&
           format.sampleRate > 0 && bits == kPlayableBits;
}

// Appends up to count bytes of the stream; the PCM holds only what was read.
bool appendData(zDataStream& stream, zAudioData& data, uint32_t count) {
    uint32_t start = data.getByteSize();
    if (!data.resize(start + count))
        return false;
    uint32_t got = stream.read(data.getBytes() + start, count);
    return got == count || data.resize(start + got);
}

bool seekTo(zDataStream& stream, uint64_t position) {
    stream.seek((uint32_t)position);
    return stream.tell() == position;
}

} // namespace

zAudioData* zAudioLoaderWAV::load(zDataStream& stream) {
    const uint64_t base = stream.tell();
    uint8_t header[kRiffHeaderBytes];
    if (stream.read(header, kRiffHeaderBytes) != kRiffHeaderBytes || std::memcmp(header + 8, "WAVE", 4) != 0)
        return nullptr;
    const uint64_t end =
        std::min<uint64_t>(base + kRiffSizeBase + readLE32(header + 4), stream.getSize());

    WaveFormat format;
    bool haveFormat = false;
    std::unique_ptr<zAudioData> data;
    uint64_t position = base + kRiffHeaderBytes;
    while (position + kChunkHeaderBytes <= end) {
        uint8_t chunk[kChunkHeaderBytes];
        if (!seekTo(stream, position) || stream.read(chunk, kChunkHeaderBytes) != kChunkHeaderBytes)
            break;
        const uint32_t declared = readLE32(chunk + 4);
        const uint64_t bodyStart = position + kChunkHeaderBytes;
        const uint32_t body = (uint32_t)std::min<uint64_t>(declared, end - bodyStart);

        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            uint8_t bytes[kFormatBytes];
            if (body < kFormatBytes || stream.read(bytes, kFormatBytes) != kFormatBytes ||
                !parseFormat(bytes, format))
                return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Samples before their format cannot be read.
            if (!haveFormat)
                return nullptr;
            if (!data)
                data = std::make_unique<zAudioData>(kPlayableBits, format.channels, format.sampleRate, 0);
            if (!appendData(stream, *data, body))
                return nullptr;
        }
        position = bodyStart + declared + (declared & 1);
    }
    return data.release();
}
