#pragma once
// Image encoder interface: writes the first level of an image to a stream.

#include "core/zString.h"

#include <vector>

class zDataStream;
class zImage;

class zImageWriter {
public:
    virtual ~zImageWriter() = default;
    // True when the image was written.
    virtual bool write(const zImage& image, zDataStream& stream) = 0;
    // Appends the handled extensions, lower case, without the dot.
    virtual void getExtensions(std::vector<zString>& extensions) const = 0;

    // Creates the file on disk and encodes into it; false when it does not open.
    bool writeFile(const zImage& image, const zString& name);
};
