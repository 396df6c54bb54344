/*
 * Opens a file by name and hands its stream to load.
 */
#include "render/codecs/zImageLoader.h"

#include "files/zFile.h"

zImage* zImageLoader::loadFile(const zString& name) {
    zFile file;
    if (!file.open(name, 0))
        return nullptr;
    return load(file);
}
