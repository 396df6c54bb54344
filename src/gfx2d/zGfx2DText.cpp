// The batcher's text: glyph sprites of a font placed along the pen.

#include "gfx2d/zGfx2D.h"

#include "gfx2d/zFont.h"
#include "gfx2d/zTextLayout.h"
#include "render/zSprite.h"

#include <algorithm>

namespace {

// Codes below this move no pen.
const uint32_t kFirstPrintingCode = 32;
const uint8_t kOpaque = 255;

// Where text starts vertically: the font's top height with the top flag, 0
// with the bottom flag, half of it (in integers) otherwise.
int32_t textStartY(uint32_t flags, const zFont& font) {
    if (flags & ALIGN_TOP)
        return font.getMaxTop();
    if (flags & ALIGN_BOTTOM)
        return 0;
    return font.getMaxTop() / 2;
}

} // namespace

void zGfx2D::setFont(zFont* font) {
    m_font = font;
}

zFont* zGfx2D::getFont() const {
    return m_font.get();
}

void zGfx2D::drawGlyph(const zFontGlyph& glyph) {
    // Icons keep their own colours and take only the current alpha.
    if (glyph.isIcon) {
        pushColour();
        colour = zRGBA(kOpaque, kOpaque, kOpaque, colour.a);
    }
    drawSpriteAt(glyph.sprite, (float)glyph.xOffset, (float)-glyph.yOffset, ALIGN_LEFT_TOP);
    if (glyph.isIcon)
        popColour();
}

void zGfx2D::drawGrownGlyph(const zFontGlyph& glyph, float grow) {
    const zSprite* sprite = glyph.sprite;
    // A glyph without pixels cannot be scaled; it draws nothing either way.
    if (grow == 0.0f || !sprite || sprite->getWidth() <= 0 || sprite->getHeight() <= 0) {
        drawGlyph(glyph);
        return;
    }
    const float width = (float)sprite->getWidth(), height = (float)sprite->getHeight();
    pushTransform();
    translate(-grow / 2, grow / 2);
    scale((width + grow) / width, (height + grow) / height);
    drawGlyph(glyph);
    popTransform();
}

void zGfx2D::drawGlyphs(const zFont& font, const zString& text, bool twice, float grow) {
    const size_t end = std::min(text.size(), text.find(u'\0'));
    for (size_t i = 0; i < end; ++i) {
        const zFontGlyph* glyph = font.getGlyph(text[i]);
        if (!glyph)
            continue;
        drawGlyph(*glyph);
        if (twice)
            drawGrownGlyph(*glyph, grow);
        // The pen moves as the font measures, so that aligned text lands where measured.
        if (glyph->code >= kFirstPrintingCode)
            translate((float)glyph->advance, 0.0f);
        if (i + 1 < end)
            translate((float)glyph->getKerning(font.getGlyphIndex(text[i + 1])), 0.0f);
    }
}

void zGfx2D::drawText(uint32_t flags, const zString& text) {
    const zFont* font = m_font.get();
    if (!font)
        return;
    const int32_t width = font->getTextWidth(text);
    int32_t x = -(width / 2);
    if (flags & ALIGN_RIGHT)
        x = -width;
    else if (flags & ALIGN_LEFT)
        x = 0;
    pushTransform();
    translate((float)x, (float)textStartY(flags, *font));
    drawGlyphs(*font, text, false, 0.0f);
    popTransform();
}

void zGfx2D::drawTextLayout(uint32_t flags, const zTextLayout* layout, float grow) {
    const zFont* font = layout ? layout->getFont() : nullptr;
    if (!font)
        return;
    const int32_t startY = textStartY(flags, *font);
    for (const zTextLine& line : layout->getLines()) {
        float x = -(float)line.width * 0.5f;
        if (flags & ALIGN_RIGHT)
            x = -(float)line.width;
        else if (flags & ALIGN_LEFT)
            x = 0.0f;
        pushTransform();
        translate(x, (float)(line.y + startY));
        drawGlyphs(*font, line.text, true, grow);
        popTransform();
    }
}

void zGfx2D::drawTextAt(const zVec2f& position, uint32_t flags, const zString& text) {
    pushTransform();
    translate(position.x, position.y);
    drawText(flags, text);
    popTransform();
}

void zGfx2D::drawTextLayoutAt(float x, float y, uint32_t flags, const zTextLayout* layout) {
    pushTransform();
    translate(x, y);
    drawTextLayout(flags, layout, 0.0f);
    popTransform();
}
