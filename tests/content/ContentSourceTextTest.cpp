/*
 * Checks the content tokenizer and value reader. SourceText splits a named source into numbered
 * lines of tokens. LineReader then walks one line's tokens in order: each typed call takes the
 * next token and throws ContentError when the token does not fit. A refused token is still used
 * up, which is why each expectation below reads the following word. The error text has the form
 * "file:line: expected what (range), found 'token'".
 */
#include "content/SourceText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using content::SourceText;

// Rebuilds each token's text and puts quotes back around quoted tokens, so a quoted string can be
// told apart from a bare word in the comparisons.
std::vector<std::string> words(const content::SourceLine& line) {
    std::vector<std::string> result;
    for (const content::SourceToken& token : line.tokens)
        result.push_back(token.quoted ? "\"" + token.text + "\"" : token.text);
    return result;
}

// Lines split into words and quoted strings; "#" starts a comment unless it
// begins a colour word; blank and comment lines are dropped, numbers kept.
TEST(ContentSourceText, WordsStringsColoursAndComments) {
    const SourceText text("t.img", "fill #ff0000 # red\n"
                                   "  # only a comment\n"
                                   "label \"say \\\"hi\\\" # here\" #1st note\n"
                                   "\n"
                                   "size 4\t4\r\n"
                                   "tint #11223344#\n");
    ASSERT_EQ(text.lines().size(), 4u);
    EXPECT_EQ(words(text.lines()[0]), (std::vector<std::string>{"fill", "#ff0000"}));
    EXPECT_EQ(words(text.lines()[1]), (std::vector<std::string>{"label", "\"say \"hi\" # here\""}));
    EXPECT_EQ(text.lines()[1].number, 3);
    EXPECT_EQ(words(text.lines()[2]), (std::vector<std::string>{"size", "4", "4"}));
    EXPECT_EQ(text.lines()[2].number, 5);
    EXPECT_EQ(words(text.lines()[3]), (std::vector<std::string>{"tint"}));
}

TEST(ContentSourceText, ValuesAreCheckedAsTheyAreRead) {
    // The calls below read these tokens in order. 1.5 is x and -2e3 is y. 0x10 and nan are refused
    // as numbers, 1e39 is too large for a float, and 7 lies outside 0..5. Then come two colours,
    // true, and 2, which is refused as a boolean, so the line ends used up.
    const SourceText text("t.gla", "pos 1.5 -2e3 0x10 nan 1e39 7 #0a0b0c #0a0b0c0d true 2\n");
    content::LineReader in(text, text.lines()[0]);
    EXPECT_EQ(in.f32("x"), 1.5f);
    EXPECT_EQ(in.number("y"), -2000.0);
    EXPECT_THROW(in.number("hexadecimal"), content::ContentError);
    EXPECT_THROW(in.number("not a number"), content::ContentError);
    EXPECT_THROW(in.f32("beyond a float"), content::ContentError);
    EXPECT_THROW(in.integer("out of range", 0, 5), content::ContentError);
    // #0a0b0c gives 0xFF0C0B0A: the bytes are stored in reverse with the first in the lowest byte,
    // and alpha is FF. A fourth byte, 0d, becomes the alpha.
    EXPECT_EQ(in.colour("opaque"), 0xFF0C0B0Au);
    EXPECT_EQ(in.colour("with alpha"), 0x0D0C0B0Au);
    EXPECT_TRUE(in.boolean("flag"));
    EXPECT_THROW(in.boolean("two"), content::ContentError);
    EXPECT_TRUE(in.atEnd());
    // An unclosed quote already fails while the text is split, before any reader exists.
    EXPECT_THROW(SourceText("t.gla", "text \"open\n"), content::ContentError);
}

// Whole numbers are taken only within int64 (2^63 itself is past it), and
// bounded numbers only within their limit; the error names what was expected.
TEST(ContentSourceText, NumbersPastTheirRangeAreRefused) {
    // Each case gives an input, whether toWholeNumber accepts it, and the int64 it yields. -2^63
    // is exactly INT64_MIN and fits; +2^63, huge values and fractions are refused.
    const struct {
        double value;
        bool whole;
        int64_t expected;
    } wholes[] = {
        {-3.0, true, -3},
        {-0x1p63, true, INT64_MIN},
        {0x1p63, false, 0},
        {1e300, false, 0},
        {-1e300, false, 0},
        {2.5, false, 0},
    };
    for (const auto& c : wholes) {
        int64_t whole = 0;
        EXPECT_EQ(content::toWholeNumber(c.value, whole), c.whole) << c.value;
        if (c.whole)
            EXPECT_EQ(whole, c.expected) << c.value;
    }

    // The tokens in order are 2^63, -2^63, 1e19, then 16, -16 and 16.5 for f32Within, and last
    // -1e30.
    const SourceText text("t.img", "seed 9223372036854775808 -9223372036854775808 1e19 16 -16 16.5 -1e30\n");
    content::LineReader in(text, text.lines()[0]);
    try {
        in.integer("a seed", 0, INT64_MAX);
        ADD_FAILURE() << "2^63 taken as an int64";
    } catch (const content::ContentError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "t.img:1: expected a seed (a whole number from 0 to 9223372036854775807), found "
                  "'9223372036854775808'");
    }
    EXPECT_EQ(in.integer("the lowest", INT64_MIN, 0), INT64_MIN);
    // 1e19 is past 2^63, so it is refused even with the full int64 range.
    EXPECT_THROW(in.integer("past int64", INT64_MIN, INT64_MAX), content::ContentError);
    EXPECT_EQ(in.f32Within("x", 16), 16.0f);
    EXPECT_EQ(in.f32Within("y", 16), -16.0f);
    try {
        in.f32Within("a width", 16);
        ADD_FAILURE() << "16.5 taken within 16";
    } catch (const content::ContentError& error) {
        EXPECT_EQ(std::string(error.what()), "t.img:1: expected a width (a number from -16 to 16), found '16.5'");
    }
    // -1e30 lies far below -INT32_MAX, so even the widest limit used here refuses it.
    EXPECT_THROW(in.f32Within("x", INT32_MAX), content::ContentError);
}

} // namespace
