#pragma once
// Pictures that stand in for missing sprites, images and textures: drawn in
// code, opaque red with "Missing" and the kind's word in white on two lines.

class zImage;

namespace zAssetPlaceholders {

constexpr int kPictureSize = 64;

// A new RGBA_8888 picture, owned by the caller.
zImage* createMissingPicture(const char* word);

} // namespace zAssetPlaceholders
