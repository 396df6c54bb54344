#pragma once
// Pictures decoded ahead on the installed decode workers (zDecodeAhead).

#include "core/zString.h"

#include <memory>

class zImage;

namespace zImageAhead {

// Asks the workers for the picture; nothing without workers.
void request(const zString& path);
// A picture decoded elsewhere by the engine's codecs, taken by the next
// load of the path; dropped without workers or when already asked for.
void deposit(const zString& path, std::unique_ptr<zImage> picture);
// The picture decoded ahead for the path when it was asked for, else the
// picture decoded now; as zImage::load, null when it cannot be read.
std::unique_ptr<zImage> load(const zString& path);
// True for names whose extension a picture codec reads (".png", ".jpg", ".jpeg", ".pvr").
bool isPictureName(const zString& name);

} // namespace zImageAhead
