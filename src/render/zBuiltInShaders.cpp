/*
 * Finds a built-in shader by exact path, searching the generated table in order.
 */
#include "render/zBuiltInShaders.h"

const zEmbeddedFile* findBuiltInShaderFile(const zString& path) {
    for (size_t i = 0; i < kBuiltInShaderFilesCount; ++i)
        if (path == zString(kBuiltInShaderFiles[i].path))
            return &kBuiltInShaderFiles[i];
    return nullptr;
}
