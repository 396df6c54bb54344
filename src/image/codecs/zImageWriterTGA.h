#pragma once
// Uncompressed TGA encoder (RGBA_8888 and RGB_888), bottom-left origin.

#include "image/codecs/zImageWriter.h"

class zImageWriterTGA : public zImageWriter {
public:
    bool write(const zImage& image, zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) const override { extensions.push_back(u"tga"); }

    static const uint32_t kHeaderSize = 18;
};
