/*
 * Widens bytes into a zString until the character or line bound stops it, and flags any bytes left
 * over.
 */
#include "scripting/zScriptText.h"

namespace {

bool isLineBreak(char byte) { return byte == '\n' || byte == '\r'; }

} // namespace

zString widenBoundedText(const char* bytes, size_t length, const zScriptTextBounds& bounds, bool& cut) {
    zString text;
    cut = false;
    if (!bytes)
        return text;
    size_t lines = 1;
    size_t i = 0;
    for (; i < length && text.size() < bounds.characters; ++i) {
        if (isLineBreak(bytes[i]) && ++lines > bounds.lines)
            break;
        text.push_back(widenByte(bytes[i]));
    }
    cut = i < length;
    return text;
}
