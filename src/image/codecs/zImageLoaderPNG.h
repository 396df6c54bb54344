#pragma once
// PNG decoder over libpng, reading through an engine stream.

#include "image/codecs/zImageLoader.h"

class zImageLoaderPNG : public zImageLoader {
public:
    zImage* load(zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) const override { extensions.push_back(u"png"); }
};
