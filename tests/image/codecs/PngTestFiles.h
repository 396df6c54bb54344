/*
 * Builds PNG byte streams for the codec tests in two ways. encodePng drives libpng's writer from a
 * PngLayout, and appendToVector sends every output block into a vector. handMadePng assembles the
 * signature and chunks directly, so a test can place any IDAT bytes, even invalid ones, behind a
 * correct header. appendChunk and appendBigEndian frame each chunk as length, type, data and CRC,
 * most significant byte first. Nothing is shared between calls: each encode owns its libpng
 * structures and destroys them before returning.
 */
#pragma once
// PNG files made by the tests with libpng and by hand.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace pngtest {

// The defaults describe a 1 x 1 8-bit RGB image. encodePng hands one pointer per row to libpng, so
// rows needs height entries, each as long as libpng's packed row size.
struct PngLayout {
    uint32_t width = 1;
    uint32_t height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    // Rows in file order (top first), packed as the bit depth says.
    std::vector<std::vector<uint8_t>> rows;
    // When left empty, no PLTE or tRNS chunk is set. transparency is passed as palette alpha, one
    // byte per entry in entry order.
    std::vector<png_color> palette;
    std::vector<uint8_t> transparency;
};

// libpng write callback. The io pointer is the vector given to png_set_write_fn, and each block is
// appended, so the bytes keep libpng's write order.
inline void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given as the flush callback. With the output in memory there is nothing to flush.
inline void flushNothing(png_structp) {}

inline std::vector<uint8_t> encodePng(const PngLayout& layout) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    // Row pointers are gathered before setjmp. const is cast away because png_write_image takes
    // non-const pointers, though it only reads the rows.
    for (const auto& row : layout.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    // Any libpng error longjmps here. The structures are freed and an empty vector is returned, so
    // callers detect failure with empty().
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToVector, flushNothing);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), (int)layout.palette.size());
    if (!layout.transparency.empty())
        png_set_tRNS(png, info, layout.transparency.data(), (int)layout.transparency.size(), nullptr);
    png_write_info(png, info);
    // Set after png_write_info so that png_write_image can take whole rows and emit the Adam7
    // passes itself.
    if (layout.interlaced)
        png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline void appendBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back((uint8_t)(v >> 24));
    out.push_back((uint8_t)(v >> 16));
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

// The length counts the data only, while the CRC covers type plus data. An empty IEND gives a
// length of 0, the four type bytes and the CRC of those four bytes, 12 bytes in all.
inline void appendChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    appendBigEndian(out, (uint32_t)data.size());
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    appendBigEndian(out, (uint32_t)crc32(0, typed.data(), (uInt)typed.size()));
}

// A file of only a header (with a valid checksum), one IDAT of the given bytes and the end.
inline std::vector<uint8_t> handMadePng(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType,
                                        const std::vector<uint8_t>& idat) {
    // The standard eight-byte PNG signature.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // Compression, filter and interlace method are all 0, which makes IHDR 13 bytes. The file
    // totals 8 + 25 + (12 + idat size) + 12 bytes.
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", idat);
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace pngtest
