/*
 * Converts between engine UTF-16 text and the system's UTF-8 bytes so that every byte name
 * round-trips. Outgoing, widened-byte units are written back as raw bytes, surrogate pairs are
 * joined and other units are encoded by appendUtf8. Incoming, decodeUtf8 checks each multibyte
 * sequence; failures and characters that would land in the widened range are kept as widened
 * bytes.
 */
#include "os/osText.h"

#include <cstdint>

namespace os {

namespace {

constexpr uint32_t kHighSurrogateFirst = 0xD800;
constexpr uint32_t kLowSurrogateFirst = 0xDC00;
constexpr uint32_t kSurrogateEnd = 0xE000;
constexpr uint32_t kFirstSupplementary = 0x10000;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
// Widening turns bytes 0x80..0xFF into these units (sign extension).
constexpr uint32_t kFirstWidenedByte = 0xFF80;

bool isHighSurrogate(uint32_t u) { return u >= kHighSurrogateFirst && u < kLowSurrogateFirst; }
bool isLowSurrogate(uint32_t u) { return u >= kLowSurrogateFirst && u < kSurrogateEnd; }
// Stops below 0x10000 so that codes past 0xFFFF from decodeUtf8 never match.
bool isWidenedByte(uint32_t u) { return u >= kFirstWidenedByte && u < kFirstSupplementary; }

// Takes the shortest form for the code. Example: 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back((char)code);
    } else if (code < 0x800) {
        out.push_back((char)(0xC0 | (code >> 6)));
        out.push_back((char)(0x80 | (code & 0x3F)));
    } else if (code < kFirstSupplementary) {
        out.push_back((char)(0xE0 | (code >> 12)));
        out.push_back((char)(0x80 | ((code >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (code & 0x3F)));
    } else {
        out.push_back((char)(0xF0 | (code >> 18)));
        out.push_back((char)(0x80 | ((code >> 12) & 0x3F)));
        out.push_back((char)(0x80 | ((code >> 6) & 0x3F)));
        out.push_back((char)(0x80 | (code & 0x3F)));
    }
}

// Length of the valid UTF-8 sequence at bytes (0 when not valid), and its code.
// Overlong forms, surrogates and codes past 0x10FFFF are not valid.
size_t decodeUtf8(const unsigned char* bytes, uint32_t& code) {
    unsigned char lead = bytes[0];
    size_t length;
    uint32_t minimum;
    // 0xC0 and 0xC1 could start only overlong two-byte forms, and leads from 0xF5 up only codes
    // past 0x10FFFF, so both fall to invalid.
    if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        length = 4;
        code = lead & 0x07;
        minimum = kFirstSupplementary;
    } else {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        // A zero terminator also fails this test, so reads stop there.
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    if (code < minimum || code > kLastCodePoint || (code >= kHighSurrogateFirst && code < kSurrogateEnd))
        return 0;
    return length;
}

} // namespace

std::string toSystemText(const zString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        if (isWidenedByte(unit)) {
            bytes.push_back((char)(unit & 0xFF));
        } else if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            uint32_t low = text[++i];
            // Example: 0xD83D with 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four
            // bytes.
            appendUtf8(bytes, kFirstSupplementary + ((unit - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

zString fromSystemText(const char* text) {
    zString out;
    if (!text)
        return out;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes) {
        uint32_t code = *bytes;
        // ASCII bytes are taken as they are, one byte each.
        size_t length = code >= 0x80 ? decodeUtf8(bytes, code) : 1;
        // Example: 0xEF 0xBE 0x80 decodes to 0xFF80, a widened-byte unit, so the three bytes
        // become three widened units and go back out unchanged.
        if (length == 0 || isWidenedByte(code)) {
            // Not UTF-8, or a character that would read as widened bytes:
            // keep the bytes themselves, widened.
            size_t count = length == 0 ? 1 : length;
            for (size_t i = 0; i < count; ++i)
                out.push_back(widenByte((char)bytes[i]));
            bytes += count;
            continue;
        }
        if (code >= kFirstSupplementary) {
            // Example: 0x1F600 - 0x10000 = 0xF600; the high ten bits 0x3D give 0xD83D, the low ten
            // bits 0x200 give 0xDE00.
            out.push_back((char16_t)(kHighSurrogateFirst + ((code - kFirstSupplementary) >> 10)));
            out.push_back((char16_t)(kLowSurrogateFirst + ((code - kFirstSupplementary) & 0x3FF)));
        } else {
            out.push_back((char16_t)code);
        }
        bytes += length;
    }
    return out;
}

} // namespace os
