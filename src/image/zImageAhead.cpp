/*
 * Wraps zImage::load as the decoder handed to zDecodeAhead, so a picture can be requested,
 * deposited or taken by path. Every call passes the same decodePicture. isPictureName matches a
 * name's extension against a fixed list.
 */
#include "image/zImageAhead.h"

#include "files/zDecodeAhead.h"
#include "files/zPath.h"
#include "image/zImage.h"

namespace {

std::unique_ptr<zAsset> decodePicture(const zString& path) {
    return std::unique_ptr<zAsset>(zImage::load(path));
}

const char16_t* const kPictureExtensions[] = {u"png", u"jpg", u"jpeg", u"pvr"};

} // namespace

namespace zImageAhead {

void request(const zString& path) {
    zDecodeAhead::requestAhead(&decodePicture, path);
}

void deposit(const zString& path, std::unique_ptr<zImage> picture) {
    zDecodeAhead::depositAhead(&decodePicture, path, std::move(picture));
}

std::unique_ptr<zImage> load(const zString& path) {
    // Whatever decodePicture made for the path is an image.
    return std::unique_ptr<zImage>(static_cast<zImage*>(zDecodeAhead::takeOrDecode(&decodePicture, path).release()));
}

bool isPictureName(const zString& name) {
    // A compareNoCase result of 0 against any listed extension counts as a match.
    const zString extension = getExtension(name);
    for (const char16_t* known : kPictureExtensions)
        if (compareNoCase(extension, known) == 0)
            return true;
    return false;
}

} // namespace zImageAhead
