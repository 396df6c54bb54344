/*
 * Shared decoder helpers. They open a named file as a stream for load, and write one log line when
 * a decoder refuses a stream, including the standard refusal for sizes beyond the image ceiling.
 */
#include "image/codecs/zImageLoader.h"

#include "core/zLog.h"
#include "files/zFile.h"
#include "image/zImage.h"

#include <cstdarg>

zImage* zImageLoader::loadFile(const zString& name) {
    zFile file;
    if (!file.open(name, 0))
        return nullptr;
    return load(file);
}

// The variable arguments are formatted into the reason first, so the log call receives only two
// plain strings.
void zImageLoader::logRefused(const zDataStream& stream, const char* reasonFormat, ...) {
    va_list args;
    va_start(args, reasonFormat);
    const std::string reason = formatStringNarrowV(reasonFormat, args);
    va_end(args);
    logPrintfNarrow("Image %s not loaded: %s", toNarrow(stream.getName()).c_str(), reason.c_str());
}

bool zImageLoader::acceptsImageSize(const zDataStream& stream, uint64_t width, uint64_t height, int32_t format,
                                    uint64_t levels) {
    if (zImage::fitsCeiling(width, height, format, levels))
        return true;
    logRefused(stream,
               "%llu x %llu pixels with %llu levels lie outside the image limits "
               "(1 to %d pixels a side, %d levels, %llu MiB)",
               (unsigned long long)width, (unsigned long long)height, (unsigned long long)levels, (int)zImage::kMaxSide,
               (int)zImage::kMaxLevels, (unsigned long long)(zImage::kMaxDataSize >> 20));
    return false;
}
