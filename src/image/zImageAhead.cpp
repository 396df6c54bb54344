#include "image/zImageAhead.h"

#include "files/zDecodeAhead.h"
#include "files/zPath.h"
#include "image/zImage.h"

namespace {

zAsset* decodePicture(const zString& path) {
    return zImage::load(path);
}

const char16_t* const kPictureExtensions[] = {u"png", u"jpg", u"jpeg", u"pvr"};

} // namespace

namespace zImageAhead {

void request(const zString& path) {
    zDecodeAhead::requestAhead(&decodePicture, path);
}

void deposit(const zString& path, zImage* picture) {
    zDecodeAhead::depositAhead(&decodePicture, path, picture);
}

zImage* load(const zString& path) {
    return static_cast<zImage*>(zDecodeAhead::takeOrDecode(&decodePicture, path));
}

bool isPictureName(const zString& name) {
    const zString extension = getExtension(name);
    for (const char16_t* known : kPictureExtensions)
        if (compareNoCase(extension, known) == 0)
            return true;
    return false;
}

} // namespace zImageAhead
