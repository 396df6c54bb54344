/*
 * Checks the engine's built-in font. Its glyph file is read back through the ordinary binary
 * reader, and every code from kFirstCode to kLastCode must then have a glyph with the one shared
 * advance. Each glyph's rectangle on the generated page must hold white pixels, except the
 * space's. A second case makes the font with a renderer, where the page becomes its named texture,
 * and without one, where the font has no texture.
 */
#include "gfx2d/support/SpriteTestSupport.h"

#include "files/zMemoryStream.h"
#include "gfx2d/zBuiltinFont.h"
#include "gfx2d/zFont.h"

#include <memory>

TEST(BuiltinFont, EveryPrintableCodeHasAGlyphDrawnOnThePage) {
    const std::vector<uint8_t> file = zBuiltinFont::makeGlyphFile();
    zMemoryStream stream(static_cast<const void*>(file.data()), (uint32_t)file.size());
    std::unique_ptr<zFont> font(zFont::loadBin(stream));
    ASSERT_TRUE(font);
    std::unique_ptr<zImage> page(zBuiltinFont::makePage());
    ASSERT_EQ(page->getWidth(), zBuiltinFont::kPageWidth);
    ASSERT_EQ(page->getHeight(), zBuiltinFont::kPageHeight);
    EXPECT_EQ(font->getLineHeight(), zBuiltinFont::kGlyphHeight);
    for (uint32_t code = zBuiltinFont::kFirstCode; code <= zBuiltinFont::kLastCode; ++code) {
        const zFontGlyph* glyph = font->getGlyph(code);
        ASSERT_NE(glyph, nullptr) << code;
        EXPECT_EQ(glyph->advance, zBuiltinFont::kAdvance);
        int lit = 0;
        for (int32_t y = glyph->y; y < glyph->y + glyph->height; ++y)
            for (int32_t x = glyph->x; x < glyph->x + glyph->width; ++x)
                lit += page->getPixel(x, page->getHeight() - 1 - y) == zRGBA(255, 255, 255, 255) ? 1 : 0;
        EXPECT_EQ(lit > 0, code != ' ') << code;
    }
    EXPECT_EQ(font->getGlyph(127), nullptr);
    // "Debug 123" is nine units counting the space, so with one advance for all glyphs the width
    // is nine advances, with no kerning adding or taking any.
    EXPECT_EQ(font->getTextWidth(u"Debug 123"), 9 * zBuiltinFont::kAdvance);
    // Distinct letters look different.
    auto cellOf = [&](uint32_t code) {
        const zFontGlyph* glyph = font->getGlyph(code);
        std::vector<bool> bits;
        for (int32_t y = glyph->y; y < glyph->y + glyph->height; ++y)
            for (int32_t x = glyph->x; x < glyph->x + glyph->width; ++x)
                bits.push_back(page->getPixel(x, page->getHeight() - 1 - y).a != 0);
        return bits;
    };
    EXPECT_NE(cellOf('O'), cellOf('0'));
    EXPECT_NE(cellOf('l'), cellOf('1'));
}

using BuiltinFontPage = spritetest::SpriteFixture;

TEST_F(BuiltinFontPage, WithARendererThePageBecomesTheFontsTexture) {
    std::unique_ptr<zFont> font(zBuiltinFont::create(renderer.get(), u"debug.png"));
    ASSERT_TRUE(font);
    ASSERT_NE(font->getTexture(), nullptr);
    EXPECT_EQ(font->getTexture()->getAssetName(), zString(u"debug.png"));
    EXPECT_EQ(font->getGlyph('A')->sprite->getTexture(), font->getTexture());
    std::unique_ptr<zFont> bare(zBuiltinFont::create(nullptr, u"debug.png"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getTexture(), nullptr);
}
