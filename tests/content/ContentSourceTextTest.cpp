#include "content/SourceText.h"

#include <gtest/gtest.h>

namespace {

using content::SourceText;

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
    const SourceText text("t.gla", "pos 1.5 -2e3 0x10 nan 1e39 7 #0a0b0c #0a0b0c0d true 2\n");
    content::LineReader in(text, text.lines()[0]);
    EXPECT_EQ(in.f32("x"), 1.5f);
    EXPECT_EQ(in.number("y"), -2000.0);
    EXPECT_THROW(in.number("hexadecimal"), content::ContentError);
    EXPECT_THROW(in.number("not a number"), content::ContentError);
    EXPECT_THROW(in.f32("beyond a float"), content::ContentError);
    EXPECT_THROW(in.integer("out of range", 0, 5), content::ContentError);
    EXPECT_EQ(in.colour("opaque"), 0xFF0C0B0Au);
    EXPECT_EQ(in.colour("with alpha"), 0x0D0C0B0Au);
    EXPECT_TRUE(in.boolean("flag"));
    EXPECT_THROW(in.boolean("two"), content::ContentError);
    EXPECT_TRUE(in.atEnd());
    EXPECT_THROW(SourceText("t.gla", "text \"open\n"), content::ContentError);
}

} // namespace
