#include "audio/zAudioLoaderWAV.h"

#include "audio/zAudioData.h"
#include "files/zDataStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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

bool seekTo(zDataStream& stream, uint64_t position) {
    stream.seek((uint32_t)position);
    return stream.tell() == position;
}

// The body of a "data" chunk: where it starts and the bytes it holds.
struct DataChunk {
    uint64_t start;
    uint32_t bytes;
};

} // namespace

zAudioData* zAudioLoaderWAV::load(zDataStream& stream) {
    const uint64_t base = stream.tell();
    uint8_t header[kRiffHeaderBytes];
    if (stream.read(header, kRiffHeaderBytes) != kRiffHeaderBytes || std::memcmp(header + 8, "WAVE", 4) != 0)
        return nullptr;
    const uint64_t end =
        std::min<uint64_t>(base + kRiffSizeBase + readLE32(header + 4), stream.getSize());

    // The chunks are walked first and the samples read afterwards into one
    // block of their total size: a file of many small "data" chunks costs
    // no more than one of a single chunk.
    WaveFormat format;
    bool haveFormat = false;
    std::vector<DataChunk> chunks;
    uint64_t total = 0;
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
            chunks.push_back(DataChunk{bodyStart, body});
            total += body;
        }
        position = bodyStart + declared + (declared & 1);
    }
    if (chunks.empty())
        return nullptr;
    // Bodies lie inside the stream, so their total fits its 32-bit size.
    std::unique_ptr<zAudioData> data(
        new zAudioData(kPlayableBits, format.channels, format.sampleRate, (uint32_t)total));
    if (total && !data->getBytes())
        return nullptr;
    // The PCM holds only what could be read.
    uint32_t filled = 0;
    for (const DataChunk& chunk : chunks)
        if (seekTo(stream, chunk.start))
            filled += stream.read(data->getBytes() + filled, chunk.bytes);
    if (filled < total && !data->resize(filled))
        return nullptr;
    return data.release();
}
