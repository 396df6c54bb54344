/*
 * Tracks the most recently constructed writer registry in a file-level pointer, and saves an image
 * with the encoder registered for the name's extension.
 */
#include "image/codecs/cImageWriterManager.h"

#include "files/zPath.h"

namespace {
cImageWriterManager* s_current = nullptr;
}

cImageWriterManager::cImageWriterManager() { s_current = this; }

cImageWriterManager::~cImageWriterManager() {
    // Destroying an older registry leaves a newer one current.
    if (s_current == this)
        s_current = nullptr;
}

cImageWriterManager* cImageWriterManager::getCurrent() { return s_current; }

bool cImageWriterManager::save(const zImage& image, const zString& name) {
    zImageWriter* writer = findWriter(getExtension(name));
    return writer && writer->writeFile(image, name);
}
