/*
 * Encodes the first level of an engine image as PNG through libpng, sending bytes to an engine
 * stream through a write callback. write picks the PNG colour type from the pixel format, creates
 * libpng's structures and calls encode. encode sets the setjmp point that libpng errors jump to.
 * Arrays allocated during encode live in PngWriteState, so write frees them however encode ends.
 */
#include "image/codecs/zImageWriterPNG.h"

#include "image/zImage.h"
#include "image/codecs/zCodecStreamIO.h"

#include <algorithm>
#include <csetjmp>
#include <new>
#include <png.h>

namespace {

// What the encode made so far; lives outside the frame that calls setjmp.
struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    png_colorp palette = nullptr;
};

void writeToStream(png_structp png, png_bytep data, png_size_t length) {
    zDataStream* stream = static_cast<zDataStream*>(png_get_io_ptr(png));
    // A short write, or a chunk too long for a 32-bit count, raises a libpng error. That jumps
    // back to encode's setjmp and makes write return false.
    if (length > 0xFFFFFFFFu || !writeExactly(*stream, data, (uint32_t)length))
        png_error(png, "PNG write failed");
}

// Nothing to flush: each callback write goes straight to the stream.
void flushNothing(png_structp) {}

int colourTypeFor(int32_t format) {
    switch (format) {
    case RGB_888:
        return PNG_COLOR_TYPE_RGB;
    case RGBA_8888:
        return PNG_COLOR_TYPE_RGB_ALPHA;
    case L_8:
        return PNG_COLOR_TYPE_GRAY;
    case P_8:
        return PNG_COLOR_TYPE_PALETTE;
    default:
        // -1 marks formats with no PNG colour type here, such as LA_88; write refuses them before
        // any libpng call.
        return -1;
    }
}

bool encode(PngWriteState& state, const zImage& image, zDataStream& stream, int colourType) {
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_write_fn(state.png, &stream, writeToStream, flushNothing);
    const int32_t width = image.getWidth();
    const int32_t height = image.getHeight();
    // Bit depth 8 for every accepted format: one byte per channel, or one palette index per pixel.
    png_set_IHDR(state.png, state.info, (png_uint_32)width, (png_uint_32)height, 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // Palette alphas are not written; PNG holds at most 256 entries.
        const std::vector<uint32_t>& entries = image.getPalette();
        const size_t count = std::min<size_t>(entries.size(), PNG_MAX_PALETTE_LENGTH);
        // At least one entry is allocated, so an empty palette still gives a pointer; png_set_PLTE
        // is then told count 0.
        state.palette = new (std::nothrow) png_color[count ? count : 1];
        if (!state.palette)
            return false;
        for (size_t i = 0; i < count; ++i) {
            const zRGBA colour = zRGBA::fromPacked(entries[i]);
            state.palette[i].red = colour.r;
            state.palette[i].green = colour.g;
            state.palette[i].blue = colour.b;
        }
        png_set_PLTE(state.png, state.info, state.palette, (int)count);
    }
    png_write_info(state.png, state.info);

    state.rows = new (std::nothrow) png_bytep[(size_t)height];
    if (!state.rows)
        return false;
    // File row i is image row height-1-i, because the image keeps its bottom row at index 0 and
    // PNG stores the top row first. Example: height 3 sends rows 2, 1, 0.
    for (int32_t i = 0; i < height; ++i)
        state.rows[i] = const_cast<png_bytep>(image.getRow(height - 1 - i));
    png_write_image(state.png, state.rows);
    png_write_end(state.png, nullptr);
    return true;
}

} // namespace

bool zImageWriterPNG::write(const zImage& image, zDataStream& stream) {
    const int colourType = colourTypeFor(image.getFormat());
    if (colourType < 0 || !image.hasData())
        return false;
    PngWriteState state;
    // With null handlers libpng uses its defaults, which end an error by jumping to png_jmpbuf;
    // encode's setjmp catches it.
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (state.png)
        state.info = png_create_info_struct(state.png);
    const bool ok = state.png && state.info && encode(state, image, stream, colourType);
    // Destroys whatever was created. The rows and palette arrays belong to the state and are freed
    // afterwards, on success or failure.
    png_destroy_write_struct(&state.png, &state.info);
    delete[] state.rows;
    delete[] state.palette;
    return ok;
}
