#pragma once
// PNG encoder over libpng (RGB_888, RGBA_8888, L_8 and P_8), top row first in the file.

#include "image/codecs/zImageWriter.h"

class zImageWriterPNG : public zImageWriter {
public:
    bool write(const zImage& image, zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) const override { extensions.push_back(u"png"); }
};
