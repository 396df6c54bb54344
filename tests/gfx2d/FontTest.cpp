/*
 * Tests the binary font reader and zFont's measuring on files built in memory by
 * fonttest::encodeFont from a FontRecipe. It covers which magics, versions, glyph rectangles,
 * counts and truncations are refused, how codes map to glyph records, and how wide and narrow text
 * are measured with kerning. It also covers how icon sprites and monospaced digits rewrite glyph
 * records. Random and altered files check that any font accepted stays within its own bytes. A
 * last case loads a glyph file and its page image from disk, the texture being made by a callback.
 */
#include "gfx2d/support/FontTestFiles.h"
#include "gfx2d/support/SpriteTestSupport.h"
#include "support/AllocationPeak.h"
#include "support/LogCapture.h"

#include "files/zFile.h"
#include "files/zMemoryStream.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zTextLayout.h"
#include "image/zImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using fonttest::FontRecipe;
using fonttest::GlyphSpec;

namespace {

// A null result means the reader refused the bytes.
std::unique_ptr<zFont> readFont(const std::vector<uint8_t>& bytes) {
    zMemoryStream stream(static_cast<const void*>(bytes.data()), (uint32_t)bytes.size());
    return std::unique_ptr<zFont>(zFont::loadBin(stream));
}

std::unique_ptr<zFont> readFont(const FontRecipe& recipe) {
    return readFont(fonttest::encodeFont(recipe));
}

// Glyph 0 is the space (advance 4); A 7, B 5, C 3; all 10 high, top 8 above the baseline.
FontRecipe lettersFont() {
    return fonttest::rowOfGlyphs({{' ', 4}, {'A', 7}, {'B', 5}, {'C', 3}}, 10, 8);
}

// Glyph indices of lettersFont's records in file order, used as the keys of a recipe's kerning
// table.
const size_t kSpace = 0, kA = 1, kB = 2;
// A file cut before the end of these four bytes is refused without a log line.
const size_t kMagicBytes = 4;

} // namespace

TEST(FontFile, WrongMagicOrZeroVersionGivesNone) {
    struct Case {
        const char* magic;
        uint32_t version;
        bool read;
    } cases[] = {{"QFNT", 1, true}, {"QFNT", 7, true}, {"QFNX", 1, false}, {"qfnt", 1, false}, {"QFNT", 0, false}};
    for (const Case& c : cases) {
        FontRecipe recipe = lettersFont();
        std::copy(c.magic, c.magic + 4, recipe.magic);
        recipe.version = c.version;
        testsupport::LogCapture log;
        EXPECT_EQ(readFont(recipe) != nullptr, c.read) << c.magic << " " << c.version;
        // Another magic is another kind of file; a version 0 font is refused aloud.
        EXPECT_EQ(log.countStartingWith("Font ["), c.version == 0 ? 1 : 0) << c.magic << " " << c.version;
    }
}

// The page is an image, no larger than an image's largest side: a glyph
// rectangle beyond it (or reaching past the 32-bit range) is refused.
TEST(FontFile, GlyphRectanglesThatNoPageCouldHoldAreRefused) {
    const int32_t side = zImage::kMaxSide;
    struct Case {
        int32_t x, y, width, height;
        bool read;
    } cases[] = {
        {0, 0, side, side, true},
        {side - 1, side - 1, 1, 1, true},
        {side, 0, 1, 1, false},
        {0, side - 1, 1, 2, false},
        {-1, 0, 1, 1, false},
        {0, 0, -5, 1, false},
        {0x7FFFFFF0, 0, 0x100, 1, false},
        {0, 0x7FFFFFFF, 1, 0x7FFFFFFF, false},
    };
    // Example: x = side - 1 with width 1 ends exactly at the page's edge and is read, while x =
    // side with width 1 goes one past it and is refused. 0x7FFFFFF0 plus 0x100 goes past the
    // signed 32-bit range and is refused too.
    for (const Case& c : cases) {
        FontRecipe recipe;
        recipe.glyphs = {{'A', c.x, c.y, c.width, c.height, 0, 0, 4}};
        const std::vector<uint8_t> bytes = fonttest::encodeFont(recipe);
        // The fixed size shows that the cases differ only in the rectangle's fields, so a refusal
        // comes from those fields alone.
        ASSERT_EQ(bytes.size(), 46u); // the smallest file with a glyph
        testsupport::LogCapture log;
        EXPECT_EQ(readFont(bytes) != nullptr, c.read) << c.x << " " << c.y << " " << c.width << " " << c.height;
        EXPECT_EQ(log.countStartingWith("Font ["), c.read ? 0 : 1);
    }
}

// Glyph a has top 20 and height 24, so its bottom is 20 - 24 = -4, while b spans 8 down to -2.
// Highest top 20 and lowest bottom -4 give a line height of 20 - (-4) = 24.
TEST(FontFile, LineHeightSpansTheHighestTopAndTheLowestBottom) {
    FontRecipe recipe;
    recipe.glyphs = {{'a', 0, 0, 5, 24, 0, 20, 5}, {'b', 0, 0, 5, 10, 0, 8, 5}};
    auto font = readFont(recipe);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getMaxTop(), 20);
    EXPECT_EQ(font->getMinBottom(), -4);
    EXPECT_EQ(font->getLineHeight(), 24);
    EXPECT_EQ(font->getCellHeight(), 20);
}

// Records are indexed in file order: 'A' 0, 300 1, 'A' 2, 255 3, 256 4. The later 'A' at index 2
// is the one found, with advance 9, while the count stays 5 as read.
TEST(FontFile, LowCodesGoInTheTableHighCodesInTheMapAndALaterDuplicateWins) {
    FontRecipe recipe = fonttest::rowOfGlyphs({{'A', 5}, {300, 7}, {'A', 9}, {255, 2}, {256, 3}}, 10, 8);
    auto font = readFont(recipe);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->getGlyphCount(), 5);
    ASSERT_NE(font->getGlyph('A'), nullptr);
    EXPECT_EQ(font->getGlyph('A')->advance, 9);
    EXPECT_EQ(font->getGlyphIndex('A'), 2);
    EXPECT_EQ(font->getGlyphIndex(300), 1);
    EXPECT_EQ(font->getGlyphIndex(255), 3);
    EXPECT_EQ(font->getGlyphIndex(256), 4);
    EXPECT_EQ(font->getGlyph('B'), nullptr);
    // A code with no record gives index 0, the same index as the first record, so an index alone
    // does not show that a glyph exists.
    EXPECT_EQ(font->getGlyphIndex('B'), 0);
    EXPECT_EQ(font->getGlyph(301), nullptr);
    EXPECT_FALSE(font->getGlyph(300)->isIcon);
}

TEST(FontFile, EveryTruncationIsRefused) {
    const std::vector<uint8_t> whole = fonttest::encodeFont(lettersFont());
    // Every prefix shorter than the whole file, the empty one included, is refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        testsupport::LogCapture log;
        EXPECT_FALSE(readFont(std::vector<uint8_t>(whole.begin(), whole.begin() + (long)length))) << length;
        // Once the magic is read, a cut header or glyph table is logged.
        EXPECT_EQ(log.countStartingWith("Font ["), length >= kMagicBytes ? 1 : 0) << length;
    }
    EXPECT_TRUE(readFont(whole));
}

TEST(FontFile, HugeGlyphCountsAreRefusedBeforeAnythingIsAllocated) {
    // Each count claims more records than the 64 bytes after the header can hold. The watch checks
    // that the refusal comes without any large allocation sized by the count.
    for (uint32_t count : {0xFFFFFFFFu, 0x80000000u, 0x10000u, 2u}) {
        std::vector<uint8_t> bytes = {'Q', 'F', 'N', 'T'};
        fonttest::appendU32(bytes, 1);
        fonttest::appendU32(bytes, count);
        bytes.resize(bytes.size() + 64, 0x41); // one record and a bit, no more
        testsupport::LogCapture log;
        allocationpeak::Watch watch;
        EXPECT_FALSE(readFont(bytes)) << count;
        EXPECT_LT(watch.largestAllocation(), allocationpeak::kSmallAllocation) << count;
        EXPECT_EQ(log.countStartingWith("Font ["), 1) << count;
    }
}

TEST(FontFile, RandomFilesAreRefusedOrReadWithinTheirBytes) {
    // The fixed seed makes the 3000 rounds the same on every run, so a failure repeats.
    std::mt19937 random(1234);
    const std::vector<uint8_t> valid = fonttest::encodeFont(lettersFont());
    testsupport::LogCapture quiet;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        // Rounds cycle over three inputs: pure noise, a header with a nonzero version 1 to 5 and a
        // count 0 to 5 followed by noise, and lettersFont's valid file with one to four bytes
        // overwritten.
        switch (round % 3) {
        case 0: // noise
            bytes.resize(random() % 300);
            for (uint8_t& byte : bytes)
                byte = (uint8_t)random();
            break;
        case 1: // a good header, a small count, noise after it
            bytes = {'Q', 'F', 'N', 'T'};
            fonttest::appendU32(bytes, 1 + random() % 5);
            fonttest::appendU32(bytes, random() % 6);
            for (uint32_t extra = random() % 400; extra > 0; --extra)
                bytes.push_back((uint8_t)random());
            break;
        default: // a valid file with a few bytes changed
            bytes = valid;
            for (int flips = 1 + (int)(random() % 4); flips > 0; --flips)
                bytes[random() % bytes.size()] = (uint8_t)random();
            break;
        }
        auto font = readFont(bytes);
        if (!font)
            continue;
        const uint64_t count = (uint64_t)font->getGlyphCount();
        // The glyph count of an accepted font must fit its file: header, then per glyph the fixed
        // record plus two kerning bytes for every glyph. For lettersFont's 4 glyphs that is
        // kHeaderBytes + 4 * (kGlyphFixedBytes + 8).
        EXPECT_LE(zFont::kHeaderBytes + count * (zFont::kGlyphFixedBytes + 2 * count), bytes.size());
        // These calls assert nothing; they run the accepted font over line feeds, missing glyphs,
        // a high narrow byte and a layout, and pass as long as they return.
        font->measureText(u"ABC\nAB C");
        font->measureTextNarrow("AB\xC8\n C");
        font->makeDigitsMonospaced();
        zTextLayout layout(font.get(), 30, u"AB C\n\nABC A 0123", 1.5f);
    }
}

// Traced in lettersFont with A kerning 2 against entry 0: "A\nBB" is max(7 + 2, 5 + 5) = 10 wide
// and two lines high. "BB\nA" is max(10, 7) = 10, since A ends the text and takes no kerning.
TEST(FontMeasure, WideTextCountsLinesAndTheWidestLine) {
    FontRecipe recipe = lettersFont();
    recipe.kerning[{kA, kSpace}] = 2; // a following unit without a glyph uses entry 0
    auto font = readFont(recipe);
    ASSERT_TRUE(font);
    const int32_t line = font->getLineHeight();
    struct Case {
        const char16_t* text;
        int32_t width, height;
    } cases[] = {
        {u"", 0, line},
        {u"A\nBB", 10, 2 * line},
        {u"BB\nA", 10, 2 * line},
        {u"A\n", 9, 2 * line},  // a line feed follows: entry 0 still counts
        {u"AZ", 9, line},        // Z has no glyph: A kerns with entry 0
        {u"A", 7, line},         // no next unit, no kerning
        {u"BZB", 10, line},      // units without glyph add nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->measureText(c.text), zVec2i(c.width, c.height)) << toNarrow(c.text);
    // The text ends at its first zero unit.
    EXPECT_EQ(font->measureText(zString(u"C\0AAAA", 6)), zVec2i(3, line));
}

// Each entry is A's kerning toward B; its low byte, read as signed, is added to 7 + 5. 0x00FF adds
// -1 for 11, 0x0100 adds 0 for 12, and 0x7F03 adds 3 for 15.
TEST(FontMeasure, OnlyTheLowByteOfAKerningEntryCountsAsASignedByte) {
    struct Case {
        uint16_t entry;
        int32_t wide, narrow;
    } cases[] = {
        {0x0000, 12, 12}, {0x00FF, 11, 11}, {0x0100, 12, 12}, {0x7F03, 15, 15},
        {0x0080, 0, 12 - 128}, // the wide width starts from 0, the narrow one is the plain sum
    };
    for (const Case& c : cases) {
        FontRecipe recipe = lettersFont();
        recipe.kerning[{kA, kB}] = c.entry;
        auto font = readFont(recipe);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->getTextWidth(u"AB"), c.wide) << std::hex << c.entry;
        EXPECT_EQ(font->getTextWidthNarrow("AB"), c.narrow) << std::hex << c.entry;
    }
}

// In narrow text "AB\nC" is one run, 7 + 5 + 3 = 15 wide. The line feed adds a second line to the
// height only in the font that has a record for code 10.
TEST(FontMeasure, NarrowTextRunsOnOverLineFeedsAndCountsThemOnlyWithAGlyph) {
    FontRecipe withoutFeed = lettersFont();
    FontRecipe withFeed = lettersFont();
    withFeed.glyphs.push_back({10, 0, 0, 0, 0, 0, 0, 99}); // a control code moves no pen
    for (const FontRecipe* recipe : {&withoutFeed, &withFeed}) {
        auto font = readFont(*recipe);
        ASSERT_TRUE(font);
        const int32_t lines = recipe == &withFeed ? 2 : 1;
        EXPECT_EQ(font->measureTextNarrow("AB\nC"), zVec2i(7 + 5 + 3, lines * font->getLineHeight()));
        EXPECT_EQ(font->measureTextNarrow(""), zVec2i(0, font->getLineHeight()));
    }
}

// Index 4 in the kerning key is the 0xC8 record pushed after lettersFont's four.
TEST(FontMeasure, ANarrowByteOf128OrMoreKernsAsTheSignExtendedCode) {
    FontRecipe recipe = lettersFont();
    recipe.glyphs.push_back({0xC8, 0, 0, 6, 10, 0, 8, 6}); // glyph index 4
    recipe.kerning[{kA, 4}] = 5;
    recipe.kerning[{kA, kSpace}] = 1;
    auto font = readFont(recipe);
    ASSERT_TRUE(font);
    // The byte 0xC8 finds its own glyph (advance 6), but A kerns with entry 0.
    EXPECT_EQ(font->getTextWidthNarrow("A\xC8"), 7 + 1 + 6);
    // Wide text looks the unit up as it is.
    EXPECT_EQ(font->getTextWidth(zString(u"A\u00C8")), 7 + 5 + 6);
}

// Giving '#' the sprite with '$' as reference adds a record at index 3, after the three read. It
// takes xOffset 2 from '$', yOffset 9 (the top given to rowOfGlyphs), width 0, and the sprite's
// width 20 as its advance.
TEST(FontIcons, ASpriteBecomesTheGlyphOfACode) {
    FontRecipe recipe = fonttest::rowOfGlyphs({{'$', 8}, {'A', 7}, {300, 9}}, 12, 9);
    recipe.glyphs[0].xOffset = 2;
    auto font = readFont(recipe);
    ASSERT_TRUE(font);
    zSprite icon;
    icon.setSize(20, 16);
    font->setGlyphSprite(&icon, '#', '$');
    EXPECT_EQ(font->getTextWidth(u"#"), 20);
    const zFontGlyph* glyph = font->getGlyph('#');
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->isIcon);
    EXPECT_EQ(glyph->sprite, &icon);
    EXPECT_EQ(glyph->index, 3);
    EXPECT_EQ(glyph->xOffset, 2);
    EXPECT_EQ(glyph->yOffset, 9);
    EXPECT_EQ(glyph->width, 0);
    // Every record, moved or not, is still found by its code.
    for (uint32_t code : {(uint32_t)'$', (uint32_t)'A', 300u}) {
        ASSERT_NE(font->getGlyph(code), nullptr) << code;
        EXPECT_EQ(font->getGlyph(code)->code, code);
    }
    for (const zFontGlyph& each : font->getGlyphs())
        EXPECT_EQ(each.kerning.size(), 4u * zFont::kKerningEntryBytes);
    // getGlyphCount stays at the three records read, while getGlyphs below holds the added one
    // too.
    EXPECT_EQ(font->getGlyphCount(), 3); // as read

    // A code that has a glyph keeps its index; a missing reference places it at 0, 0.
    zSprite other;
    other.setSize(5, 5);
    // 'A' already has a record, so the sprite replaces it in place and no record is added. "A#"
    // then measures 5 for the new sprite plus 20 for the icon, 25.
    font->setGlyphSprite(&other, 'A', 'Q');
    EXPECT_EQ(font->getGlyph('A')->index, 1);
    EXPECT_EQ(font->getGlyph('A')->yOffset, 0);
    EXPECT_EQ(font->getTextWidth(u"A#"), 25);
    EXPECT_EQ(font->getGlyphs().size(), 4u);
}

// The digits have advance 8, except '1' with 4 and '7' with 9; after the call all ten take the
// widest, 9. Each is centred with xOffset (9 - advance) / 2 in integer division. "12" loses its -2
// kerning to give 9 + 9, while "1A" keeps its 3, since A is no digit.
TEST(FontIcons, DigitsShareTheWidestAdvanceAndLoseTheirKerning) {
    std::vector<std::pair<uint32_t, int32_t>> digits;
    for (uint32_t code = '0'; code <= '9'; ++code)
        digits.push_back({code, code == '1' ? 4 : (code == '7' ? 9 : 8)});
    digits.push_back({'A', 6});
    FontRecipe recipe = fonttest::rowOfGlyphs(digits, 10, 8);
    recipe.kerning[{1, 2}] = 0x01FE; // "12": low byte -2
    recipe.kerning[{1, 10}] = 3;    // "1A" stays
    auto font = readFont(recipe);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->makeDigitsMonospaced());
    for (uint32_t code = '0'; code <= '9'; ++code)
        EXPECT_EQ(font->getGlyph(code)->advance, 9) << code;
    EXPECT_EQ(font->getGlyph('1')->xOffset, 2); // (9 - 4) / 2
    EXPECT_EQ(font->getGlyph('8')->xOffset, 0); // (9 - 8) / 2
    EXPECT_EQ(font->getTextWidth(u"12"), 18);
    EXPECT_EQ(font->getTextWidth(u"1A"), 9 + 3 + 6);
    // Kerning entries are two bytes, low byte first, so entry 2 of '1' is bytes 4 and 5. Only the
    // low byte is cleared, and measuring reads only that byte.
    EXPECT_EQ(font->getGlyph('1')->kerning[2 * 2 + 1], 0x01); // the high byte is left
}

using FontPage = spritetest::SpriteFixture;

// A glyph file is written to disk, then loaded with a callback that makes the page texture from
// the path it is given. As the calls show, naming f.bin or f.png loads the same glyph file, and
// the page is asked for as f.png. A missing glyph file asks for no page, and a null callback
// leaves the font without a texture.
TEST_F(FontPage, LoadReadsTheGlyphFileAndPlacesTheGlyphsOnThePage) {
    FontRecipe recipe = fonttest::rowOfGlyphs({{'A', 4}, {'B', 6}}, 3, 3);
    recipe.glyphs[1].y = 2;
    {
        // The inner block ends the zFile's life before zFont::load opens the same path.
        const std::vector<uint8_t> bytes = fonttest::encodeFont(recipe);
        zFile out(zString(folder.file("f.bin").c_str()), 1);
        out.write(bytes.data(), (uint32_t)bytes.size());
    }
    writeImage("f.png", spritetest::makePatternImage(16, 16, 3));
    std::vector<zString> asked;
    zTexture* page = nullptr;
    auto source = [&](const zString& pagePath) {
        asked.push_back(pagePath);
        std::unique_ptr<zImage> image(zImage::load(pagePath));
        page = image ? renderer->createTexture(image.get(), zTextureCreation()) : nullptr;
        return page;
    };
    std::unique_ptr<zFont> font(zFont::load(zString(folder.file("f.bin").c_str()), source));
    ASSERT_TRUE(font);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], zString(folder.file("f.png").c_str()));
    EXPECT_EQ(font->getAssetName(), zString(folder.file("f.bin").c_str()));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(font->getTexture(), page);
    const zSprite* b = font->getGlyph('B')->sprite;
    EXPECT_EQ(b->getTexture(), page);
    EXPECT_EQ(b->getX(), 4);
    // B lies at file y 2 with height 3 on a 16-row page, so its sprite's y is 16 - 2 - 3 = 11,
    // counted from the bottom.
    EXPECT_EQ(b->getY(), 16 - 2 - 3); // the file counts from the top
    EXPECT_EQ(b->getWidth(), 6);
    EXPECT_EQ(b->getHeight(), 3);

    // No glyph file: none, and no page asked for.
    asked.clear();
    EXPECT_EQ(zFont::load(zString(folder.file("absent.bin").c_str()), source), nullptr);
    EXPECT_TRUE(asked.empty());
    // No page: the font measures without texture.
    std::unique_ptr<zFont> bare(zFont::load(zString(folder.file("f.png").c_str()), nullptr));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getTexture(), nullptr);
    // 4 + 6 for A and B, with no kerning between them.
    EXPECT_EQ(bare->getTextWidth(u"AB"), 10);
}
