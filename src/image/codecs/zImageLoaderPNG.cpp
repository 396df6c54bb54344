#include "image/codecs/zImageLoaderPNG.h"

#include "image/zImage.h"
#include "image/codecs/zCodecStreamIO.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <png.h>

namespace {

// A negative count asks libpng for every chunk but IHDR, PLTE, tRNS, IDAT and IEND.
const int kAllButTheImageChunks = -1;

// What the decode made so far; lives outside the frame that calls setjmp.
struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    png_bytep* rows = nullptr;
    zImage* image = nullptr;
    // libpng's reason for giving up, for the log.
    char error[128] = {};
};

// Keeps the message and returns to the decode's setjmp.
void recordErrorAndJump(png_structp png, png_const_charp message) {
    PngReadState* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    snprintf(state->error, sizeof(state->error), "%s", message ? message : "libpng error");
    png_longjmp(png, 1);
}

void readFromStream(png_structp png, png_bytep data, png_size_t length) {
    zDataStream* stream = static_cast<zDataStream*>(png_get_io_ptr(png));
    if (length > 0xFFFFFFFFu || !readExactly(*stream, data, (uint32_t)length))
        png_error(png, "unexpected end of PNG data");
}

int32_t formatForChannels(int channels, int colourType) {
    switch (channels) {
    case 1:
        return colourType == PNG_COLOR_TYPE_PALETTE ? P_8 : L_8;
    case 2:
        return LA_88;
    case 3:
        return RGB_888;
    case 4:
        return RGBA_8888;
    default:
        return PIXEL_FORMAT_NONE;
    }
}

void readPalette(const PngReadState& state) {
    png_colorp colours = nullptr;
    int count = 0;
    if (!png_get_PLTE(state.png, state.info, &colours, &count) || !colours)
        return;
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_color_16p transparentColour = nullptr;
    if (!png_get_tRNS(state.png, state.info, &alphas, &alphaCount, &transparentColour))
        alphaCount = 0;
    std::vector<uint32_t> palette;
    for (int i = 0; i < count; ++i) {
        const uint8_t alpha = (i < alphaCount && alphas) ? alphas[i] : 255;
        palette.push_back(zRGBA(colours[i].red, colours[i].green, colours[i].blue, alpha).toPacked());
    }
    state.image->setPalette(palette);
}

// Fills the state's image; false when the file is not one the engine holds.
bool decode(PngReadState& state, zDataStream& stream) {
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &stream, readFromStream);
    png_set_sig_bytes(state.png, 8);
    // Chunks other than the header, palette, transparency, data and end are
    // skipped unread, so their declared lengths never reach an allocation.
    png_set_keep_unknown_chunks(state.png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllButTheImageChunks);
    png_read_info(state.png, state.info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR(state.png, state.info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    // The transforms below keep the channel count, so the format is known
    // before libpng sizes its row buffers.
    const int32_t format = formatForChannels(png_get_channels(state.png, state.info), colourType);
    if (format == PIXEL_FORMAT_NONE || !zImageLoader::acceptsImageSize(stream, width, height, format, 1))
        return false;
    if (bitDepth < 8)
        png_set_packing(state.png);
    // Samples of 16 bits keep their high byte.
    if (bitDepth == 16)
        png_set_strip_16(state.png);
    png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);

    state.image = new zImage((int32_t)width, (int32_t)height, format, 1);
    if (!state.image->hasData() || png_get_rowbytes(state.png, state.info) != state.image->getRowBytes())
        return false;
    state.image->setAssetName(stream.getName());

    state.rows = new (std::nothrow) png_bytep[height];
    if (!state.rows)
        return false;
    for (png_uint_32 i = 0; i < height; ++i)
        state.rows[i] = state.image->getRow((int32_t)(height - 1 - i));
    if (format == P_8)
        readPalette(state);
    png_read_image(state.png, state.rows);
    png_read_end(state.png, state.endInfo);
    return true;
}

} // namespace

zImage* zImageLoaderPNG::load(zDataStream& stream) {
    png_byte signature[8];
    if (!readExactly(stream, signature, 8) || png_sig_cmp(signature, 0, 8) != 0)
        return nullptr;

    PngReadState state;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, recordErrorAndJump, nullptr);
    if (state.png) {
        state.info = png_create_info_struct(state.png);
        state.endInfo = png_create_info_struct(state.png);
    }
    const bool ok = state.png && state.info && state.endInfo && decode(state, stream);
    png_destroy_read_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr,
                            state.endInfo ? &state.endInfo : nullptr);
    delete[] state.rows;
    if (!ok) {
        if (state.error[0])
            logRefused(stream, "%s", state.error);
        delete state.image;
        return nullptr;
    }
    return state.image;
}
