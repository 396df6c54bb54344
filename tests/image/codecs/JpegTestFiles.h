#pragma once
// JPEG files made by the tests with libjpeg and by hand.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace jpegtest {

struct JpegLayout {
    int width = 16;
    int height = 8;
    int components = 3;
    // Rows top first, components interleaved.
    std::vector<uint8_t> pixels;
    bool progressive = false;
    // A comment marker of this many bytes goes after the header.
    size_t commentBytes = 0;
};

inline std::vector<uint8_t> encodeJpeg(const JpegLayout& layout) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = (JDIMENSION)layout.width;
    info.image_height = (JDIMENSION)layout.height;
    info.input_components = layout.components;
    info.in_color_space = layout.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (layout.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (layout.commentBytes) {
        const std::vector<uint8_t> comment(layout.commentBytes, 'c');
        jpeg_write_marker(&info, JPEG_COM, comment.data(), (unsigned int)layout.commentBytes);
    }
    const size_t rowBytes = (size_t)layout.width * (size_t)layout.components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&layout.pixels[(size_t)info.next_scanline * rowBytes]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// 16 x 8: the top four rows red, the bottom four blue.
inline std::vector<uint8_t> redOverBlue() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.insert(pixels.end(), {(uint8_t)(y < 4 ? 255 : 0), 0, (uint8_t)(y < 4 ? 0 : 255)});
    return pixels;
}

inline void appendMarker(std::vector<uint8_t>& out, uint8_t marker, const std::vector<uint8_t>& payload) {
    const size_t length = payload.size() + 2;
    out.insert(out.end(), {0xFF, marker, (uint8_t)(length >> 8), (uint8_t)length});
    out.insert(out.end(), payload.begin(), payload.end());
}

// The 258-byte file found by fuzzing: a progressive colour JPEG declaring
// 16000 x 20000 pixels whose first scan is cut off after 121 data bytes.
inline std::vector<uint8_t> truncatedHugeProgressiveJpeg() {
    std::vector<uint8_t> out = {0xFF, 0xD8};
    std::vector<uint8_t> quantisation = {0x00};
    quantisation.insert(quantisation.end(), 64, 1);
    appendMarker(out, 0xDB, quantisation);
    // Progressive frame: 8 bits, height 20000, width 16000, three components without subsampling.
    appendMarker(out, 0xC2, {8, 0x4E, 0x20, 0x3E, 0x80, 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
    // The usual DC table: 12 symbols.
    appendMarker(out, 0xC4, {0x00, 0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // First DC scan of all three components.
    appendMarker(out, 0xDA, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 0, 0x00});
    out.insert(out.end(), 258 - out.size(), 0x00);
    return out;
}

} // namespace jpegtest
