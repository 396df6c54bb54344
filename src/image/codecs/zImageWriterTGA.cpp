/*
 * Writes an RGB_888 or RGBA_8888 image as uncompressed TGA. It writes an 18-byte header, then
 * converts each row into one reused buffer and writes it. A short write ends the loop and makes
 * write return false.
 */
#include "image/codecs/zImageWriterTGA.h"

#include "image/zImage.h"
#include "image/codecs/zCodecStreamIO.h"

#include <new>

bool zImageWriterTGA::write(const zImage& image, zDataStream& stream) {
    const int32_t format = image.getFormat();
    if ((format != RGBA_8888 && format != RGB_888) || !image.hasData())
        return false;
    const int32_t width = image.getWidth();
    const int32_t height = image.getHeight();
    // The header holds 16-bit sizes.
    if (width > 0xFFFF || height > 0xFFFF)
        return false;
    const bool hasAlpha = format == RGBA_8888;
    // Sizes go in little-endian; the last byte is 8 alpha bits for RGBA and 0 otherwise. Example:
    // width 300 is written as 44, 1.
    const uint8_t header[kHeaderSize] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        (uint8_t)width, (uint8_t)(width >> 8), (uint8_t)height, (uint8_t)(height >> 8),
        (uint8_t)image.getBitsPerPixel(), (uint8_t)(hasAlpha ? 8 : 0),
    };
    if (!writeExactly(stream, header, kHeaderSize))
        return false;

    const size_t bytesPerPixel = hasAlpha ? 4 : 3;
    const size_t rowBytes = (size_t)width * bytesPerPixel;
    uint8_t* row = new (std::nothrow) uint8_t[rowBytes];
    if (!row)
        return false;
    bool ok = true;
    // Image row 0, the bottom one, is written first, matching the bottom-left origin.
    for (int32_t y = 0; y < height && ok; ++y) {
        const uint8_t* source = image.getRow(y);
        for (size_t x = 0; x < (size_t)width; ++x) {
            const uint8_t* pixel = source + x * bytesPerPixel;
            uint8_t* target = row + x * bytesPerPixel;
            // Red and blue swap because TGA stores pixels as blue, green, red, then alpha.
            target[0] = pixel[2];
            target[1] = pixel[1];
            target[2] = pixel[0];
            if (hasAlpha)
                target[3] = pixel[3];
        }
        ok = writeExactly(stream, row, (uint32_t)rowBytes);
    }
    delete[] row;
    return ok;
}
