/*
 * Tests zImageWriterPNG by writing zImages into a fixed-size memory stream and reading the result
 * back. inspect reads it with libpng and fills a PngFacts with the header, palette size, tRNS
 * presence and raw rows. The round-trip case also reads it through zImageLoaderPNG. writePng keeps
 * only the bytes up to the stream's position. The cases cover row order, the three colour types,
 * palette handling, refused formats and running out of stream room.
 */
#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "image/codecs/zImageWriterPNG.h"

#include <gtest/gtest.h>

#include <memory>
#include <png.h>
#include <vector>

namespace {

using ImagePtr = std::unique_ptr<zImage>;

struct PngWritten {
    bool ok;
    std::vector<uint8_t> bytes;
};

// room sets the stream capacity, and smaller values let a test make the writer run out of space.
PngWritten writePng(const zImage& image, size_t room = 65536) {
    std::vector<uint8_t> buffer(room);
    zMemoryStream stream(buffer.data(), (uint32_t)buffer.size());
    zImageWriterPNG writer;
    PngWritten out;
    out.ok = writer.write(image, stream);
    // tell() is how far the writer got, so trimming drops the untouched zero tail.
    buffer.resize(stream.tell());
    out.bytes = buffer;
    return out;
}

// What libpng itself sees in a file.
struct PngFacts {
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    int paletteEntries = 0;
    bool hasTransparency = false;
    std::vector<std::vector<uint8_t>> rows; // top first
};

// Position into a borrowed byte vector. inspect keeps both the vector and the cursor alive across
// the whole libpng read.
struct ReadCursor {
    const std::vector<uint8_t>* bytes;
    size_t position;
};

void readFromCursor(png_structp png, png_bytep data, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // A read past the end raises a libpng error, which longjmps to inspect's setjmp instead of
    // copying out of range. A truncated file therefore leaves facts.ok false.
    if (cursor->position + length > cursor->bytes->size())
        png_error(png, "short");
    std::copy(cursor->bytes->begin() + (long)cursor->position,
              cursor->bytes->begin() + (long)(cursor->position + length), data);
    cursor->position += length;
}

void inspect(const std::vector<uint8_t>& bytes, PngFacts& facts) {
    ReadCursor cursor{&bytes, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On any libpng error the structures are freed and facts.ok stays false. Fields read before
    // the error may already be filled.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_set_read_fn(png, &cursor, readFromCursor);
    png_read_info(png, info);
    png_get_IHDR(png, info, &facts.width, &facts.height, &facts.bitDepth, &facts.colourType, nullptr, nullptr,
                 nullptr);
    png_colorp palette = nullptr;
    // Without a PLTE chunk, paletteEntries keeps its initial 0.
    png_get_PLTE(png, info, &palette, &facts.paletteEntries);
    facts.hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Buffers are sized from libpng's own row byte count, so rows compare in packed file layout;
    // for example, a 2-pixel RGB row is 6 bytes.
    facts.rows.assign(facts.height, std::vector<uint8_t>(png_get_rowbytes(png, info)));
    std::vector<png_bytep> rows;
    for (auto& row : facts.rows)
        rows.push_back(row.data());
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Set only once the image and the end chunk have both decoded.
    facts.ok = true;
}

// Stored row 0 is black and row 1 is white, yet libpng's first row must be white, because the
// writer emits the stored rows last to first.
TEST(PngWriter, FirstRowOfTheFileIsTheLastStoredRow) {
    zImage image(2, 2, RGB_888, 1);
    image.setPixel(0, 0, zRGBA(0, 0, 0));
    image.setPixel(1, 0, zRGBA(0, 0, 0));
    image.setPixel(0, 1, zRGBA(255, 255, 255));
    image.setPixel(1, 1, zRGBA(255, 255, 255));
    const PngWritten written = writePng(image);
    ASSERT_TRUE(written.ok);
    PngFacts facts;
    inspect(written.bytes, facts);
    ASSERT_TRUE(facts.ok);
    EXPECT_EQ(facts.colourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(facts.bitDepth, 8);
    EXPECT_EQ(facts.rows[0], std::vector<uint8_t>(6, 255));
    EXPECT_EQ(facts.rows[1], std::vector<uint8_t>(6, 0));
}

TEST(PngWriter, FormatsAndColourTypes) {
    // Each pair is an engine format and the PNG colour type it must produce.
    const int32_t formats[][2] = {{RGB_888, PNG_COLOR_TYPE_RGB},
                                  {RGBA_8888, PNG_COLOR_TYPE_RGB_ALPHA},
                                  {L_8, PNG_COLOR_TYPE_GRAY}};
    for (const auto& f : formats) {
        zImage image(5, 3, f[0], 1);
        // Bytes run i * 3, wrapping at 256, so neighbours always differ and any misplaced byte
        // fails the comparison.
        for (uint32_t i = 0; i < image.getDataSize(); ++i)
            image.getData()[i] = (uint8_t)(i * 3);
        const PngWritten written = writePng(image);
        ASSERT_TRUE(written.ok) << f[0];
        PngFacts facts;
        inspect(written.bytes, facts);
        EXPECT_EQ(facts.colourType, f[1]);
        EXPECT_EQ(facts.width, 5u);
        EXPECT_EQ(facts.height, 3u);
        // Read back through the engine's decoder: the same bytes.
        zMemoryStream stream(written.bytes.data(), (uint32_t)written.bytes.size());
        ImagePtr back(zImageLoaderPNG().load(stream));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getFormat(), f[0]);
        // Writer and loader together must give back the stored bytes exactly, including the row
        // order the writer reverses.
        EXPECT_TRUE(std::equal(image.getData(), image.getData() + image.getDataSize(), back->getData()));
    }
}

TEST(PngWriter, PaletteEntriesWithoutTransparency) {
    zImage image(4, 1, P_8, 1);
    std::vector<uint32_t> palette;
    // Entries carry alpha from 0 to 75, yet no tRNS chunk is expected, so the writer writes
    // palette colours only.
    for (uint32_t i = 0; i < 16; ++i)
        palette.push_back(zRGBA((uint8_t)(i * 10), (uint8_t)i, 7, (uint8_t)(i * 5)).toPacked());
    image.setPalette(palette);
    const uint8_t indices[4] = {0, 15, 3, 9};
    std::copy(indices, indices + 4, image.getData());
    const PngWritten written = writePng(image);
    ASSERT_TRUE(written.ok);
    PngFacts facts;
    inspect(written.bytes, facts);
    EXPECT_EQ(facts.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(facts.paletteEntries, 16);
    EXPECT_FALSE(facts.hasTransparency);
    EXPECT_EQ(facts.rows[0], std::vector<uint8_t>(indices, indices + 4));

    // A paletted image with no palette set must not be written.
    zImage noPalette(2, 2, P_8, 1);
    noPalette.clear();
    EXPECT_FALSE(writePng(noPalette).ok);

    zImage bigPalette(2, 2, P_8, 1);
    bigPalette.clear();
    // 300 entries exceed PNG's limit of 256. The write still succeeds, with the palette cut to 256
    // entries.
    bigPalette.setPalette(std::vector<uint32_t>(300, 0xFF102030u));
    const PngWritten big = writePng(bigPalette);
    ASSERT_TRUE(big.ok);
    PngFacts bigFacts;
    inspect(big.bytes, bigFacts);
    EXPECT_EQ(bigFacts.paletteEntries, 256);
}

TEST(PngWriter, OtherFormatsAreRefused) {
    // Each of these formats must fail without a single byte reaching the stream.
    for (int32_t format : {LA_88, RGB_565, RGBA_5551, RAW_32, PVRTC_2BPP_RGBA}) {
        zImage image(16, 8, format, 1);
        image.clear();
        const PngWritten written = writePng(image);
        EXPECT_FALSE(written.ok) << format;
        EXPECT_TRUE(written.bytes.empty());
    }
    EXPECT_FALSE(writePng(zImage()).ok);
}

TEST(PngWriter, AStreamWithoutRoomIsAFailure) {
    zImage image(32, 32, RGBA_8888, 1);
    for (uint32_t i = 0; i < image.getDataSize(); ++i)
        image.getData()[i] = (uint8_t)(i * 31 + (i >> 7));
    const PngWritten whole = writePng(image);
    ASSERT_TRUE(whole.ok);
    // Capacities run from none up to one byte short of the full file. Each must report failure
    // rather than a truncated success.
    for (size_t room : {size_t(0), size_t(20), whole.bytes.size() / 2, whole.bytes.size() - 1})
        EXPECT_FALSE(writePng(image, room).ok) << room;
}

} // namespace
