#pragma once
// Prefix tests on the engine's text.

#include <string>

// Whether the text begins with the prefix (an empty prefix always).
inline bool startsWith(const std::u16string& text, const std::u16string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
