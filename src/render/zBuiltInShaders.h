#pragma once
// The effect files the engine itself draws with (src/render/shaders), built
// into the program so that they are found from any working folder. A file of
// the same path in the pack or on the disk is read first.

#include "core/zString.h"

#include <cstddef>

struct zEmbeddedFile {
    const char* path;  // relative to the working folder, "/" separators
    const char* bytes; // followed by a 0 byte
    size_t size;
};

// The built-in file of exactly that path, or null.
const zEmbeddedFile* findBuiltInShaderFile(const zString& path);

// Generated at build time from the files in src/render/shaders.
extern const zEmbeddedFile kBuiltInShaderFiles[];
extern const size_t kBuiltInShaderFilesCount;
