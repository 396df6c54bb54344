/*
 * Splits a source file into numbered lines of tokens and gives LineReader typed reads over one
 * line. The constructor breaks the text at newlines, numbers the lines from 1, keeps only lines
 * that have tokens, and fails at the first unclosed quote. A token is a bare word or a quoted
 * string with backslash escapes; a "#" starts a comment unless it begins a whole colour word.
 * LineReader takes tokens left to right through next. Each typed read checks its token and fails
 * with a message naming what was expected, and finish refuses anything left over. parseNumber,
 * toWholeNumber and parseColour are the checks those reads share.
 */
#include "SourceText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace content {

namespace {

// Counting '\r' as space lets lines ending in CRLF split the same as lines ending in LF.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "#rrggbb" or "#rrggbbaa" as a whole word is a colour, anything else after "#" a comment.
bool startsColour(const std::string& text, size_t at) {
    size_t end = at;
    // The word ends only at whitespace, so a "#" word of any other length or with other characters
    // is a comment.
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    uint32_t packed = 0;
    return parseColour(text.substr(at, end - at), packed);
}

// Splits one line; false when a quoted string is not closed.
bool splitLine(const std::string& text, std::vector<SourceToken>& tokens) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '#' && !startsColour(text, i)) {
            return true; // a comment
        } else if (c == '"') {
            SourceToken token;
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char unit = text[i++];
                if (unit == '"') {
                    closed = true;
                    break;
                }
                if (unit == '\\' && i < text.size())
                    unit = text[i++];
                token.text.push_back(unit);
            }
            if (!closed)
                return false;
            tokens.push_back(token);
        } else {
            SourceToken token;
            // A bare word stops at a quote, so a"b" yields the word a and the string b.
            while (i < text.size() && !isSpace(text[i]) && text[i] != '"')
                token.text.push_back(text[i++]);
            tokens.push_back(token);
        }
    }
    return true;
}

} // namespace

SourceText::SourceText(const std::string& fileName, const std::string& text) : m_fileName(fileName) {
    std::istringstream in(text);
    std::string lineText;
    int number = 0;
    // A last line with no final newline is still read.
    while (std::getline(in, lineText)) {
        ++number;
        SourceLine line;
        line.number = number;
        if (!splitLine(lineText, line.tokens))
            fail(number, "expected a closing quote");
        // Blank and comment-only lines are dropped, but every line keeps its own number for
        // messages.
        if (!line.tokens.empty())
            m_lines.push_back(line);
    }
}

SourceText SourceText::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(path, 0, "the file cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return SourceText(path, text.str());
}

const SourceToken& LineReader::peek() const {
    // Past the end this gives a shared empty, unquoted token, so peek().text comparisons simply
    // fail.
    static const SourceToken kNone;
    return atEnd() ? kNone : m_line.tokens[m_next];
}

const SourceToken& LineReader::next(const char* expected) {
    if (atEnd())
        fail(std::string("expected ") + expected + " after '" + keyword() + "'");
    return m_line.tokens[m_next++];
}

std::string LineReader::word(const char* expected) { return next(expected).text; }

std::string LineReader::string(const char* expected, size_t maxLength) {
    const SourceToken& token = next(expected);
    if (!token.quoted)
        fail(std::string("expected ") + expected + " in quotes, found '" + token.text + "'");
    // The limit counts bytes after escapes are resolved.
    if (token.text.size() > maxLength)
        fail(std::string("expected ") + expected + " of at most " + std::to_string(maxLength) + " characters");
    return token.text;
}

double LineReader::number(const char* expected) {
    const SourceToken& token = next(expected);
    double value = 0;
    if (token.quoted || !parseNumber(token.text, value))
        fail(std::string("expected ") + expected + " (a number), found '" + token.text + "'");
    return value;
}

float LineReader::f32(const char* expected) {
    const double value = number(expected);
    // Values beyond float range are refused instead of becoming infinity.
    if (std::fabs(value) > (double)std::numeric_limits<float>::max())
        fail(std::string("expected ") + expected + " within the range of a 32-bit float");
    return (float)value;
}

float LineReader::f32Within(const char* expected, int32_t limit) {
    const SourceToken& token = next(expected);
    double value = 0;
    // The limit is inclusive: a limit of 100 accepts -100 through 100.
    if (token.quoted || !parseNumber(token.text, value) || std::fabs(value) > (double)limit)
        fail(std::string("expected ") + expected + " (a number from " + std::to_string(-(int64_t)limit) + " to " +
             std::to_string(limit) + "), found '" + token.text + "'");
    return (float)value;
}

int64_t LineReader::integer(const char* expected, int64_t low, int64_t high) {
    const SourceToken& token = next(expected);
    double value = 0;
    int64_t whole = 0;
    // "3.0" and "1e3" are accepted as 3 and 1000, but "3.5" is refused.
    if (token.quoted || !parseNumber(token.text, value) || !toWholeNumber(value, whole) || whole < low || whole > high)
        fail(std::string("expected ") + expected + " (a whole number from " + std::to_string(low) + " to " +
             std::to_string(high) + "), found '" + token.text + "'");
    return whole;
}

bool LineReader::boolean(const char* expected) {
    const SourceToken& token = next(expected);
    // A quoted "true" is refused; only bare words count.
    if (!token.quoted && (token.text == "true" || token.text == "1"))
        return true;
    if (!token.quoted && (token.text == "false" || token.text == "0"))
        return false;
    fail(std::string("expected ") + expected + " (true or false), found '" + token.text + "'");
}

uint32_t LineReader::colour(const char* expected) {
    const SourceToken& token = next(expected);
    uint32_t packed = 0;
    if (token.quoted || !parseColour(token.text, packed))
        fail(std::string("expected ") + expected + " (#rrggbb or #rrggbbaa), found '" + token.text + "'");
    return packed;
}

bool LineReader::accept(const char* bareWord) {
    // Matches only an unquoted word, and consumes it only when it matches.
    if (atEnd() || peek().quoted || peek().text != bareWord)
        return false;
    ++m_next;
    return true;
}

void LineReader::finish() {
    if (!atEnd())
        fail("expected the end of the line after '" + keyword() + "', found '" + peek().text + "'");
}

bool parseNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // errno is reset so an overflow from this call, such as 1e400, is detected here.
    errno = 0;
    value = std::strtod(begin, &end);
    // Hexadecimal, infinities and NaN are not numbers of the sources.
    if (end != begin + text.size() || errno != 0 || !std::isfinite(value))
        return false;
    // Any x or n rules out hexadecimal such as 0x10 and the spellings of infinity and NaN, even
    // where strtod would accept them.
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'n' || c == 'N')
            return false;
    return true;
}

bool toWholeNumber(double value, int64_t& whole) {
    // -2^63 and 2^63 as doubles: int64 holds the first and not the second.
    const double kLowest = -0x1p63;
    const double kPastHighest = 0x1p63;
    // The negated comparison also refuses NaN; 2.5 and 2^63 are refused, while -2^63 is accepted.
    if (!(value >= kLowest && value < kPastHighest) || value != std::floor(value))
        return false;
    whole = (int64_t)value;
    return true;
}

bool parseColour(const std::string& text, uint32_t& packed) {
    if (text.size() != 7 && text.size() != 9)
        return false;
    if (text[0] != '#')
        return false;
    uint32_t bytes[4] = {0, 0, 0, 255};
    // Pairs are read from text positions 1, 3, 5 and, for nine characters, 7. With seven
    // characters the alpha stays 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const std::string pair = text.substr(i + 1, 2);
        if (!std::isxdigit((unsigned char)pair[0]) || !std::isxdigit((unsigned char)pair[1]))
            return false;
        bytes[i / 2] = (uint32_t)std::strtoul(pair.c_str(), nullptr, 16);
    }
    // Red goes in the lowest byte and alpha in the highest, so "#102030" packs to 0xFF302010.
    packed = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    return true;
}

} // namespace content
