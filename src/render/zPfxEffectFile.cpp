/*
 * Parses a text effect description into header fields, texture entries, vertex and fragment
 * shaders, and effects. readLines turns the text into numbered, comment-stripped, blank-normalised
 * lines in m_lines. parseBlocks walks those lines, finds each bracketed block and its closing tag,
 * and hands the range to a per-block parser. checkContents then requires an effect and both shader
 * kinds, and matches effect textures against the texture list. Every step stops at the first
 * problem and leaves a message in the error string; parseFile then returns 1, and 0 on success.
 */
#include "render/zPfxEffectFile.h"

#include "core/zString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// parseBlocks stores one of these pointers as the block name and later compares pointers rather
// than text, so the block kind tests rely on these exact objects.
const char* const kBlockHeader = "HEADER";
const char* const kBlockTextures = "TEXTURES";
const char* const kBlockVertexShader = "VERTEXSHADER";
const char* const kBlockFragmentShader = "FRAGMENTSHADER";
const char* const kBlockEffect = "EFFECT";

// Stored into a texture's mipFilter and wrap fields; a mip part that is neither LINEAR nor NEAREST
// gives 0, and any wrap part other than CLAMP gives kWrapRepeat.
const int32_t kMipLinear = 2;
const int32_t kMipNearest = 1;
const int32_t kWrapClamp = 0;
const int32_t kWrapRepeat = 1;

// Picks which of the semantic's floats, ints or bools arrays readComponent fills.
enum ComponentKind { COMPONENT_FLOAT, COMPONENT_INT, COMPONENT_BOOL };

// One entry per value type: the keyword, how many components its parentheses must hold, and their
// kind; for example, mat3 needs 9 floats.
struct ValueKeyword {
    const char* word;
    int32_t components;
    ComponentKind kind;
};

// In zPfxValueType order: the first keyword the text starts with gives the type.
const ValueKeyword kValueKeywords[PFX_VALUE_TYPE_COUNT] = {
    {"mat2", 4, COMPONENT_FLOAT},  {"mat3", 9, COMPONENT_FLOAT},  {"mat4", 16, COMPONENT_FLOAT},
    {"vec2", 2, COMPONENT_FLOAT},  {"vec3", 3, COMPONENT_FLOAT},  {"vec4", 4, COMPONENT_FLOAT},
    {"ivec2", 2, COMPONENT_INT},   {"ivec3", 3, COMPONENT_INT},   {"ivec4", 4, COMPONENT_INT},
    {"bvec2", 2, COMPONENT_BOOL},  {"bvec3", 3, COMPONENT_BOOL},  {"bvec4", 4, COMPONENT_BOOL},
    {"float", 1, COMPONENT_FLOAT}, {"int", 1, COMPONENT_INT},     {"bool", 1, COMPONENT_BOOL},
};

// Tests for ASCII digits only, so the result does not depend on the locale.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The format takes the line number as its one %d.
std::string lineMessage(const char* format, int32_t lineNumber) {
    return formatStringNarrow(format, (int)lineNumber);
}

// Tabs become blanks; leading and trailing blanks go; runs of blanks become one.
std::string normaliseLine(const std::string& raw) {
    std::string line;
    line.reserve(raw.size());
    // Set only once some character has been kept, so leading blanks never emit one, and emitted
    // only before the next kept character, so trailing blanks vanish: a tab, "a", two blanks, "b"
    // and a blank become "a b".
    bool pendingBlank = false;
    for (char c : raw) {
        if (c == '\t' || c == '\n')
            c = ' ';
        if (c == ' ') {
            pendingBlank = !line.empty();
            continue;
        }
        if (pendingBlank)
            line += ' ';
        pendingBlank = false;
        line += c;
    }
    return line;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    size_t start = 0;
    // Empty pieces between blanks are skipped, so an empty line gives no words and "NAME x" gives
    // NAME and x.
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos)
            end = line.size();
        if (end > start)
            words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// The text after the first word and its blank; empty when nothing follows.
std::string restAfterFirstWord(const std::string& line) {
    // "DESCRIPTION my effect" gives "my effect"; the rest keeps its inner blanks.
    const size_t blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

// Leading sign and digits as a number, 0 without digits; saturates at the int range.
int32_t decimalValue(const std::string& word) {
    size_t pos = 0;
    const bool negative = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+'))
        ++pos;
    int64_t value = 0;
    for (; pos < word.size() && isDigit(word[pos]); ++pos)
        value = std::min<int64_t>(value * 10 + (word[pos] - '0'), (int64_t)INT32_MAX + 1);
    value = negative ? -value : value;
    // Examples: "12ab" gives 12, "-" gives 0, and "99999999999" gives INT32_MAX.
    return (int32_t)std::max<int64_t>(std::min<int64_t>(value, INT32_MAX), INT32_MIN);
}

// Three parts of a word such as LINEAR-LINEAR-NEAREST; missing parts are empty.
template <typename IsSeparator>
void splitThreeParts(const std::string& word, IsSeparator isSeparator, std::string parts[3]) {
    // part counts the separators seen, so characters after the third separator are ignored and two
    // separators in a row leave an empty part; since parts are appended to, the caller passes
    // empty strings. "LINEAR-NEAREST" gives LINEAR, NEAREST and an empty third part.
    size_t part = 0;
    for (char c : word) {
        if (isSeparator(c)) {
            if (++part == 3)
                return;
        } else {
            parts[part] += c;
        }
    }
}

int32_t wrapMode(const std::string& part) {
    // Only the exact upper-case word CLAMP clamps; an empty part, as for a missing third axis,
    // repeats.
    if (part == "CLAMP")
        return kWrapClamp;
    return kWrapRepeat;
}

// Reads the default value of a UNIFORM or ATTRIBUTE line.
class ValueReader {
public:
    // Keeps references only, so the text and semantic must outlive the reader; reading starts at
    // the beginning of the text.
    ValueReader(const std::string& text, zPfxSemantic& semantic) : m_text(text), m_semantic(semantic) {}

    // False with the message (without its line ending) when the text does not read.
    bool read(std::string& message) {
        const ValueKeyword* keyword = nullptr;
        int32_t type = 0;
        // Prefix match in table order, so the text must begin with the keyword itself; "float3(1)"
        // matches float and then fails on the missing '('.
        for (; type < PFX_VALUE_TYPE_COUNT; ++type) {
            if (m_text.compare(0, std::strlen(kValueKeywords[type].word), kValueKeywords[type].word) == 0) {
                keyword = &kValueKeywords[type];
                break;
            }
        }
        if (!keyword) {
            message = "'" + m_text + "' unknown";
            return false;
        }
        const std::string word = keyword->word;
        m_pos = word.size();
        skipBlanks();
        if (!at('(')) {
            message = "Missing '(' after " + word;
            return false;
        }
        ++m_pos;
        // Each pass after the first needs a comma before its component, and blanks may surround
        // it. "vec2(1, 2)" fills floats 0 and 1 with 1 and 2, while "vec2(1 2)" stops at the '2'.
        for (int32_t i = 0; i < keyword->components; ++i) {
            skipBlanks();
            if (i > 0) {
                // Reaching the end or ')' here means fewer values than the type needs, as in
                // "vec3(1, 2)".
                if (atEnd() || at(')')) {
                    message = word + " missing arguments";
                    return false;
                }
                if (!at(',')) {
                    message = "'" + wordHere() + "' unexpected for " + word;
                    return false;
                }
                ++m_pos;
                skipBlanks();
            }
            if (atEnd() || at(')')) {
                message = word + " missing arguments";
                return false;
            }
            if (!readComponent(keyword->kind, i)) {
                message = "'" + wordHere() + "' unexpected for " + word;
                return false;
            }
        }
        // After the last component only blanks may come before ')', so a surplus value such as the
        // third in "vec2(1, 2, 3)" is reported here; after ')' only blanks may follow.
        skipBlanks();
        if (!at(')')) {
            message = "'" + wordHere() + "' found when expecting ')' for " + word;
            return false;
        }
        ++m_pos;
        skipBlanks();
        if (!atEnd()) {
            message = "'" + m_text.substr(m_pos) + "' unexpected after ')'";
            return false;
        }
        // The type is recorded only on success; components already read stay in the semantic when
        // a later step fails.
        m_semantic.valueType = type;
        return true;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool at(char c) const { return !atEnd() && m_text[m_pos] == c; }
    void skipBlanks() {
        while (at(' '))
            ++m_pos;
    }
    static bool isDelimiter(char c) { return c == ' ' || c == ',' || c == '(' || c == ')'; }
    // The text from here to the next delimiter; the delimiter itself when one is here.
    std::string wordHere() const {
        // At "2)" this gives "2", at ")" it gives ")" so a message can quote the delimiter, and at
        // the end it gives an empty string.
        size_t end = m_pos;
        while (end < m_text.size() && !isDelimiter(m_text[end]))
            ++end;
        if (end == m_pos && end < m_text.size())
            ++end;
        return m_text.substr(m_pos, end - m_pos);
    }
    size_t skipDigits(size_t pos) const {
        while (pos < m_text.size() && isDigit(m_text[pos]))
            ++pos;
        return pos;
    }
    size_t skipSign(size_t pos) const {
        return pos < m_text.size() && (m_text[pos] == '+' || m_text[pos] == '-') ? pos + 1 : pos;
    }

    bool readComponent(ComponentKind kind, int32_t index) {
        switch (kind) {
        case COMPONENT_FLOAT: return readFloat(m_semantic.floats[index]);
        case COMPONENT_INT: return readInt(m_semantic.ints[index]);
        case COMPONENT_BOOL: return readBool(m_semantic.bools[index]);
        }
        return false;
    }

    bool readFloat(float& out) {
        // A digit is needed in the integer or fraction part: "5", "-.5" and "5." read, while "."
        // and "-" do not.
        const size_t start = m_pos;
        const size_t integerEnd = skipDigits(skipSign(start));
        size_t end = integerEnd;
        size_t digits = integerEnd - skipSign(start);
        if (end < m_text.size() && m_text[end] == '.') {
            const size_t fractionEnd = skipDigits(end + 1);
            digits += fractionEnd - (end + 1);
            end = fractionEnd;
        }
        if (digits == 0)
            return false;
        // The exponent is taken only when digits follow its optional sign; in "1e" the number ends
        // before the e, which the caller then rejects.
        if (end < m_text.size() && (m_text[end] == 'e' || m_text[end] == 'E')) {
            const size_t exponentStart = skipSign(end + 1);
            const size_t exponentEnd = skipDigits(exponentStart);
            if (exponentEnd > exponentStart)
                end = exponentEnd;
        }
        const float value = std::strtof(m_text.substr(start, end - start).c_str(), nullptr);
        // strtof gives infinity for values too large for a float, such as "1e99", and those are
        // refused.
        if (!std::isfinite(value))
            return false;
        out = value;
        m_pos = end;
        return true;
    }

    bool readInt(int32_t& out) {
        const size_t start = m_pos;
        const size_t digitsStart = skipSign(start);
        const size_t end = skipDigits(digitsStart);
        // A sign with no digits after it is refused.
        if (end == digitsStart)
            return false;
        const long long value = std::strtoll(m_text.substr(start, end - start).c_str(), nullptr, 10);
        // strtoll saturates at the long long limits, so a very long digit run also lands outside
        // the int range and is refused.
        if (value < INT32_MIN || value > INT32_MAX)
            return false;
        out = (int32_t)value;
        m_pos = end;
        return true;
    }

    bool readBool(bool& out) {
        // Matches the lowercase words true and false at the current position; whatever follows, as
        // in "truex", is left for the caller's checks.
        for (const bool value : {true, false}) {
            const char* word = value ? "true" : "false";
            if (m_text.compare(m_pos, std::strlen(word), word) == 0) {
                out = value;
                m_pos += std::strlen(word);
                return true;
            }
        }
        return false;
    }

    const std::string& m_text;
    zPfxSemantic& m_semantic;
    size_t m_pos = 0;
};

// A UNIFORM or ATTRIBUTE line: name, semantic word and optional default value.
bool parseSemantic(const std::vector<std::string>& words, int32_t lineNumber, zPfxSemantic& semantic,
                   std::string& error) {
    // words[0] is the UNIFORM or ATTRIBUTE keyword, words[1] the variable and words[2] the
    // semantic word.
    if (words.size() < 2) {
        error = lineMessage("UNIFORM missing name in [EFFECT] on line %d\n", lineNumber);
        return false;
    }
    if (words.size() < 3) {
        error = lineMessage("UNIFORM missing value in [EFFECT] on line %d\n", lineNumber);
        return false;
    }
    semantic.variableName = words[1];
    const std::string& word = words[2];
    // Trailing digits form the index: "TEXCOORD0" gives TEXCOORD and 0, and "POSITION" gives
    // POSITION and 0, since an empty digit run reads as 0.
    size_t digitsStart = word.size();
    while (digitsStart > 0 && isDigit(word[digitsStart - 1]))
        --digitsStart;
    // The name part must keep at least two characters, so words such as "12" or "X3" are refused.
    if (digitsStart <= 1) {
        error = lineMessage("Semantic contains only numbers in [EFFECT] on line %d\n", lineNumber);
        return false;
    }
    semantic.semanticName = word.substr(0, digitsStart);
    semantic.semanticIndex = decimalValue(word.substr(digitsStart));
    if (words.size() == 3)
        return true;
    // Splitting scattered the value over several words; they are rejoined with single blanks, so
    // "vec2(1," and "2)" become "vec2(1, 2)" again.
    std::string valueText = words[3];
    for (size_t i = 4; i < words.size(); ++i)
        valueText += " " + words[i];
    std::string message;
    if (ValueReader(valueText, semantic).read(message))
        return true;
    // Appends " on line N." and the line break to the reader's message.
    error = message + lineMessage(" on line %d.\n", lineNumber);
    return false;
}

}  // namespace

// Range of one bracketed block in m_lines; openNumber is the file line number of its opening tag,
// which several messages quote instead of the offending line.
struct zPfxEffectFile::Block {
    size_t first = 0;  // first content line
    size_t end = 0;    // the closing line
    int32_t openNumber = 0;
};

int zPfxEffectFile::parseFile(const char* text, std::string& error) {
    // A null text fails without setting a message.
    if (!text)
        return 1;
    // The steps run in this order and stop at the first failure; checkContents needs every block
    // parsed, since textures may be defined after the effects that use them.
    if (!readLines(text, error) || !parseBlocks(error) || !checkContents(error))
        return 1;
    return 0;
}

bool zPfxEffectFile::readLines(const char* text, std::string& error) {
    const char* p = text;
    // number counts lines from 1, including blank and comment-only ones, since every line is
    // stored.
    int32_t number = 0;
    while (*p) {
        ++number;
        while (*p == '\r')
            ++p;
        std::string raw;
        // A line is cut after MAX_LINE_LENGTH characters; the character after the limit is
        // skipped, and any text left on that line is read as the next numbered line.
        while (*p && *p != '\n' && raw.size() < MAX_LINE_LENGTH)
            raw += *p++;
        if (*p)
            ++p;  // the line feed, or the character past the length limit
        // Drops the carriage returns of CR LF endings.
        while (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // Everything from // on is dropped before normalising, inside shader code too.
        const size_t comment = raw.find("//");
        if (comment != std::string::npos)
            raw.erase(comment);
        // At most MAX_LINES lines are kept; the limit is checked before each push, so one line
        // more fails the whole read.
        if (m_lines.size() >= MAX_LINES) {
            error = formatStringNarrow("Too many lines of text in file (maximum is %d)\n", (int)MAX_LINES);
            return false;
        }
        m_lines.push_back(Line{normaliseLine(raw), number});
    }
    return true;
}

bool zPfxEffectFile::parseBlocks(std::string& error) {
    const char* const blockNames[] = {kBlockHeader, kBlockTextures, kBlockVertexShader, kBlockFragmentShader,
                                      kBlockEffect};
    size_t i = 0;
    while (i < m_lines.size()) {
        const Line& line = m_lines[i];
        // Blank lines between blocks are skipped; any other text outside a block is an error.
        if (line.text.empty()) {
            ++i;
            continue;
        }
        const char* blockName = nullptr;
        // Exact match on the normalised line, so tags are case-sensitive and must stand alone:
        // "[EFFECT]" matches, but "[Effect]" and "[EFFECT] x" do not.
        for (const char* name : blockNames)
            if (line.text == formatStringNarrow("[%s]", name))
                blockName = name;
        if (!blockName) {
            error = formatStringNarrow("'%s' unexpected on line %d\n", line.text.c_str(), (int)line.number);
            return false;
        }
        // HEADER and TEXTURES may appear once; shader and effect blocks may repeat up to their
        // limits.
        if ((blockName == kBlockHeader && m_hasHeader) || (blockName == kBlockTextures && m_hasTextures)) {
            error = formatStringNarrow("[%s] redefined on line %d\n", blockName, (int)line.number);
            return false;
        }
        const std::string closing = formatStringNarrow("[/%s]", blockName);
        // The first matching closing line ends the block; the search may start at the opening
        // line, since "[X]" never equals "[/X]".
        size_t close = i;
        while (close < m_lines.size() && m_lines[close].text != closing)
            ++close;
        if (close == m_lines.size()) {
            error = formatStringNarrow("Missing [/%s] tag after [%s] on line %d\n", blockName, blockName,
                                       (int)line.number);
            return false;
        }
        Block block;
        block.first = i + 1;
        block.end = close;
        block.openNumber = line.number;

        bool parsed = false;
        if (blockName == kBlockHeader) {
            m_hasHeader = true;
            parsed = parseHeader(block, error);
        } else if (blockName == kBlockTextures) {
            m_hasTextures = true;
            parsed = parseTextures(block, error);
        } else {
            const bool isEffect = blockName == kBlockEffect;
            const bool isVertex = blockName == kBlockVertexShader;
            // The count is checked before parsing, so a block beyond the limit is refused even if
            // it would parse.
            const size_t stored = isEffect ? m_effects.size() : isVertex ? m_vertexShaders.size()
                                                                          : m_fragmentShaders.size();
            const size_t limit = isEffect ? MAX_EFFECTS : MAX_SHADERS;
            if (stored >= limit) {
                const char* what = isEffect ? "effects" : isVertex ? "vertex shaders" : "fragment shaders";
                error = formatStringNarrow("%d %s read, can't store any more, on line %d\n", (int)limit, what,
                                           (int)line.number);
                return false;
            }
            // The parsed entry is stored only when its block parsed.
            if (isEffect) {
                zPfxEffect effect;
                parsed = parseEffect(block, effect, error);
                if (parsed)
                    m_effects.push_back(std::move(effect));
            } else {
                zPfxShader shader;
                parsed = parseShader(block, blockName, shader, error);
                if (parsed)
                    (isVertex ? m_vertexShaders : m_fragmentShaders).push_back(std::move(shader));
            }
        }
        if (!parsed)
            return false;
        // Resumes after the closing tag.
        i = close + 1;
    }
    return true;
}

bool zPfxEffectFile::checkContents(std::string& error) const {
    const struct {
        bool missing;
        const char* blockName;
    } required[] = {
        {m_effects.empty(), kBlockEffect},
        {m_fragmentShaders.empty(), kBlockFragmentShader},
        {m_vertexShaders.empty(), kBlockVertexShader},
    };
    // Checks run in the listed order and report only the first missing block kind.
    for (const auto& entry : required) {
        if (entry.missing) {
            error = formatStringNarrow("No [%s] found. PFX file must have at least one defined.\n", entry.blockName);
            return false;
        }
    }
    // Every texture name an effect uses must equal the name of some entry in [TEXTURES]; the
    // TEXTURE unit plays no part.
    for (const zPfxEffect& effect : m_effects) {
        for (const zPfxEffectTexture& used : effect.textures) {
            bool defined = false;
            for (const zPfxTexture& texture : m_textures)
                defined = defined || texture.name == used.name;
            if (!defined) {
                error = formatStringNarrow("Error: TEXTURE '%s' is not defined in [TEXTURES].\n", used.name.c_str());
                return false;
            }
        }
    }
    return true;
}

bool zPfxEffectFile::collectUntil(size_t open, size_t end, const char* closing, std::string& collected,
                                  size_t& closeLine) const {
    // Scans from the line after the opening tag up to the block's closing tag, exclusive. Each
    // line, already stripped and normalised, is appended with a line feed, so indentation does not
    // survive. Returns false when no closing tag lies inside the block; callers then clear the
    // error, so parseFile fails with an empty message.
    for (size_t j = open + 1; j < end; ++j) {
        if (m_lines[j].text == closing) {
            closeLine = j;
            return true;
        }
        collected += m_lines[j].text;
        collected += '\n';
    }
    return false;
}

bool zPfxEffectFile::parseHeader(const Block& block, std::string& error) {
    for (size_t i = block.first; i < block.end; ++i) {
        const Line& line = m_lines[i];
        // Blank lines inside blocks are ignored.
        if (line.text.empty())
            continue;
        const std::vector<std::string> words = splitWords(line.text);
        if (words.empty()) {
            error = formatStringNarrow("Missing arguments in [HEADER] on line %d : %s\n", (int)line.number,
                                       line.text.c_str());
            return false;
        }
        // A repeated keyword overwrites the earlier value, and a keyword alone stores an empty
        // value.
        std::string* value = words[0] == "VERSION"       ? &m_header.version
                             : words[0] == "DESCRIPTION" ? &m_header.description
                             : words[0] == "COPYRIGHT"   ? &m_header.copyright
                                                         : nullptr;
        if (!value) {
            error = formatStringNarrow("Unknown keyword '%s' in [HEADER] on line %d\n", words[0].c_str(),
                                       (int)line.number);
            return false;
        }
        *value = restAfterFirstWord(line.text);
    }
    return true;
}

bool zPfxEffectFile::parseTextures(const Block& block, std::string& error) {
    // Word positions in "FILE name file [filter] [wrap]": filter and wrap are optional, and
    // nothing may follow them.
    const size_t kFilterWord = 3, kWrapWord = 4, kMaxWords = 5;
    for (size_t i = block.first; i < block.end; ++i) {
        const Line& line = m_lines[i];
        if (line.text.empty())
            continue;
        const std::vector<std::string> words = splitWords(line.text);
        const int number = (int)line.number;
        if (words.empty()) {
            error = formatStringNarrow("Missing arguments in [TEXTURES] on line %d: %s\n", number, line.text.c_str());
            return false;
        }
        if (words[0] != "FILE") {
            error = formatStringNarrow("Unknown keyword '%s' in [TEXTURES] on line %d\n", words[0].c_str(), number);
            return false;
        }
        // Both the texture name and the file name are required.
        if (words.size() < kFilterWord) {
            error = formatStringNarrow("Texture name missing in [TEXTURES] on line %d: %s\n", number,
                                       line.text.c_str());
            return false;
        }
        // MAX_TEXTURES limits the entries of the single [TEXTURES] block.
        if (m_textures.size() >= MAX_TEXTURES) {
            error = formatStringNarrow("Too many textures in [TEXTURES] on line %d\n", number);
            return false;
        }
        if (words.size() > kMaxWords) {
            error = formatStringNarrow("unexpected data in [TEXTURES] on line %d: '%s'\n", number,
                                       words[kMaxWords].c_str());
            return false;
        }
        zPfxTexture texture;
        texture.name = words[1];
        texture.fileName = words[2];
        if (words.size() > kFilterWord) {
            std::string filter[3];
            // "LINEAR-LINEAR-NEAREST" gives minFilter 1, magFilter 1 and mipFilter kMipNearest;
            // any other minification or magnification word gives 0.
            splitThreeParts(words[kFilterWord], [](char c) { return c == '-'; }, filter);
            texture.minFilter = filter[0] == "LINEAR" ? 1 : 0;
            texture.magFilter = filter[1] == "LINEAR" ? 1 : 0;
            texture.mipFilter = filter[2] == "LINEAR" ? kMipLinear : filter[2] == "NEAREST" ? kMipNearest : 0;
        }
        if (words.size() > kWrapWord) {
            std::string wrap[3];
            // Any non-letter separates the wrap parts, so "REPEAT-CLAMP" gives wrapS repeat, wrapT
            // clamp, and wrapR repeat for the missing third part.
            splitThreeParts(words[kWrapWord], [](char c) { return !isLetter(c); }, wrap);
            texture.wrapS = wrapMode(wrap[0]);
            texture.wrapT = wrapMode(wrap[1]);
            texture.wrapR = wrapMode(wrap[2]);
        }
        m_textures.push_back(std::move(texture));
    }
    return true;
}

bool zPfxEffectFile::parseShader(const Block& block, const char* blockName, zPfxShader& shader,
                                 std::string& error) const {
    // hasCode records that a [GLSL_CODE] block was read; it refuses a second code block and any
    // FILE line after it.
    bool hasCode = false;
    for (size_t i = block.first; i < block.end; ++i) {
        const Line& line = m_lines[i];
        if (line.text.empty())
            continue;
        const std::vector<std::string> words = splitWords(line.text);
        const int number = (int)line.number;
        if (words.empty()) {
            error = formatStringNarrow("Missing arguments in [%s] on line %d: %s\n", blockName, number,
                                       line.text.c_str());
            return false;
        }
        const std::string& keyword = words[0];
        std::string* value = keyword == "NAME"         ? &shader.name
                             : keyword == "FILE"       ? &shader.fileName
                             : keyword == "BINARYFILE" ? &shader.binaryFileName
                                                       : nullptr;
        // Keyword lines take exactly one value; the [GLSL_CODE] tag takes none.
        const size_t valueWords = value ? 2 : 1;
        if (!value && keyword != "[GLSL_CODE]") {
            error = formatStringNarrow("Unknown keyword '%s' in [%s] on line %d\n", keyword.c_str(), blockName,
                                       number);
            return false;
        }
        // NAME may be given once, while FILE and BINARYFILE may repeat, with the last value
        // winning.
        if (keyword == "NAME" && !shader.name.empty()) {
            error = formatStringNarrow("NAME redefined in [%s] on line %d\n", blockName, number);
            return false;
        }
        if (keyword == "FILE" && hasCode) {
            error = formatStringNarrow("FILE not allowed with [GLSL_CODE] in [%s] on line %d\n", blockName, number);
            return false;
        }
        if (keyword == "[GLSL_CODE]" && hasCode) {
            error = formatStringNarrow("[GLSL_CODE] redefined in [%s] on line %d\n", blockName, number);
            return false;
        }
        if (words.size() < valueWords) {
            error = formatStringNarrow("%s missing value in [%s] on line %d\n", keyword.c_str(), blockName, number);
            return false;
        }
        // "NAME a b" is refused here, quoting "b".
        if (words.size() > valueWords) {
            error = formatStringNarrow("Unexpected data in [%s] on line %d: '%s'\n", blockName, number,
                                       words[valueWords].c_str());
            return false;
        }
        if (value) {
            *value = words[1];
            continue;
        }
        // The code lines go into shader.code; codeLine keeps the tag's file line, and the loop
        // resumes after the closing tag.
        size_t closeLine = 0;
        if (!collectUntil(i, block.end, "[/GLSL_CODE]", shader.code, closeLine)) {
            error.clear();
            return false;
        }
        hasCode = true;
        shader.codeLine = line.number;
        i = closeLine;
    }
    // Messages for a missing name or missing code quote the line of the block's opening tag.
    if (shader.name.empty()) {
        error = formatStringNarrow("NAME not found in [%s] on line %d.\n", blockName, (int)block.openNumber);
        return false;
    }
    // An empty code block gives no code either.
    if (shader.code.empty()) {
        error = formatStringNarrow("No Shader File or Shader Code specified in [%s] on line %d\n", blockName,
                                   (int)block.openNumber);
        return false;
    }
    return true;
}

bool zPfxEffectFile::parseEffect(const Block& block, zPfxEffect& effect, std::string& error) const {
    // hasAnnotation allows a single [ANNOTATION] block per effect.
    bool hasAnnotation = false;
    for (size_t i = block.first; i < block.end; ++i) {
        const Line& line = m_lines[i];
        if (line.text.empty())
            continue;
        const std::vector<std::string> words = splitWords(line.text);
        const int number = (int)line.number;
        if (words.empty()) {
            error = formatStringNarrow("Missing arguments in [EFFECT] on line %d: %s\n", number, line.text.c_str());
            return false;
        }
        const std::string& keyword = words[0];
        if (keyword == "NAME") {
            // Refused when a name is already set or no value follows; either message quotes the
            // [EFFECT] tag's line. Words after the value are ignored.
            if (!effect.name.empty() || words.size() < 2) {
                error = lineMessage(effect.name.empty() ? "NAME missing value in [EFFECT] on line %d\n"
                                                        : "NAME redefined in [EFFECT] on line %d\n",
                                    block.openNumber);
                return false;
            }
            effect.name = words[1];
        } else if (keyword == "VERTEXSHADER" || keyword == "FRAGMENTSHADER") {
            // A reference to the matching field lets both shader keywords share the checks below.
            std::string& name = keyword == "VERTEXSHADER" ? effect.vertexShaderName : effect.fragmentShaderName;
            if (!name.empty()) {
                error = formatStringNarrow("%s redefined in [EFFECT] on line %d: \n", keyword.c_str(), number);
                return false;
            }
            if (words.size() < 2) {
                error = formatStringNarrow("%s missing value in [EFFECT] on line %d\n", keyword.c_str(), number);
                return false;
            }
            name = words[1];
        } else if (keyword == "[ANNOTATION]") {
            if (hasAnnotation) {
                error = lineMessage("ANNOTATION redefined in [EFFECT] on line %d: \n", number);
                return false;
            }
            size_t closeLine = 0;
            // The annotation text is collected like shader code, and the loop resumes after its
            // closing tag.
            if (!collectUntil(i, block.end, "[/ANNOTATION]", effect.annotation, closeLine)) {
                error.clear();
                return false;
            }
            hasAnnotation = true;
            i = closeLine;
        } else if (keyword == "TEXTURE") {
            if (effect.textures.size() >= zPfxEffect::MAX_ENTRIES) {
                error = lineMessage("Too many textures in [EFFECT] on line %d\n", number);
                return false;
            }
            if (words.size() < 3) {
                error = lineMessage("TEXTURE missing value in [EFFECT] on line %d\n", number);
                return false;
            }
            // "TEXTURE 1 base" gives unit 1 and texture name base; a unit that is not a number
            // gives 0, and extra words are ignored.
            effect.textures.push_back(zPfxEffectTexture{decimalValue(words[1]), words[2]});
        } else if (keyword == "UNIFORM" || keyword == "ATTRIBUTE") {
            const bool isUniform = keyword == "UNIFORM";
            std::vector<zPfxSemantic>& entries = isUniform ? effect.uniforms : effect.attributes;
            // Uniforms and attributes each hold at most MAX_ENTRIES semantics.
            if (entries.size() >= zPfxEffect::MAX_ENTRIES) {
                error = lineMessage(isUniform ? "Too many uniforms in [EFFECT] on line %d\n"
                                              : "Too many attributes in [EFFECT] on line %d\n",
                                    number);
                return false;
            }
            zPfxSemantic semantic;
            // parseSemantic sets the message itself on failure.
            if (!parseSemantic(words, line.number, semantic, error))
                return false;
            entries.push_back(std::move(semantic));
        } else {
            error = formatStringNarrow("Unknown keyword '%s' in [EFFECT] on line %d\n", keyword.c_str(), number);
            return false;
        }
    }
    const struct {
        bool missing;
        const char* format;
    } required[] = {
        {effect.name.empty(), "No 'NAME' found in [EFFECT] on line %d\n"},
        {effect.vertexShaderName.empty(), "No 'VERTEXSHADER' defined in [EFFECT] starting on line %d: \n"},
        {effect.fragmentShaderName.empty(), "No 'FRAGMENTSHADER' defined in [EFFECT] starting on line %d: \n"},
    };
    // After the block, the name and both shader names must be set; the first one missing is
    // reported with the [EFFECT] tag's line.
    for (const auto& entry : required) {
        if (entry.missing) {
            error = lineMessage(entry.format, block.openNumber);
            return false;
        }
    }
    return true;
}

// Writes the parsed contents to standard output in a block layout close to the input's; default
// values of semantics are not printed.
void zPfxEffectFile::print() const {
    std::printf("[HEADER]\n");
    std::printf("VERSION\t\t%s\n", m_header.version.c_str());
    std::printf("DESCRIPTION\t\t%s\n", m_header.description.c_str());
    std::printf("COPYRIGHT\t\t%s\n", m_header.copyright.c_str());
    std::printf("[/HEADER]\n\n");
    std::printf("[TEXTURES]\n");
    for (const zPfxTexture& texture : m_textures)
        std::printf("FILE\t\t%s\t\t%s\n", texture.name.c_str(), texture.fileName.c_str());
    std::printf("[/TEXTURES]\n\n");
    // Holds references to the two shader lists; only the first shader of each stage is printed,
    // and stages with none are left out.
    const struct {
        const std::vector<zPfxShader>& shaders;
        const char* blockName;
    } stages[] = {{m_vertexShaders, kBlockVertexShader}, {m_fragmentShaders, kBlockFragmentShader}};
    for (const auto& stage : stages) {
        if (stage.shaders.empty())
            continue;
        const zPfxShader& shader = stage.shaders[0];
        std::printf("[%s]\n", stage.blockName);
        std::printf("NAME\t\t%s\n", shader.name.c_str());
        std::printf("GLSLFILE\t\t%s\n", shader.fileName.c_str());
        std::printf("[GLSL_CODE]\n");
        std::printf("%s", shader.code.c_str());
        std::printf("[/GLSL_CODE]\n");
        std::printf("[/%s]\n\n", stage.blockName);
    }
    for (const zPfxEffect& effect : m_effects) {
        std::printf("[EFFECT]\n");
        std::printf("NAME\t\t%s\n", effect.name.c_str());
        std::printf("[ANNOTATION]\n%s[/ANNOTATION]\n", effect.annotation.c_str());
        std::printf("FRAGMENTSHADER\t\t%s\n", effect.fragmentShaderName.c_str());
        std::printf("VERTEXSHADER\t\t%s\n", effect.vertexShaderName.c_str());
        for (const zPfxEffectTexture& texture : effect.textures)
            std::printf("TEXTURE\t\t%d\t\t%s\n", (int)texture.unit, texture.name.c_str());
        // Semantic name and index are printed together, so TEXCOORD and 0 appear as TEXCOORD0.
        for (const zPfxSemantic& uniform : effect.uniforms)
            std::printf("UNIFORM\t\t%s\t\t%s%d\n", uniform.variableName.c_str(), uniform.semanticName.c_str(),
                        (int)uniform.semanticIndex);
        for (const zPfxSemantic& attribute : effect.attributes)
            std::printf("ATTRIBUTE\t\t%s\t\t%s%d\n", attribute.variableName.c_str(), attribute.semanticName.c_str(),
                        (int)attribute.semanticIndex);
        std::printf("[/EFFECT]\n\n");
    }
    // Flushes so the output is visible at once even when stdout is buffered.
    std::fflush(stdout);
}
