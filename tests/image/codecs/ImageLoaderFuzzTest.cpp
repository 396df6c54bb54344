// Seeded random damage to small valid files, for every decoder: each load
// either fails or gives an image within the ceiling whose buffer matches it.

#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/zImageLoaderJPEG.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "image/codecs/zImageLoaderPVR.h"
#include "JpegTestFiles.h"
#include "PngTestFiles.h"
#include "image/support/ImageBytes.h"
#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Two PNG seeds give 300 loads, three JPEG seeds give 450, and three PVR seeds run under both
// flags give 900.
const int kIterationsPerSeedFile = 150;

// A size field of a file: where it is, how wide, and its byte order.
struct SizeField {
    // Byte offset of the field's first byte in the file.
    size_t offset;
    // Field width. Values wider than this are cut to their low bytes.
    size_t bytes;
    bool bigEndian;
};

// All randomness comes from one Mersenne Twister with a fixed seed, so a failing iteration can be
// reproduced. Results depend on the order of calls, because every call advances the shared state.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : m_random(seed) {}

    // A limit of 0 returns 0 instead of dividing by zero. For example, below(4) gives a value from
    // 0 to 3.
    uint32_t below(uint32_t limit) { return limit == 0 ? 0 : (uint32_t)(m_random() % limit); }

    // One to four mutations: bit flips, byte stores, a cut, or a size field set huge.
    std::vector<uint8_t> mutate(std::vector<uint8_t> file, const std::vector<SizeField>& fields) {
        // One to four steps. The loop stops once the file is empty, because the other cases index
        // into it.
        const uint32_t count = 1 + below(4);
        for (uint32_t i = 0; i < count && !file.empty(); ++i) {
            switch (below(4)) {
            case 0:
                file[below((uint32_t)file.size())] ^= (uint8_t)(1u << below(8));
                break;
            case 1:
                file[below((uint32_t)file.size())] = (uint8_t)m_random();
                break;
            case 2:
                // Always shortens the file by at least one byte and may empty it. For a 10-byte
                // file the new size is 0 to 9.
                file.resize(below((uint32_t)file.size()));
                break;
            default:
                // Field positions come from the undamaged seed, so a field may lie past a cut.
                // setField skips those bytes.
                if (!fields.empty())
                    setField(file, fields[below((uint32_t)fields.size())], hugeValue());
                break;
            }
        }
        return file;
    }

private:
    // Picks one of nine fixed values, including the side limit, one past it and zero. The tenth
    // choice is a random word.
    uint32_t hugeValue() {
        const uint32_t values[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000u, 0xFFFFu,
                                   (uint32_t)zImage::kMaxSide, (uint32_t)zImage::kMaxSide + 1, 0x3FFFu, 0};
        const uint32_t pick = below((uint32_t)(sizeof(values) / sizeof(values[0])) + 1);
        return pick < sizeof(values) / sizeof(values[0]) ? values[pick] : (uint32_t)m_random();
    }

    // Writes the value's bytes lowest first and places them by byte order. For example, 0x10000 in
    // a 4-byte big-endian field at 16 gives bytes 00 01 00 00 at 16 to 19.
    static void setField(std::vector<uint8_t>& file, const SizeField& field, uint32_t value) {
        for (size_t i = 0; i < field.bytes; ++i) {
            const size_t at = field.offset + (field.bigEndian ? field.bytes - 1 - i : i);
            if (at < file.size())
                file[at] = (uint8_t)(value >> (8 * i));
        }
    }

    std::mt19937 m_random;
};

// A failed load, or an image within the ceiling whose storage is laid out for its size.
void expectCleanOutcome(const zImage* image) {
    // A null image is an accepted outcome.
    if (!image)
        return;
    ASSERT_TRUE(image->hasData());
    EXPECT_TRUE(zImage::fitsCeiling((uint64_t)image->getWidth(), (uint64_t)image->getHeight(), image->getFormat(),
                                    (uint64_t)image->getLevelCount()));
    EXPECT_EQ(image->getDataSize(), computeImageDataSize(image->getWidth(), image->getHeight(), image->getFormat(),
                                                         image->getLevelCount()));
    // The levels must follow one another with no gaps, starting at getData and ending exactly at
    // the end of the data.
    const uint8_t* next = image->getData();
    for (int32_t i = 0; i < image->getLevelCount(); ++i) {
        EXPECT_EQ(image->getLevel(i).data, next);
        next += image->getLevel(i).size;
    }
    EXPECT_EQ(next, image->getData() + image->getDataSize());
    // Touch both ends, so that a short buffer shows under the address checker.
    volatile uint8_t ends = image->getData()[0] ^ image->getData()[image->getDataSize() - 1];
    (void)ends;
}

using Loader = std::function<zImage*(zDataStream&)>;

// Mutates each seed file many times and loads every result.
using Mutation = std::function<std::vector<uint8_t>(const std::vector<uint8_t>&, Mutator&)>;

void fuzz(const std::vector<std::vector<uint8_t>>& seeds, const Mutation& mutate, const Loader& load) {
    // Every call starts from the same seed, so the PVR test gives the same damaged files to both
    // of its loaders.
    Mutator mutator(20240611u);
    // Decoder diagnostics of hundreds of damaged files are not worth showing.
    testing::internal::CaptureStderr();
    for (size_t s = 0; s < seeds.size(); ++s) {
        for (int i = 0; i < kIterationsPerSeedFile; ++i) {
            const std::vector<uint8_t> bytes = mutate(seeds[s], mutator);
            zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
            stream.setName(u"fuzzed");
            // Watches only this one load, so the peak belongs to this file.
            allocationpeak::Watch watch;
            std::unique_ptr<zImage> image(load(stream));
            // Placed after the load, it labels the checks that follow with the seed file and
            // iteration.
            SCOPED_TRACE("seed file " + std::to_string(s) + ", iteration " + std::to_string(i));
            expectCleanOutcome(image.get());
            EXPECT_LE(watch.largestAllocation(), zImage::kMaxDataSize);
        }
    }
    // The captured output is discarded.
    testing::internal::GetCapturedStderr();
}

// The caller must make sure four bytes are present at offset.
uint32_t bigEndianAt(const std::vector<uint8_t>& file, size_t offset) {
    return ((uint32_t)file[offset] << 24) | ((uint32_t)file[offset + 1] << 16) | ((uint32_t)file[offset + 2] << 8) |
           file[offset + 3];
}

// PNG: the header's width and height and every chunk length.
std::vector<SizeField> pngSizeFields(const std::vector<uint8_t>& file) {
    // Width and height sit at 16 and 20: the 8-byte signature, then the header chunk's length and
    // type. Each chunk takes 12 bytes plus its length, so a 13-byte header puts the next chunk at
    // 33.
    std::vector<SizeField> fields = {{16, 4, true}, {20, 4, true}};
    for (size_t at = 8; at + 8 <= file.size(); at += 12 + bigEndianAt(file, at))
        fields.push_back({at, 4, true});
    return fields;
}

// Checksums made right again, so that damage reaches past libpng's CRC test.
void refreshChunkChecksums(std::vector<uint8_t>& file) {
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = bigEndianAt(file, at);
        // Stops at the first chunk whose data and 4-byte checksum do not fit, as happens after a
        // cut or an enlarged length.
        if (length > file.size() - at - 8 || file.size() - at - 8 - length < 4)
            return;
        // The zlib CRC covers the type and the data, length + 4 bytes, and is stored big-endian
        // right after the data.
        const uint32_t crc = (uint32_t)crc32(0, &file[at + 4], (uInt)(length + 4));
        for (int i = 0; i < 4; ++i)
            file[at + 8 + length + (size_t)i] = (uint8_t)(crc >> (24 - 8 * i));
        at += 12 + length;
    }
}

// One seed is interlaced 4 x 3 RGBA, with 16 bytes a row. The other is 5 x 2 with 4-bit palette
// indices, 3 bytes a row, and transparency for three entries.
TEST(ImageLoaderFuzz, Png) {
    using namespace pngtest;
    PngLayout rgba;
    rgba.width = 4;
    rgba.height = 3;
    rgba.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba.interlaced = true;
    for (uint8_t y = 0; y < 3; ++y)
        rgba.rows.push_back({y, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    PngLayout palette;
    palette.width = 5;
    palette.height = 2;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.bitDepth = 4;
    palette.rows = {{0x01, 0x23, 0x40}, {0x32, 0x10, 0x00}};
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}, {1, 2, 3}};
    palette.transparency = {0, 128, 255};
    std::vector<std::vector<uint8_t>> seeds;
    for (const PngLayout& layout : {rgba, palette}) {
        // A text chunk after the header gives the fuzzing a text length to make huge.
        std::vector<uint8_t> file = encodePng(layout);
        // 33 is the 8-byte signature plus the 25-byte header chunk, so the text chunk comes right
        // after the header.
        std::vector<uint8_t> withText(file.begin(), file.begin() + 33);
        appendChunk(withText, "tEXt", {'k', 0, 'v', 'a', 'l'});
        withText.insert(withText.end(), file.begin() + 33, file.end());
        seeds.push_back(withText);
    }
    fuzz(seeds,
         [](const std::vector<uint8_t>& seed, Mutator& mutator) {
             std::vector<uint8_t> file = mutator.mutate(seed, pngSizeFields(seed));
             // Checksums are repaired in about half the cases, so the other half still tests how
             // checksum failures are handled.
             if (mutator.below(2))
                 refreshChunkChecksums(file);
             return file;
         },
         [](zDataStream& stream) { return zImageLoaderPNG().load(stream); });
}

// JPEG: the frame's height and width and every segment length before the scan.
std::vector<SizeField> jpegSizeFields(const std::vector<uint8_t>& file) {
    // Starts after the 2-byte start marker. Each segment is FF, a marker byte and a big-endian
    // length that counts itself but not the marker, so the next segment is at at + 2 + length.
    std::vector<SizeField> fields;
    for (size_t at = 2; at + 4 <= file.size() && file[at] == 0xFF;) {
        const uint8_t marker = file[at + 1];
        fields.push_back({at + 2, 2, true});
        // In a frame segment, the height sits at at + 5 and the width at at + 7, after the length
        // and the precision byte.
        if (marker == 0xC0 || marker == 0xC2) {
            fields.push_back({at + 5, 2, true});
            fields.push_back({at + 7, 2, true});
        }
        // The walk stops at the scan header, because entropy-coded data follows it.
        if (marker == 0xDA)
            break;
        at += 2 + (((size_t)file[at + 2] << 8) | file[at + 3]);
    }
    return fields;
}

TEST(ImageLoaderFuzz, Jpeg) {
    using namespace jpegtest;
    std::vector<std::vector<uint8_t>> seeds;
    for (bool progressive : {false, true}) {
        JpegLayout layout;
        layout.pixels = redOverBlue();
        layout.progressive = progressive;
        seeds.push_back(encodeJpeg(layout));
    }
    seeds.push_back(truncatedHugeProgressiveJpeg());
    fuzz(seeds,
         [](const std::vector<uint8_t>& seed, Mutator& mutator) { return mutator.mutate(seed, jpegSizeFields(seed)); },
         [](zDataStream& stream) { return zImageLoaderJPEG().load(stream); });
}

using imagetest::putWord;

// Word k of the header sits at byte 4k, so height, width, mip-map count and data size sit at 4, 8,
// 12 and 20, the offsets listed at 469.
std::vector<uint8_t> pvrHeaderFile(uint32_t width, uint32_t height, uint32_t mipMaps, uint32_t pixelType,
                             const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    const uint32_t fields[13] = {52, height, width, mipMaps, pixelType, (uint32_t)data.size(), 32, 0, 0, 0, 0,
                                 0x21525650, 1};
    for (uint32_t field : fields)
        putWord(out, field);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Non-constant bytes, 11, 48, 85 and so on, so the block data varies.
std::vector<uint8_t> patternedBytes(size_t count) {
    std::vector<uint8_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = (uint8_t)(i * 37 + 11);
    return out;
}

TEST(ImageLoaderFuzz, PvrAndPvrtc) {
    // Height, width, mip-map count and data size; the pixel type gets the bit flips.
    const std::vector<SizeField> fields = {{4, 4, false}, {8, 4, false}, {12, 4, false}, {20, 4, false}};
    // The 32 x 8 2 bpp seed has 32 * 8 * 2 / 8 = 64 bytes. The RGBA seed has 4 x 4, 2 x 2 and 1 x
    // 1 levels at 4 bytes a pixel: 64 + 16 + 4.
    const std::vector<std::vector<uint8_t>> seeds = {
        pvrHeaderFile(16, 16, 2, 0x19, patternedBytes(128 + 32 + 32)), // 4 bpp, three levels
        pvrHeaderFile(32, 8, 0, 0x18, patternedBytes(64)),              // 2 bpp
        pvrHeaderFile(4, 4, 2, 0x12, patternedBytes(64 + 16 + 4)),      // RGBA, three levels
    };
    // Each flag runs a full fuzz pass on the same damaged files, once decoded in software and once
    // kept compressed.
    for (bool hardwarePvrtc : {false, true}) {
        SCOPED_TRACE(hardwarePvrtc ? "kept compressed" : "decoded in software");
        fuzz(seeds, [&](const std::vector<uint8_t>& seed, Mutator& mutator) { return mutator.mutate(seed, fields); },
             [&](zDataStream& stream) {
                 zImageLoaderPVR loader;
                 loader.setHardwarePvrtc(hardwarePvrtc);
                 return loader.load(stream);
             });
    }
}

} // namespace
