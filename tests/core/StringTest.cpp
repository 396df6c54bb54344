/*
 * Tests zString, a string of char16_t units, and its free helpers. These cover narrow and wide
 * conversion, case-insensitive comparison, splitting, integer and float parsing, numbered name
 * suffixes, and printf-style formatting into strings or fixed buffers. Rules with many edge cases
 * are checked as tables of input and expected output.
 */
#include "core/zString.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTest, WideningSignExtendsAndNarrowingKeepsLowByte) {
    // The char constructor widens each byte as a signed char, so 0xE9 becomes 0xFFE9, and
    // narrowing keeps the low byte, 0xE9 again.
    zString w("\xE9" "A");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], 0xFFE9);
    EXPECT_EQ(w[1], u'A');
    EXPECT_EQ(toNarrow(w), std::string("\xE9" "A"));
    // U+0141 keeps only its low byte 0x41 when narrowed, which is 'A'.
    EXPECT_EQ(toNarrow(zString(u"\x0141")), "A");
    // A null char pointer gives an empty string.
    EXPECT_TRUE(zString((const char*)nullptr).empty());

    std::string withZero("a\0b", 3);
    zString wide = toWide(withZero);
    EXPECT_EQ(wide.size(), 3u);
    // toWide keeps all three units, including the zero, but toNarrow stops at the first zero unit.
    EXPECT_EQ(toNarrow(wide), "a"); // stops at the zero unit
    EXPECT_EQ(concatWideNarrow(u"ab", "cd"), zString(u"abcd"));
    // A null narrow tail appends nothing.
    EXPECT_EQ(concatWideNarrow(u"ab", nullptr), zString(u"ab"));
}

TEST(StringTest, CompareNoCase) {
    EXPECT_EQ(compareNoCase(u"ABC", u"abc"), 0);
    EXPECT_LT(compareNoCase(u"abc", u"abd"), 0);
    EXPECT_GT(compareNoCase(u"abc", u"ab"), 0);
    // Only ASCII A-Z are folded, so the two accented letters still differ.
    EXPECT_NE(compareNoCase(u"\u00C9", u"\u00E9"), 0); // only A-Z fold
}

TEST(StringTest, Split) {
    struct Case {
        const char16_t* text;
        std::vector<zString> pieces;
    } cases[] = {
        {u"\na\n\nb", {u"a", u"b"}},
        {u"", {u""}},
        {u"\n\n\n", {}},
        {u"one", {u"one"}},
        {u"a\nb\n", {u"a", u"b"}},
    };
    for (const Case& c : cases) {
        std::vector<zString> out;
        splitString(c.text, u"\n", out);
        EXPECT_EQ(out, c.pieces) << toNarrow(c.text);
    }
    // splitString appends to out and does not clear it first.
    std::vector<zString> out{u"kept"};
    splitString(u"x, y", u", ", out);
    EXPECT_EQ(out, (std::vector<zString>{u"kept", u"x", u"y"}));
}

TEST(StringTest, ParseInt) {
    struct Case {
        const char16_t* text;
        int32_t value;
    } cases[] = {
        {u"  -12abc", -12}, {u"+", 0}, {u"", 0}, {u"abc", 0}, {u"\t\r\n42", 42},
        {u"2147483647", 2147483647}, {u"2147483648", INT32_MIN}, {u"-0", 0},
    };
    for (const Case& c : cases) {
        int32_t v = 99;
        // Every case returns true, even with no digits at all, and always overwrites the 99.
        EXPECT_TRUE(parseInt(c.text, v));
        EXPECT_EQ(v, c.value) << toNarrow(c.text);
    }
    int32_t v = 5;
    EXPECT_TRUE(parseInt(u"99999999999999999999999", v)); // wraps, no fault
}

TEST(StringTest, ParseFloat) {
    struct Good {
        const char16_t* text;
        double value;
    } good[] = {
        {u"1.5e2", 150.0}, {u"-.25", -0.25}, {u"  3", 3.0}, {u"2.", 2.0}, {u"1e-3", 0.001},
        {u"7E+1x", 70.0}, {u"0", 0.0}, {u"-0e5", 0.0}, {u"1e308", 1e308}, {u"-1.5e300", -1.5e300},
        {u"1e-400", 0.0},
    };
    for (const Good& g : good) {
        double v = -1;
        EXPECT_TRUE(parseFloat(g.text, v)) << toNarrow(g.text);
        EXPECT_DOUBLE_EQ(v, g.value) << toNarrow(g.text);
    }
    // With no mantissa digits the parse fails and sets the output to 0.0. inf and nan are rejected
    // as well.
    for (const char16_t* noDigits : {u".", u"e5", u"", u"-", u"+.e1", u"inf", u"-inf", u"nan", u"NaN"}) {
        double v = 7.0;
        EXPECT_FALSE(parseFloat(noDigits, v));
        EXPECT_EQ(v, 0.0);
    }
    // Out of range or not finite: the output is left alone.
    for (const char16_t* outOfRange : {u"1e2000", u"1e-1022", u"1e99999999999999", u"9e308", u"1e400",
                                       u"-1e400", u"-9e308", u"0E646", u"-0e1000", u"0.0e700"}) {
        double v = 7.0;
        EXPECT_FALSE(parseFloat(outOfRange, v)) << toNarrow(outOfRange);
        EXPECT_EQ(v, 7.0);
    }
}

TEST(StringTest, IncrementNameSuffix) {
    // The digits after the underscore are incremented at the given width, and 999 grows to 1000.
    // With no digits, an underscore and zeros are appended. Trailing digits without an underscore
    // gain one: shot7 becomes shot_08.
    EXPECT_EQ(incrementNameSuffix(u"screenshot_000", 3), zString(u"screenshot_001"));
    EXPECT_EQ(incrementNameSuffix(u"x_9", 1), zString(u"x_10"));
    EXPECT_EQ(incrementNameSuffix(u"x_999", 3), zString(u"x_1000"));
    EXPECT_EQ(incrementNameSuffix(u"name", 3), zString(u"name_000"));
    EXPECT_EQ(incrementNameSuffix(u"shot7", 2), zString(u"shot_08"));
}

TEST(StringTest, FormatWide) {
    zString a = u"tank", b = u"\u0416x";
    EXPECT_EQ(formatString(u"Object of type [%s] with name [%s]", a.c_str(), b.c_str()),
              zString(u"Object of type [tank] with name [\u0416x]"));
    // %c takes the code 0x416 and emits that one unit, %s takes char16_t strings, and %.2s keeps
    // only xy.
    EXPECT_EQ(formatString(u"%d|%5.2f|%-4s|%4s|%c|%x|%%|%.2s", -7, 3.14159, u"ab", u"cd", 0x416, 255u, u"xyz"),
              zString(u"-7| 3.14|ab  |  cd|\u0416|ff|%|xy"));
    // %*d reads the width 3 first, then the value 1.
    EXPECT_EQ(formatString(u"%lld %zu %*d", -5LL, (size_t)9, 3, 1), zString(u"-5 9   1"));
    EXPECT_TRUE(formatString(u"").empty());
    EXPECT_EQ(formatString(u"%s", (const char16_t*)nullptr), zString(u"(null)"));
    // Malformed conversions are copied, never read past the format.
    EXPECT_EQ(formatString(u"50%"), zString(u"50%"));
    EXPECT_EQ(formatString(u"%y!"), zString(u"%y!"));
}

TEST(StringTest, FormatToBufferTruncates) {
    char16_t buffer[4] = {1, 1, 1, 1};
    // The return value is the full length, 10, but only size-1 units plus a terminator are
    // written: 012.
    int n = formatToBuffer(buffer, 4, u"%s", u"0123456789");
    EXPECT_EQ(n, 10);
    EXPECT_EQ(zString(buffer), zString(u"012"));
    char16_t untouched = 7;
    // With size 0 nothing is written, not even a terminator.
    EXPECT_EQ(formatToBuffer(&untouched, 0, u"abc"), 0);
    EXPECT_EQ(untouched, 7);

    char narrow[4];
    // The narrow variant truncates the same way, to three chars plus a terminator.
    formatToBufferNarrow(narrow, 4, "%s", "0123456789");
    EXPECT_STREQ(narrow, "012");
    EXPECT_EQ(formatStringNarrow("%s=%d", "a", 5), "a=5");
    EXPECT_EQ(formatStringNarrow("%s", ""), "");
}

} // namespace
