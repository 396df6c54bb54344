#pragma once
// JPEG decoder over libjpeg (6b interface), reading through an engine stream.
// Only colour files decode; greyscale ones give null.

#include "image/codecs/zImageLoader.h"

class zImageLoaderJPEG : public zImageLoader {
public:
    zImage* load(zDataStream& stream) override;
    void getExtensions(std::vector<zString>& extensions) const override {
        extensions.push_back(u"jpg");
        extensions.push_back(u"jpeg");
    }
};
