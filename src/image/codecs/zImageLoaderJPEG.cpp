/*
 * Decodes JPEG through libjpeg. A custom source manager pulls chunks from an engine stream, and an
 * error manager logs each failure and longjmps instead of exiting. load allocates a JpegReadState
 * and the source buffer on the heap. decode sets up libjpeg, checks the header size against the
 * image ceiling and starts decompression, and readRows fills a new RGB_888 image. Whatever decode
 * leaves in the state, load then frees, and it keeps the image only on success.
 */
#include "image/codecs/zImageLoaderJPEG.h"

#include "files/zDataStream.h"
#include "image/zImage.h"

#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Bytes per refill: fillInputBuffer asks the stream for this many, and libjpeg uses them up before
// asking again.
const uint32_t kSourceBufferSize = 4096;

// manager comes first, so the jpeg_source_mgr pointer that libjpeg holds can be cast back to the
// whole struct to reach the stream and buffer.
struct StreamSource {
    jpeg_source_mgr manager;
    zDataStream* stream;
    JOCTET* buffer;
};

// manager comes first, so info->err can be cast back to reach jump.
struct JumpingErrorManager {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// What the decode made so far; lives outside the frame that calls setjmp.
struct JpegReadState {
    jpeg_decompress_struct info;
    JumpingErrorManager error;
    StreamSource source;
    JSAMPARRAY rows = nullptr;
    zImage* image = nullptr;
};

// libjpeg requires these callbacks; the stream needs no setup or teardown.
void initSource(j_decompress_ptr) {}
void termSource(j_decompress_ptr) {}

// Returns TRUE after every read that gets bytes, so libjpeg never suspends; a short read is
// accepted because bytes_in_buffer records the actual count.
boolean fillInputBuffer(j_decompress_ptr info) {
    StreamSource* source = reinterpret_cast<StreamSource*>(info->src);
    const uint32_t count = source->stream->read(source->buffer, kSourceBufferSize);
    if (count == 0) {
        // A cut file fails here rather than being decoded from data it does not hold.
        ERREXIT(info, JERR_INPUT_EOF);
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = count;
    return TRUE;
}

// Skips count bytes, refilling as needed. Example: with 10 bytes buffered, a skip of 5000 drops
// those 10, leaving 4990. A full refill drops 4096, leaving 894. After the next refill it advances
// 894 into the buffer, with 3202 left.
void skipInputData(j_decompress_ptr info, long count) {
    StreamSource* source = reinterpret_cast<StreamSource*>(info->src);
    if (count <= 0)
        return;
    // Filling fails at the end of the data, so a skip past it ends there.
    while ((size_t)count > source->manager.bytes_in_buffer) {
        count -= (long)source->manager.bytes_in_buffer;
        fillInputBuffer(info);
    }
    source->manager.next_input_byte += count;
    source->manager.bytes_in_buffer -= (size_t)count;
}

// Replaces libjpeg's default error_exit, which would end the process. It prints libjpeg's message,
// logs it under the stream's name for decompressors, then jumps back to decode's setjmp.
void exitByJump(j_common_ptr info) {
    (*info->err->output_message)(info);
    const jpeg_source_mgr* manager = info->is_decompressor ? reinterpret_cast<j_decompress_ptr>(info)->src : nullptr;
    if (manager) {
        char message[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, message);
        zImageLoader::logRefused(*reinterpret_cast<const StreamSource*>(manager)->stream, "%s", message);
    }
    longjmp(reinterpret_cast<JumpingErrorManager*>(info->err)->jump, 1);
}

// Runs after jpeg_start_decompress with three output components, so each scanline is output_width
// RGB triples, the layout of an RGB_888 row.
void readRows(JpegReadState& state, zDataStream& stream) {
    jpeg_decompress_struct& info = state.info;
    const int32_t width = (int32_t)info.output_width;
    const int32_t height = (int32_t)info.output_height;
    state.image = new zImage(width, height, RGB_888, 1);
    if (!state.image->hasData()) {
        // Too large to hold: nothing is read, so finishing fails.
        delete state.image;
        state.image = nullptr;
        return;
    }
    state.image->setAssetName(stream.getName());
    // If this allocation fails, the image stays in the state and no rows are read.
    // jpeg_finish_decompress then fails, and load deletes the image.
    state.rows = new (std::nothrow) JSAMPROW[(size_t)height];
    if (!state.rows)
        return;
    // Scanline i, counted from the top, goes into image row height-1-i, since the image keeps its
    // bottom row at index 0. Example: height 4 maps scanlines 0..3 to rows 3..0.
    for (int32_t i = 0; i < height; ++i)
        state.rows[i] = state.image->getRow(height - 1 - i);
    // libjpeg may return fewer rows than asked, so each call continues from output_scanline. A
    // zero count ends the loop rather than spinning.
    while (info.output_scanline < info.output_height) {
        const JDIMENSION got = jpeg_read_scanlines(&info, state.rows + info.output_scanline,
                                                   info.output_height - info.output_scanline);
        if (got == 0)
            break;
    }
    delete[] state.rows;
    state.rows = nullptr;
}

// True when the state's image was decoded whole.
bool decode(JpegReadState& state, zDataStream& stream) {
    jpeg_decompress_struct& info = state.info;
    info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = exitByJump;
    // A nonzero return means exitByJump jumped here after a libjpeg error. load then frees what
    // the state holds.
    if (setjmp(state.error.jump))
        return false;
    jpeg_create_decompress(&info);
    state.source.manager.init_source = initSource;
    state.source.manager.fill_input_buffer = fillInputBuffer;
    state.source.manager.skip_input_data = skipInputData;
    state.source.manager.resync_to_restart = jpeg_resync_to_restart;
    state.source.manager.term_source = termSource;
    state.source.manager.bytes_in_buffer = 0;
    state.source.manager.next_input_byte = nullptr;
    state.source.stream = &stream;
    info.src = &state.source.manager;
    // libjpeg's own buffers (the whole-image coefficients of a progressive
    // file) stay within the image ceiling too; beyond it libjpeg fails.
    info.mem->max_memory_to_use = (long)zImage::kMaxDataSize;

    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked before jpeg_start_decompress, which sizes libjpeg's working buffers for the image.
    if (!zImageLoader::acceptsImageSize(stream, info.image_width, info.image_height, RGB_888, 1))
        return false;
    jpeg_start_decompress(&info);
    // Only three-component output gets an image. For any other count no rows are read.
    if (info.output_components == 3)
        readRows(state, stream);
    // Raises the too-few-scanlines error when no rows were read.
    jpeg_finish_decompress(&info);
    return state.image != nullptr;
}

} // namespace

zImage* zImageLoaderJPEG::load(zDataStream& stream) {
    // Value-initialised, so rows and image are null wherever decode stops.
    JpegReadState* state = new (std::nothrow) JpegReadState();
    if (!state)
        return nullptr;
    state->source.buffer = new (std::nothrow) JOCTET[kSourceBufferSize];
    bool ok = false;
    if (state->source.buffer)
        ok = decode(*state, stream);
    // Runs on every path, after success or a jump, releasing libjpeg's memory before the engine's
    // own buffers go.
    jpeg_destroy_decompress(&state->info);
    delete[] state->rows;
    delete[] state->source.buffer;
    // On failure any partly filled image is deleted, so the caller gets either a whole image or
    // null.
    zImage* image = ok ? state->image : nullptr;
    if (!ok)
        delete state->image;
    delete state;
    return image;
}
