#pragma once
// Reads a JSON data file (".zdf", comments allowed) through a cursor: open
// sections by key or array elements by index, read typed values with
// defaults, close the sections again.

#include "core/zString.h"

#include <json/json.h>

#include <cstdint>
#include <vector>

// What a member of the current object holds.
enum class zDataKind { Missing, Null, Integer, Real, Boolean, String, Array, Object };

class zDataFile {
public:
    zDataFile() = default;

    // Through zFile (pack, then disk) once the file system exists; before,
    // from the disk relative to the working folder. False when the file
    // cannot be opened (nothing changes) or does not parse.
    bool load(const zString& path);
    // The parser's messages of the last load (line and column); empty after
    // a clean parse.
    const zString& getErrorText() const { return m_errorText; }

    // False, with the cursor unchanged, for a missing or null member.
    bool openSection(const char* key);
    bool openArrayElement(int index);
    // Does nothing at the root.
    void closeSection();

    // Missing when the current value is no object or lacks the member.
    zDataKind getMemberKind(const char* key) const;

    // Only an integer member gives its value; anything else the default.
    int32_t getInt(const char* key, int32_t defaultValue) const;
    // A missing member gives the default; other kinds convert (a string gives 0).
    float getFloat(const char* key, float defaultValue) const;
    // A missing member gives the default; true and false give their names,
    // numbers and containers give an empty text.
    zString getString(const char* key, const char* defaultValue) const;
    // Member key of element index of the current array; the default when
    // there is no such element or member.
    zString getStringAt(int index, const char* key, const char* defaultValue) const;

    // Elements of an array, members of an object, else 0.
    int getArraySize() const;
    // Elements of the current array as integers, at most capacity of them.
    int readIntArray(int32_t* out, int capacity) const;
    // When the member is an array or missing, writes exactly count values
    // (0 past the array's end); otherwise writes nothing.
    void getIntArray(const char* key, int32_t* out, int count) const;
    void getFloatArray(const char* key, float* out, int count) const;
    void getFixedStringArray(const char* key, zString* out, int count) const;
    // Appends the texts of a non-empty array member.
    void getStringArray(const char* key, std::vector<zString>& out) const;
    // The current value is an array or null.
    bool isArray() const;

private:
    // The member of an object; null for any other current value.
    const Json::Value* findMember(const char* key) const;
    // Member that getIntArray and its kin write from: an array, or null when
    // missing; none for other kinds.
    const Json::Value* findArrayMember(const char* key) const;

    Json::Value m_current;
    std::vector<Json::Value> m_sections;
    zString m_errorText;
};

// Conversions of one value, as the getters use them.
int32_t dataValueToInt(const Json::Value& value);
float dataValueToFloat(const Json::Value& value);
zString dataValueToString(const Json::Value& value);
