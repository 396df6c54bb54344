/*
 * Keeps a file-level pointer to the most recently constructed decoder registry. It decodes
 * streams, or named files, with the decoder registered for an extension.
 */
#include "image/codecs/zImageLoaderManager.h"

#include "files/zFile.h"
#include "files/zPath.h"

namespace {
zImageLoaderManager* s_current = nullptr;
}

zImageLoaderManager::zImageLoaderManager() { s_current = this; }

zImageLoaderManager::~zImageLoaderManager() {
    // Only the current registry clears the pointer, so destroying an older one keeps a newer one
    // current.
    if (s_current == this)
        s_current = nullptr;
}

zImageLoaderManager* zImageLoaderManager::getCurrent() { return s_current; }

zImage* zImageLoaderManager::load(zDataStream& stream, const zString& extension) {
    zImageLoader* loader = findLoader(extension);
    return loader ? loader->load(stream) : nullptr;
}

zImage* zImageLoaderManager::loadFile(const zString& name) {
    zFile file;
    if (!file.open(name, 0))
        return nullptr;
    return load(file, getExtension(name));
}
