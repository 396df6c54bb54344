/*
 * Fills the texture options from a named data file section; the filter and address texts must
 * match exactly, including case.
 */
#include "render/zTextureCreation.h"

#include "files/zDataFile.h"

void zTextureCreation::applyTexts(const zString& filterText, const zString& addressUText,
                                  const zString& addressVText) {
    if (filterText == u"NEAREST")
        filter = TEXTURE_FILTER_NEAREST;
    else if (filterText == u"LINEAR")
        filter = TEXTURE_FILTER_LINEAR;
    else if (filterText == u"TRILINEAR")
        filter = TEXTURE_FILTER_TRILINEAR;
    addressU = addressUText == u"WRAP" ? TEXTURE_ADDRESS_REPEAT : TEXTURE_ADDRESS_CLAMP;
    addressV = addressVText == u"WRAP" ? TEXTURE_ADDRESS_REPEAT : TEXTURE_ADDRESS_CLAMP;
}

bool zTextureCreation::load(const zString& path) {
    zDataFile file;
    if (!file.load(path) || !file.openSection("zTextureCreation"))
        return false;
    // Missing keys read as LINEAR and WRAP, so a section without keys sets linear filtering and
    // repeat on both axes instead of keeping the earlier values.
    applyTexts(file.getString("filter", "LINEAR"), file.getString("address_u", "WRAP"),
               file.getString("address_v", "WRAP"));
    file.closeSection();
    return true;
}
