#pragma once
// Image decoder interface: a byte stream in, a new image out.

#include "core/zString.h"

#include <cstdint>
#include <vector>

class zDataStream;
class zImage;

class zImageLoader {
public:
    virtual ~zImageLoader() = default;
    // A new image owned by the caller, or null when the stream cannot be decoded.
    virtual zImage* load(zDataStream& stream) = 0;
    // Appends the handled extensions, lower case, without the dot.
    virtual void getExtensions(std::vector<zString>& extensions) const = 0;

    // Opens the file (pack first, then disk) and decodes it; null when it does not open.
    zImage* loadFile(const zString& name);

    // For decoders: one log line naming the stream and why its image is not loaded.
    static void logRefused(const zDataStream& stream, const char* reasonFormat, ...)
        __attribute__((format(printf, 2, 3)));
    // For decoders, before they allocate: false, logged, when an image of that
    // size lies beyond the image ceiling (zImage::fitsCeiling).
    static bool acceptsImageSize(const zDataStream& stream, uint64_t width, uint64_t height, int32_t format,
                                 uint64_t levels);
};
