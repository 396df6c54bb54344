/*
 * Shared drawing helpers for overlay panels: alignment offsets, a black outlined panel, a striped
 * table background, white text and font measurements. Each draws relative to the batcher's current
 * transform and leaves its colour changed.
 */
#include "gfx2d/debug/zDbgOverlay.h"

#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"

Z_DEFINE_CLASS(zDbgOverlay, zObject);
Z_REGISTER_CLASS(zDbgOverlay, nullptr);

namespace {

const zRGBA kPanelColour(0, 0, 0, 255);
const zRGBA kTextColour(255, 255, 255, 255);
const zRGBA kOddRowColour(50, 50, 50, 255);

} // namespace

zVec2f zDbgOverlay::alignmentOffset(uint32_t flags, float width, float height) {
    // Example: ALIGN_TO_RIGHT | ALIGN_TO_BOTTOM with a 100 by 40 panel gives (-100, -40), which
    // puts the bottom-right corner at the origin.
    return zVec2f((flags & ALIGN_TO_RIGHT) ? -width : 0.0f, (flags & ALIGN_TO_BOTTOM) ? -height : 0.0f);
}

void zDbgOverlay::drawPanel(zGfx2D& gfx, float width, float height) {
    gfx.colour = kPanelColour;
    gfx.fillRectAt(0.0f, 0.0f, width, height, ALIGN_LEFT_TOP);
    gfx.colour = kTextColour;
    gfx.drawBox(width, height, ALIGN_LEFT_TOP);
}

void zDbgOverlay::drawTableBackground(zGfx2D& gfx, float width, float headerHeight, float rowHeight,
                                      size_t rows) {
    gfx.colour = kPanelColour;
    gfx.fillRectAt(0.0f, 0.0f, width, headerHeight, ALIGN_LEFT_TOP);
    gfx.pushTransform();
    // Row y values are counted from the bottom of the header band; the pop restores the caller's
    // transform.
    gfx.translate(0.0f, headerHeight);
    for (size_t i = 0; i < rows; ++i) {
        // Row 0 is black, row 1 grey and so on; each row is inset one pixel, so its width is width
        // - 2.
        gfx.colour = (i & 1) ? kOddRowColour : kPanelColour;
        gfx.fillRectAt(1.0f, rowHeight * (float)i, width - 2.0f, rowHeight, ALIGN_LEFT_TOP);
    }
    gfx.popTransform();
}

void zDbgOverlay::drawText(zGfx2D& gfx, float x, float y, const zString& text) {
    gfx.colour = kTextColour;
    gfx.drawTextAt(zVec2f(x, y), ALIGN_LEFT_TOP, text);
}

int32_t zDbgOverlay::cellHeight(const zGfx2D& gfx) {
    const zFont* font = gfx.getFont();
    // Without a font, every measurement is 0, so layouts collapse rather than fail.
    return font ? font->getCellHeight() : 0;
}

int32_t zDbgOverlay::textWidth(const zGfx2D& gfx, const zString& text) {
    const zFont* font = gfx.getFont();
    return font ? font->getTextWidth(text) : 0;
}
