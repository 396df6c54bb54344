/*
 * Builds a placeholder picture in code: every pixel of a new kPictureSize square is set to opaque
 * red, then two white text lines are drawn. The lines are centred across the picture and, taken
 * together as one block, centred top to bottom.
 */
#include "assets/zAssetPlaceholders.h"

#include "gfx2d/zBuiltinFont.h"
#include "image/zImage.h"

namespace zAssetPlaceholders {

namespace {

const zRGBA kBackground(255, 0, 0, 255);
const zRGBA kLettering(255, 255, 255, 255);
const int32_t kLineGap = 4;

void drawCentred(zImage& image, int32_t top, const char* text) {
    // The x position is half the width left after the text is measured; text wider than the
    // picture gives a negative x, e.g. (64 - 80) / 2 = -8.
    zBuiltinFont::drawText(image, (kPictureSize - zBuiltinFont::measure(text)) / 2, top, text, kLettering);
}

} // namespace

zImage* createMissingPicture(const char* word) {
    zImage* picture = new zImage(kPictureSize, kPictureSize, RGBA_8888, 1);
    for (int32_t y = 0; y < kPictureSize; ++y)
        for (int32_t x = 0; x < kPictureSize; ++x)
            picture->setPixel(x, y, kBackground);
    const int32_t blockHeight = 2 * zBuiltinFont::kGlyphHeight + kLineGap;
    // The block is two glyph rows plus the gap between them; half of the height left over goes
    // above it.
    const int32_t top = (kPictureSize - blockHeight) / 2;
    drawCentred(*picture, top, "Missing");
    drawCentred(*picture, top + zBuiltinFont::kGlyphHeight + kLineGap, word);
    return picture;
}

} // namespace zAssetPlaceholders
