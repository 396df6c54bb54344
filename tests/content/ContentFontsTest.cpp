#include "content/support/ContentTestSupport.h"

#include "content/FontBaker.h"

#include "gfx2d/zFont.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

using contenttest::packFile;

const char* const kPackFonts[] = {
    "GearedSlab-Bold48",  "GearedSlab-Bold36",   "GearedSlab-Bold30",   "GearedSlab-Bold24",
    "GearedSlab-Bold18",  "AmericanTypewriter24", "AmericanTypewriter18", "FuturaLTCondensedBold",
};

constexpr size_t kHeaderBytes = 12;
constexpr size_t kGlyphFixedBytes = 32;

uint32_t u32At(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

// The kerning entry of the glyph file for right following left, read from the
// file's bytes: the entry's low byte as a signed value.
int32_t bakedKerning(const std::string& file, uint32_t left, uint32_t right) {
    const uint32_t count = u32At(file, 8);
    const size_t record = kGlyphFixedBytes + 2 * (size_t)count;
    size_t leftIndex = count, rightIndex = count;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t code = u32At(file, kHeaderBytes + i * record);
        leftIndex = code == left ? i : leftIndex;
        rightIndex = code == right ? i : rightIndex;
    }
    if (leftIndex == count || rightIndex == count)
        return 0;
    return (int8_t)(uint8_t)file[kHeaderBytes + leftIndex * record + kGlyphFixedBytes + 2 * rightIndex];
}

class ContentFonts : public glatest::GlaAssetFixture {};

// Each font of the pack loads with its page, has every code 32 to 126 ("$"
// among them), measures the empty text as one line and "AV" with the baked kerning.
TEST_F(ContentFonts, EveryPackFontLoadsAndMeasuresAsBaked) {
    int32_t kernedPairs = 0;
    for (const char* name : kPackFonts) {
        SCOPED_TRACE(name);
        testsupport::LogCapture log;
        zFont* font = assets->getFont(toWide(packFile(std::string("res/fonts/") + name)));
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing"), 0);
        EXPECT_NE(font->getTexture(), nullptr);
        for (uint32_t code = 32; code <= 126; ++code)
            EXPECT_NE(font->getGlyph(code), nullptr) << code;
        EXPECT_GT(font->getLineHeight(), 0);
        EXPECT_EQ(font->measureText(u""), zVec2i(0, font->getLineHeight()));

        const std::string file = contenttest::readFile(packFile(std::string("res/fonts/") + name + ".bin"));
        const int32_t kerning = bakedKerning(file, 'A', 'V');
        kernedPairs += kerning != 0 ? 1 : 0;
        EXPECT_EQ(font->measureText(u"AV").x,
                  font->getGlyph('A')->advance + font->getGlyph('V')->advance + kerning);
    }
    // The proportional faces carry kerning.
    EXPECT_GT(kernedPairs, 0);
}

// Kerning rows hold 16-bit entries of which the engine reads the low byte as
// a signed value: adjustments beyond it are clamped, not wrapped.
TEST(ContentFontBaker, KerningEntriesClampToTheirLowByte) {
    const struct {
        int32_t pixels;
        uint16_t entry;
    } cases[] = {{0, 0x0000}, {-3, 0xFFFD}, {5, 0x0005}, {127, 0x007F}, {128, 0x007F},
                 {300, 0x007F}, {-128, 0xFF80}, {-129, 0xFF80}, {-500, 0xFF80}};
    for (const auto& c : cases) {
        EXPECT_EQ(content::FontBaker::kerningEntry(c.pixels), c.entry) << c.pixels;
        EXPECT_EQ((int8_t)(uint8_t)c.entry, std::max(-128, std::min(127, c.pixels))) << c.pixels;
    }
}

} // namespace
