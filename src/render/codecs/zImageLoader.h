#pragma once
// Image decoder interface: a byte stream in, a new image out.

#include "core/zString.h"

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
};
