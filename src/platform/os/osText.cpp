/*
 * Encodes engine text (UTF-16 units) into the byte text the system takes, one unit or surrogate
 * pair at a time, through the local appendUtf8 encoder.
 */
#include "platform/os/osText.h"

#include <cstdint>

namespace os {

namespace {

// Picks the UTF-8 length from the code's range. For example, 0xE9 becomes 0xC3 0xA9: its top bits
// go after the 0xC0 marker and its low six bits after 0x80.
void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back((char)code);
    } else if (code < 0x800) {
        out.push_back((char)(0xC0 | (code >> 6)));
        out.push_back((char)(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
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

bool isHighSurrogate(uint32_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(uint32_t u) { return u >= 0xDC00 && u < 0xE000; }

} // namespace

std::string toSystemText(const zString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        if (unit >= 0xFF80) {
            bytes.push_back((char)(unit & 0xFF));
        } else if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            appendUtf8(bytes, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace os
