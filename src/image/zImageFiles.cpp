// Loading and saving images through the engine's codec registries.
#include "image/zImage.h"

#include "image/codecs/cImageWriterManager.h"
#include "image/codecs/zImageLoaderManager.h"

// Returns null when no loader registry is current; otherwise returns the registry's result
// unchanged.
zImage* zImage::load(const zString& path) {
    zImageLoaderManager* loaders = zImageLoaderManager::getCurrent();
    return loaders ? loaders->loadFile(path) : nullptr;
}

// False when no writer registry is current.
bool zImage::save(const zString& path) const {
    cImageWriterManager* writers = cImageWriterManager::getCurrent();
    return writers && writers->save(*this, path);
}
