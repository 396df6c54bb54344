#pragma once
// Line-based source text shared by scene sources and recipes: each line is a
// list of words and quoted strings; "#" starts a comment outside quotes. The
// reader hands out typed values and reports what it expected, with the file
// and line, when a word does not fit.

#include "ContentError.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct SourceToken {
    std::string text;
    bool quoted = false;
};

struct SourceLine {
    int number = 0;
    std::vector<SourceToken> tokens;
};

class SourceText {
public:
    // Splits the text into non-empty lines; a quote left open is an error.
    SourceText(const std::string& fileName, const std::string& text);
    // Reads the file; a file that cannot be read is an error.
    static SourceText load(const std::string& path);

    const std::string& fileName() const { return m_fileName; }
    const std::vector<SourceLine>& lines() const { return m_lines; }

    [[noreturn]] void fail(int line, const std::string& message) const { throw ContentError(m_fileName, line, message); }

private:
    std::string m_fileName;
    std::vector<SourceLine> m_lines;
};

// Walks the words of one line after its keyword.
class LineReader {
public:
    LineReader(const SourceText& source, const SourceLine& line, size_t first = 1)
        : m_source(source), m_line(line), m_next(first) {}

    const std::string& keyword() const { return m_line.tokens[0].text; }
    int number() const { return m_line.number; }
    bool atEnd() const { return m_next >= m_line.tokens.size(); }
    const SourceToken& peek() const;
    const SourceToken& next(const char* expected);

    // Quoted or bare words.
    std::string word(const char* expected);
    // A quoted string of at most maxLength bytes.
    std::string string(const char* expected, size_t maxLength = 255);
    double number(const char* expected);
    float f32(const char* expected);
    // A number from -limit to limit, as a float.
    float f32Within(const char* expected, int32_t limit);
    int64_t integer(const char* expected, int64_t low, int64_t high);
    bool boolean(const char* expected);
    // "#rrggbb" or "#rrggbbaa", packed as red in byte 0 ... alpha in byte 3.
    uint32_t colour(const char* expected);
    // True, and the word taken, when the next word is this bare word.
    bool accept(const char* bareWord);
    // Fails unless every word was taken.
    void finish();

    [[noreturn]] void fail(const std::string& message) const { m_source.fail(m_line.number, message); }

private:
    const SourceText& m_source;
    const SourceLine& m_line;
    size_t m_next;
};

// Parses a whole decimal or floating number; false for anything else.
bool parseNumber(const std::string& text, double& value);
// The value as an int64 when it is a whole number within that range; false otherwise.
bool toWholeNumber(double value, int64_t& whole);
bool parseColour(const std::string& text, uint32_t& packed);

} // namespace content
