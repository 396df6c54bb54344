/*
 * Opens a named file for writing and passes it to the subclass's encoder.
 */
#include "image/codecs/zImageWriter.h"

#include "files/zFile.h"

bool zImageWriter::writeFile(const zImage& image, const zString& name) {
    zFile file;
    if (!file.open(name, 1))
        return false;
    return write(image, file);
}
