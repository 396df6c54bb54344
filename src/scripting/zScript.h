#pragma once
// A loaded script: the whole text of a Lua file, cut at its first NUL byte.

#include "files/zAsset.h"

class zAssetLoader;

class zScript : public zAsset {
    Z_DECLARE_CLASS(zScript)
public:
    // Files above this size are refused.
    static constexpr uint32_t kMaxScriptBytes = 16u << 20;

    // The script read from the path (pack first, then disk), uncounted; null
    // when the file cannot be read.
    static zScript* create(const zString& path);

    // Reads the file's text and takes the path as the asset name.
    bool load(const zString& path);
    zString getText() const { return m_text; }

private:
    zString m_text;
};

// The loader's script kind: a missing script is logged as
// "WARNING: Missing Script [name]" and gives none.
void registerScriptAssetKind(zAssetLoader& loader);
