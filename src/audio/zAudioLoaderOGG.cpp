/*
 * Runs Tremor over a zDataStream through four static callbacks. The file's header must give one or
 * two channels and a PCM size below the 32-bit limit; otherwise the file is rejected. The samples
 * are then decoded into a zAudioData that grows in steps toward that promised size. At the end it
 * is trimmed to the bytes actually produced.
 */
#include "audio/zAudioLoaderOGG.h"

#include "audio/zAudioData.h"
#include "files/zFile.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <memory>

namespace {

const int kMaxChannels = 2;
const uint64_t kByteSizeLimit = 0xFFFFFFFFull;
const uint32_t kSampleBytes = 2;
const uint16_t kBitsPerSample = 16;
// The PCM grows as it is decoded, never ahead of the stream's promise.
const uint32_t kFirstCapacity = 64 * 1024;
const int kSeekFromCurrent = 1;
const int kSeekFromEnd = 2;

zDataStream& asStream(void* stream) {
    return *static_cast<zDataStream*>(stream);
}

// Decodes until the promised size or the end of the stream; the PCM keeps
// what was decoded.
bool decodeAll(OggVorbis_File& decoder, zAudioData& data, uint32_t promised) {
    uint32_t written = 0;
    int bitstream = 0;
    while (written < promised) {
        if (written == data.getByteSize()) {
            // The buffer grows by its own size, but by at least 64 KiB, and never past the
            // promised size. For a promise of 200000 bytes it goes 0, then 65536, then 131072,
            // then 200000.
            uint32_t capacity = std::max<uint32_t>(kFirstCapacity, data.getByteSize());
            capacity = (uint32_t)std::min<uint64_t>((uint64_t)data.getByteSize() + capacity, promised);
            if (!data.resize(capacity))
                return false;
        }
        long got = ov_read(&decoder, reinterpret_cast<char*>(data.getBytes() + written),
                           (int)(data.getByteSize() - written), &bitstream);
        // ov_read returns 0 at the end of the stream and a negative value on error. Both stop the
        // loop and keep what was already written; the resize below then trims the PCM to that
        // length.
        if (got < 1)
            break;
        written += (uint32_t)got;
    }
    return data.resize(written);
}

} // namespace

size_t zAudioLoaderOGG::readCallback(void* buffer, size_t size, size_t count, void* stream) {
    // The product is taken in 64 bits, so size times count cannot wrap. It is then capped at the
    // largest 32-bit read length.
    uint64_t bytes = (uint64_t)size * count;
    return asStream(stream).read(buffer, (uint32_t)std::min<uint64_t>(bytes, UINT32_MAX));
}

int zAudioLoaderOGG::seekCallback(void* stream, int64_t offset, int origin) {
    zDataStream& source = asStream(stream);
    int64_t target = offset;
    if (origin == kSeekFromCurrent)
        target += source.tell();
    else if (origin == kSeekFromEnd)
        target += source.getSize();
    // The target is checked before it is narrowed, so an offset before the start or past 32 bits
    // fails instead of wrapping.
    if (target < 0 || target > (int64_t)UINT32_MAX)
        return -1;
    return source.seek((uint32_t)target);
}

int zAudioLoaderOGG::closeCallback(void* stream) {
    // Only streams that are files are closed here; any other stream is left open for its owner.
    if (zFile* file = dynamic_cast<zFile*>(&asStream(stream)))
        file->close();
    return 0;
}

long zAudioLoaderOGG::tellCallback(void* stream) {
    return (long)asStream(stream).tell();
}

zAudioData* zAudioLoaderOGG::load(zDataStream& stream) {
    const ov_callbacks callbacks = {&readCallback, &seekCallback, &closeCallback, &tellCallback};
    // The stream's name is taken now: closing a file empties it.
    const zString name = stream.getName();
    OggVorbis_File decoder;
    if (ov_open_callbacks(&stream, &decoder, nullptr, 0, callbacks) != 0)
        return nullptr;
    vorbis_info* info = ov_info(&decoder, -1);
    ogg_int64_t total = info ? ov_pcm_total(&decoder, 0) : -1;
    // Two bytes per sample per channel: for example, 44100 stereo frames promise 2 × 44100 × 2 =
    // 176400 bytes.
    uint64_t byteSize = total < 0 || !info ? 0 : (uint64_t)info->channels * (uint64_t)total * kSampleBytes;
    if (!info || total < 0 || info->channels < 1 || info->channels > kMaxChannels || byteSize >= kByteSizeLimit) {
        ov_clear(&decoder);
        return nullptr;
    }
    std::unique_ptr<zAudioData> data(
        new zAudioData(kBitsPerSample, (uint16_t)info->channels, (uint32_t)info->rate, 0));
    data->setName(name);
    bool decoded = decodeAll(decoder, *data, (uint32_t)byteSize);
    ov_clear(&decoder);
    // If decoding fails, the unique_ptr frees the partly filled data.
    return decoded ? data.release() : nullptr;
}
