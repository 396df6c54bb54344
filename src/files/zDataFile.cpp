/*
 * Loads JSON text into a tree and walks it with a cursor. m_current is the value being read and
 * m_sections is a stack of the values it was opened from, so each open pushes a copy of the parent
 * and closeSection restores it. Getters look up members of the current object through findMember
 * and turn them into ints, floats and texts through the shared conversion functions. Those
 * functions fall back to 0 or an empty text for kinds they do not handle. Array readers fill
 * fixed-size buffers or append to vectors.
 */
#include "files/zDataFile.h"

#include "files/zFile.h"
#include "files/zFileSystem.h"
#include "os/osFiles.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

namespace {

// Without the file system: C library, text mode; a byte 0xFF ends the text
// as the end of the file does.
bool readTextBeforeFileSystem(const zString& path, std::string& text) {
    FILE* file = os::openFile(path, "r");
    if (!file)
        return false;
    int c;
    while ((c = std::fgetc(file)) != EOF && c != 0xFF)
        text.push_back((char)c);
    std::fclose(file);
    return true;
}

bool readTextThroughFile(const zString& path, std::string& text) {
    zFile file;
    if (!file.open(path, 0))
        return false;
    file.readRemainingText(text);
    return true;
}

bool isInteger(const Json::Value& value) {
    return value.type() == Json::intValue || value.type() == Json::uintValue;
}

} // namespace

// Integers keep only their low 32 bits: 4294967297 becomes 1, and 4294967295 becomes -1.
int32_t dataValueToInt(const Json::Value& value) {
    switch (value.type()) {
    case Json::intValue:
        return (int32_t)(uint32_t)(uint64_t)value.asLargestInt();
    case Json::uintValue:
        return (int32_t)(uint32_t)value.asLargestUInt();
    case Json::realValue: {
        // Out-of-range reals are clamped before truncation.
        double real = value.asDouble();
        // A NaN fails both comparisons and gives INT32_MIN. 3e9 gives INT32_MAX, 2.9 truncates to
        // 2 and -2.9 to -2.
        if (!(real > (double)INT32_MIN))
            return INT32_MIN;
        if (!(real < (double)INT32_MAX))
            return INT32_MAX;
        return (int32_t)real;
    }
    case Json::booleanValue:
        return value.asBool() ? 1 : 0;
    default:
        return 0;
    }
}

float dataValueToFloat(const Json::Value& value) {
    switch (value.type()) {
    case Json::intValue:
        return (float)value.asLargestInt();
    case Json::uintValue:
        return (float)value.asLargestUInt();
    case Json::realValue:
        return (float)value.asDouble();
    case Json::booleanValue:
        return value.asBool() ? 1.0f : 0.0f;
    default:
        return 0.0f;
    }
}

zString dataValueToString(const Json::Value& value) {
    switch (value.type()) {
    case Json::booleanValue:
        return zString(value.asBool() ? u"true" : u"false");
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        return begin ? toWide(std::string(begin, end)) : zString();
    }
    default:
        return zString();
    }
}

bool zDataFile::load(const zString& path) {
    std::string text;
    // Which reader runs depends only on whether getFileSystem answers a file system at the moment
    // of the call.
    bool opened = getFileSystem() ? readTextThroughFile(path, text) : readTextBeforeFileSystem(path, text);
    if (!opened)
        return false;
    // Editors may start UTF-8 text with a byte-order mark, which is no JSON.
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    // compare at position 0 also works on texts shorter than three bytes; they just do not match.
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        text.erase(0, kByteOrderMark.size());

    Json::Reader reader;
    bool parsed = false;
    std::string errors;
    try {
        // The true asks the reader to collect comments into the values; m_current is filled in
        // place.
        parsed = reader.parse(text, m_current, true);
        if (!parsed)
            errors = reader.getFormattedErrorMessages();
    } catch (const std::exception& failure) {
        // The parser throws when nesting is too deep.
        errors = failure.what();
    }
    // A failed parse leaves a null tree, so every getter then answers its default and getArraySize
    // answers 0.
    if (!parsed)
        m_current = Json::Value();
    // Set on every parse attempt, so a clean parse clears the previous messages; an open failure
    // returns earlier and keeps them.
    m_errorText = toWide(errors);
    return parsed;
}

bool zDataFile::openSection(const char* key) {
    const Json::Value* member = findMember(key);
    if (!member || member->isNull())
        return false;
    // The member is copied before m_current is pushed and overwritten, since it points into
    // m_current and assigning from it would overwrite the value being read.
    Json::Value child = *member;
    m_sections.push_back(m_current);
    m_current = std::move(child);
    return true;
}

bool zDataFile::openArrayElement(int index) {
    if (!m_current.isArray() || index < 0 || (Json::ArrayIndex)index >= m_current.size())
        return false;
    const Json::Value& element = m_current[(Json::ArrayIndex)index];
    // A null element is refused like a missing one, leaving the cursor where it was.
    if (element.isNull())
        return false;
    Json::Value child = element;
    m_sections.push_back(m_current);
    m_current = std::move(child);
    return true;
}

void zDataFile::closeSection() {
    if (m_sections.empty())
        return;
    // Restores the parent value pushed by the matching open.
    m_current = std::move(m_sections.back());
    m_sections.pop_back();
}

const Json::Value* zDataFile::findMember(const char* key) const {
    if (!m_current.isObject() || !key)
        return nullptr;
    // find returns null for an absent member instead of inserting one.
    return m_current.find(key, key + std::char_traits<char>::length(key));
}

const Json::Value* zDataFile::findArrayMember(const char* key) const {
    // A missing member answers this shared null value, which the array getters read as an array
    // with no elements, so they write all zeros or empty texts.
    static const Json::Value missing;
    const Json::Value* member = findMember(key);
    if (!member)
        return &missing;
    return member->isArray() || member->isNull() ? member : nullptr;
}

zDataKind zDataFile::getMemberKind(const char* key) const {
    const Json::Value* member = findMember(key);
    if (!member)
        return zDataKind::Missing;
    switch (member->type()) {
    case Json::nullValue:
        return zDataKind::Null;
    case Json::intValue:
    case Json::uintValue:
        return zDataKind::Integer;
    case Json::realValue:
        return zDataKind::Real;
    case Json::booleanValue:
        return zDataKind::Boolean;
    case Json::stringValue:
        return zDataKind::String;
    case Json::arrayValue:
        return zDataKind::Array;
    default:
        return zDataKind::Object;
    }
}

int32_t zDataFile::getInt(const char* key, int32_t defaultValue) const {
    const Json::Value* member = findMember(key);
    // A real member such as 2.5 is not converted; the default comes back.
    return member && isInteger(*member) ? dataValueToInt(*member) : defaultValue;
}

float zDataFile::getFloat(const char* key, float defaultValue) const {
    const Json::Value* member = findMember(key);
    return member ? dataValueToFloat(*member) : defaultValue;
}

zString zDataFile::getString(const char* key, const char* defaultValue) const {
    const Json::Value* member = findMember(key);
    return member ? dataValueToString(*member) : zString(defaultValue);
}

zString zDataFile::getStringAt(int index, const char* key, const char* defaultValue) const {
    // Reads one member of one element without moving the cursor, so a list of objects can be
    // scanned by index.
    if (!m_current.isArray() || index < 0 || (Json::ArrayIndex)index >= m_current.size() || !key)
        return zString(defaultValue);
    const Json::Value& element = m_current[(Json::ArrayIndex)index];
    if (!element.isObject())
        return zString(defaultValue);
    const Json::Value* member = element.find(key, key + std::char_traits<char>::length(key));
    return member ? dataValueToString(*member) : zString(defaultValue);
}

int zDataFile::getArraySize() const {
    if (m_current.isArray() || m_current.isObject())
        return (int)m_current.size();
    return 0;
}

int zDataFile::readIntArray(int32_t* out, int capacity) const {
    if (!m_current.isArray())
        return 0;
    int count = 0;
    // Stops at whichever limit is smaller: with capacity 4 and a 6-element array, 4 values are
    // written and 4 is returned.
    while (count < capacity && (Json::ArrayIndex)count < m_current.size()) {
        out[count] = dataValueToInt(m_current[(Json::ArrayIndex)count]);
        ++count;
    }
    return count;
}

namespace {

// Element i of an array, or a null value past its end (or for null).
const Json::Value& elementOrNull(const Json::Value& array, int i) {
    static const Json::Value none;
    // A negative i becomes a huge unsigned index and so also yields the null value.
    return array.isArray() && (Json::ArrayIndex)i < array.size() ? array[(Json::ArrayIndex)i] : none;
}

} // namespace

void zDataFile::getIntArray(const char* key, int32_t* out, int count) const {
    const Json::Value* array = findArrayMember(key);
    // A null array pointer means the member holds some other kind, and the loop writes nothing.
    for (int i = 0; array && i < count; ++i)
        out[i] = dataValueToInt(elementOrNull(*array, i));
}

void zDataFile::getFloatArray(const char* key, float* out, int count) const {
    const Json::Value* array = findArrayMember(key);
    for (int i = 0; array && i < count; ++i)
        out[i] = dataValueToFloat(elementOrNull(*array, i));
}

void zDataFile::getFixedStringArray(const char* key, zString* out, int count) const {
    const Json::Value* array = findArrayMember(key);
    for (int i = 0; array && i < count; ++i)
        out[i] = dataValueToString(elementOrNull(*array, i));
}

void zDataFile::getStringArray(const char* key, std::vector<zString>& out) const {
    const Json::Value* member = findMember(key);
    // Unlike the fixed-size getters, a missing member appends nothing.
    if (!member || !member->isArray())
        return;
    for (const Json::Value& element : *member)
        out.push_back(dataValueToString(element));
}

bool zDataFile::isArray() const {
    // Null counts too, so a document that failed to parse reads as an empty array.
    return m_current.isArray() || m_current.isNull();
}
