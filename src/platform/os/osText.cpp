#include "platform/os/osText.h"

namespace os {

std::string toSystemText(const zString& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t u : text) {
        if (u < 0x80 || u >= 0xFF80) {
            bytes.push_back((char)(u & 0xFF));
        } else if (u < 0x800) {
            bytes.push_back((char)(0xC0 | (u >> 6)));
            bytes.push_back((char)(0x80 | (u & 0x3F)));
        } else {
            bytes.push_back((char)(0xE0 | (u >> 12)));
            bytes.push_back((char)(0x80 | ((u >> 6) & 0x3F)));
            bytes.push_back((char)(0x80 | (u & 0x3F)));
        }
    }
    return bytes;
}

} // namespace os
