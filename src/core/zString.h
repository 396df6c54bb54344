#pragma once
// The engine's text type: a sequence of 16-bit code units.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class zString : public std::u16string {
public:
    using std::u16string::u16string;
    zString() = default;
    zString(const std::u16string& s) : std::u16string(s) {}
    zString(std::u16string&& s) : std::u16string(std::move(s)) {}
    // Widens byte by byte with sign extension; null gives an empty string.
    zString(const char* narrow);

    zString substr(size_type pos = 0, size_type count = npos) const {
        return zString(std::u16string::substr(pos, count));
    }
};

// Byte 0x80..0xFF becomes 0xFF80..0xFFFF.
inline char16_t widenByte(char c) { return (char16_t)(int16_t)(int8_t)c; }

zString toWide(const std::string& narrow);
// Keeps the low byte of each unit; stops at the first zero unit.
std::string toNarrow(const zString& wide);
zString concatWideNarrow(const zString& wide, const char* narrow);

int compareNoCase(const zString& a, const zString& b);
// The text as compareNoCase sees it: up to its first zero unit, with the
// letters A to Z lowered. Two texts compare equal exactly when these match.
zString foldForCompare(const zString& text);
void splitString(const zString& text, const zString& delimiters, std::vector<zString>& out);

// Decimal parsers of the engine. parseInt always succeeds.
bool parseInt(const char16_t* text, int32_t& out);
bool parseFloat(const char16_t* text, double& out);

zString incrementNameSuffix(const zString& name, int minDigits);

// printf-style formatting. In 16-bit formats "%s" takes 16-bit text and "%c" a 16-bit unit.
zString formatString(const char16_t* format, ...);
zString formatStringV(const char16_t* format, va_list args);
std::string formatStringNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringNarrowV(const char* format, va_list args);
int formatToBuffer(char16_t* buffer, size_t size, const char16_t* format, ...);
int formatToBufferV(char16_t* buffer, size_t size, const char16_t* format, va_list args);
int formatToBufferNarrow(char* buffer, size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int formatToBufferNarrowV(char* buffer, size_t size, const char* format, va_list args);

namespace std {
template <> struct hash<zString> {
    size_t operator()(const zString& s) const noexcept { return hash<u16string>()(s); }
};
}
