/*
 * Tests for zTextLayout, using a font built in memory with fonttest::encodeFont and loaded with
 * zFont::loadBin. Every glyph is 10 wide, which makes widths easy to count. The layout cases cover
 * word breaking with look-ahead, explicit breaks and the half line a second break adds, staying
 * within a width with or without a height box, scale and line gap, and when changes take effect. A
 * last test covers zTimeFormat's flags.
 */
#include "gfx2d/support/FontTestFiles.h"

#include "files/zMemoryStream.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zTextLayout.h"
#include "gfx2d/zTimeFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Space and a to z, all advances 10, no kerning, line height 20.
class TextLayoutFixture : public ::testing::Test {
protected:
    // Space and a to z, each with advance 10 and height 20, loaded from a memory stream. Every
    // expected width and y below relies on the line height being 20.
    void SetUp() override {
        std::vector<std::pair<uint32_t, int32_t>> glyphs = {{' ', 10}};
        for (uint32_t code = 'a'; code <= 'z'; ++code)
            glyphs.push_back({code, 10});
        const std::vector<uint8_t> bytes = fonttest::encodeFont(fonttest::rowOfGlyphs(glyphs, 20, 20));
        zMemoryStream stream(static_cast<const void*>(bytes.data()), (uint32_t)bytes.size());
        font.reset(zFont::loadBin(stream));
        ASSERT_TRUE(font);
        ASSERT_EQ(font->getLineHeight(), 20);
    }

    // One laid-out line: its text, its top y and its width in pixels.
    struct Line {
        std::string text;
        int32_t y;
        int32_t width;
        bool operator==(const Line& o) const { return text == o.text && y == o.y && width == o.width; }
    };
    static std::vector<Line> linesOf(const zTextLayout& layout) {
        std::vector<Line> lines;
        for (const zTextLine& line : layout.getLines())
            lines.push_back({toNarrow(line.text), line.y, line.width});
        return lines;
    }

    std::unique_ptr<zFont> font;
};

} // namespace

using TextLayout = TextLayoutFixture;

// At width 35, "aa bb" would be 50, so each word takes its own line. A single word wider than the
// limit, such as "abcdefgh" (80) or "aaaa" (40), stays whole on its own line. A character with no
// glyph, like \x01, adds nothing, so "b\x01bb" lays out as "bbb".
TEST_F(TextLayout, BreaksBetweenWordsLookingAheadAtTheNextWord) {
    struct Case {
        const char16_t* text;
        int32_t maxWidth;
        std::vector<Line> lines;
        int32_t width, height;
    } cases[] = {
        {u"aa bb cc", 35, {{"aa", 0, 20}, {"bb", 20, 20}, {"cc", 40, 20}}, 30, 60},
        {u"aa bb cc", 100, {{"aa bb cc", 0, 80}}, 80, 20},
        {u"abcdefgh", 35, {{"abcdefgh", 0, 80}}, 80, 20},          // words are never split
        {u"aaaa bb", 35, {{"aaaa", 0, 40}, {"bb", 20, 20}}, 40, 40}, // the line itself overflows
        {u"aa bbb", 50, {{"aa", 0, 20}, {"bbb", 20, 30}}, 30, 40},   // the last unit counts too
        {u"aa bbb c", 50, {{"aa", 0, 20}, {"bbb c", 20, 50}}, 50, 40},
        {u"aa b\x01" u"bb c", 50, {{"aa", 0, 20}, {"bbb c", 20, 50}}, 50, 40}, // no glyph: skipped
        {u"", 35, {}, 0, 0},
    };
    for (const Case& c : cases) {
        zTextLayout layout(font.get(), c.maxWidth, c.text, 1.0f);
        EXPECT_TRUE(linesOf(layout) == c.lines) << toNarrow(c.text);
        EXPECT_EQ(layout.getWidth(), c.width) << toNarrow(c.text);
        EXPECT_EQ(layout.getHeight(), c.height) << toNarrow(c.text);
    }
}

TEST_F(TextLayout, ExplicitBreaksKeepTheirLineAndASecondOneAddsHalfALine) {
    struct Case {
        const char16_t* text;
        std::vector<Line> lines;
        int32_t height;
    } cases[] = {
        {u"ab\ncd", {{"ab", 0, 20}, {"cd", 20, 20}}, 40},    // no visible character goes
        {u"ab \ncd", {{"ab", 0, 20}, {"cd", 20, 20}}, 40},   // a trailing space does
        {u"ab\rcd", {{"ab", 0, 20}, {"cd", 20, 20}}, 40},
        {u"a\n\nb", {{"a", 0, 10}, {"", 20, 0}, {"b", 30, 10}}, 50},
        {u"\nb", {{"", 0, 0}, {"b", 20, 10}}, 40},           // a break at the start counts as after text
        {u"a\n", {{"a", 0, 10}}, 20},
    };
    for (const Case& c : cases) {
        zTextLayout layout(font.get(), zTextLayout::kNoWidthLimit, c.text, 1.0f);
        EXPECT_TRUE(linesOf(layout) == c.lines) << toNarrow(c.text);
        EXPECT_EQ(layout.getHeight(), c.height) << toNarrow(c.text);
    }
}

// The look-ahead counts the text's last unit and stops at a line break, and
// a space right before a break adds no line: every text keeps each of its
// characters on lines within the width, and so fits a box of its height.
TEST_F(TextLayout, LinesStayWithinTheWidthAndKeepEveryCharacterWithOrWithoutABox) {
    struct Case {
        const char16_t* text;
        int32_t maxWidth;
        std::vector<Line> lines;
    } cases[] = {
        {u"aa bbb", 50, {{"aa", 0, 20}, {"bbb", 20, 30}}},                 // fits only without its last unit
        {u"aaaa b", 50, {{"aaaa", 0, 40}, {"b", 20, 10}}},                 // a one-letter last word
        {u"aa bb\ncc dd", 50, {{"aa bb", 0, 50}, {"cc dd", 20, 50}}},      // a break after an exact fit
        {u"aa bb\rcc dd", 50, {{"aa bb", 0, 50}, {"cc dd", 20, 50}}},
        {u"aaaa \nbb", 40, {{"aaaa", 0, 40}, {"bb", 20, 20}}},              // a space before a break
        {u"aa bb \ncc", 50, {{"aa bb", 0, 50}, {"cc", 20, 20}}},
        {u"aaaa   \nbb", 40, {{"aaaa", 0, 40}, {"bb", 20, 20}}},             // several spaces
    };
    const auto withoutSeparators = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
                   text.end());
        return text;
    };
    for (const Case& c : cases) {
        const int32_t height = (int32_t)c.lines.size() * font->getLineHeight();
        for (const int32_t maxHeight : {zTextLayout::kNoHeightLimit, height}) {
            SCOPED_TRACE(toNarrow(c.text) + (maxHeight == height ? " in a box" : " without a box"));
            zTextLayout layout;
            layout.setFont(font.get());
            layout.setMaxWidth(c.maxWidth);
            layout.setMaxHeight(maxHeight);
            layout.setText(c.text);
            EXPECT_TRUE(linesOf(layout) == c.lines);
            std::string shown;
            for (const Line& line : linesOf(layout)) {
                EXPECT_LE(line.width, c.maxWidth) << line.text;
                shown += line.text;
            }
            EXPECT_EQ(withoutSeparators(shown), withoutSeparators(toNarrow(c.text)));
            EXPECT_LE(layout.getWidth(), c.maxWidth);
            EXPECT_EQ(layout.getHeight(), height);
            EXPECT_FALSE(layout.isCut());
        }
    }
}

// A line height of 15 scaled by 1.5 steps 22.5, truncated to 22, and two lines give a height of
// 44. With gap 3 the step is 18, but after the empty line from the second break cc comes only 10
// further, at 46. The height, 64, is 46 plus one step of 18.
TEST_F(TextLayout, ScaleAndGapSpaceTheLinesInWholePixels) {
    font->setLineHeight(15);
    zTextLayout scaled(font.get(), 25, u"aa bb", 1.5f);
    ASSERT_EQ(scaled.getLines().size(), 2u);
    EXPECT_EQ(scaled.getLines()[1].y, 22); // 22.5 truncated
    EXPECT_EQ(scaled.getHeight(), 44);
    EXPECT_EQ(scaled.getLines()[1].width, 20); // widths are not scaled

    zTextLayout gapped;
    gapped.setFont(font.get());
    gapped.setMaxWidth(25);
    gapped.setLineGap(3);
    gapped.setText(u"aa bb\n\ncc");
    const std::vector<Line> expected = {{"aa", 0, 20}, {"bb", 18, 20}, {"", 36, 0}, {"cc", 46, 20}};
    EXPECT_TRUE(linesOf(gapped) == expected);
    EXPECT_EQ(gapped.getHeight(), 64);
}

// setMaxWidth alone does not re-lay the text; the next setText does. A layout with no font
// produces no lines.
TEST_F(TextLayout, FontAndWidthChangesWaitForTheNextText) {
    zTextLayout layout(font.get(), 100, u"aa bb", 1.0f);
    layout.setMaxWidth(25);
    EXPECT_EQ(layout.getLines().size(), 1u);
    layout.setText(u"aa bb");
    EXPECT_EQ(layout.getLines().size(), 2u);
    zTextLayout none;
    none.setText(u"aa");
    EXPECT_TRUE(none.getLines().empty());
}

// For 3723456 ms, that is 1 h 2 min 3.456 s, the cases show the flags choosing which parts appear.
// The largest part chosen is not wrapped: without hours the minutes read 62, and without minutes
// the seconds read 3723. The fraction is cut, not rounded: 59999 ms gives 59.99. getText returns
// the text of the last format call.
TEST(TimeFormat, FlagsChooseThePartsAndTheWrapping) {
    struct Case {
        uint32_t ms;
        uint32_t flags;
        const char* text;
    } cases[] = {
        {3723456, 1 | 2 | 4, "1:02:03"}, {3723456, 2 | 4, "62:03"},  {3723456, 4 | 8, "3723.45"},
        {3723456, 1 | 4, "13723"},       {3723456, 8, "45"},         {5000, 2 | 4, "00:05"},
        {5000, 1 | 2 | 4 | 8, "0:00:05.00"}, {0, 0, ""},              {59999, 2 | 4 | 8, "00:59.99"},
    };
    for (const Case& c : cases) {
        zTimeFormat format(c.flags, u':');
        EXPECT_EQ(toNarrow(format.format(c.ms)), c.text) << c.ms << " flags " << c.flags;
        EXPECT_EQ(toNarrow(format.getText()), c.text);
    }
}
