#pragma once
// A script's text as the game takes it in: widened byte by byte, up to a
// number of characters and of lines, so that a script answering megabytes
// costs no more than the text that can be shown.

#include "core/zString.h"

#include <cstddef>

struct zScriptTextBounds {
    // Units kept at most.
    size_t characters;
    // Lines kept at most: the text ends before the break that would start
    // one more.
    size_t lines;
};

// The bytes widened as the engine widens narrow text, within the bounds;
// cut tells whether anything was left out.
zString widenBoundedText(const char* bytes, size_t length, const zScriptTextBounds& bounds, bool& cut);
