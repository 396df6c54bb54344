#pragma once
// Font glyph files ("QFNT") made by the tests: glyph records, kerning rows
// and, with the page picture, a font on disk.

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace fonttest {

struct GlyphSpec {
    uint32_t code = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t xOffset = 0, yOffset = 0, advance = 0;
};

struct FontRecipe {
    uint8_t magic[4] = {'Q', 'F', 'N', 'T'};
    uint32_t version = 1;
    std::vector<GlyphSpec> glyphs;
    // (glyph index, following glyph index) -> the 16-bit entry as stored.
    std::map<std::pair<size_t, size_t>, uint16_t> kerning;
};

inline void appendU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back((uint8_t)(value >> shift));
}

inline std::vector<uint8_t> encodeFont(const FontRecipe& recipe) {
    std::vector<uint8_t> out(recipe.magic, recipe.magic + 4);
    appendU32(out, recipe.version);
    appendU32(out, (uint32_t)recipe.glyphs.size());
    for (size_t i = 0; i < recipe.glyphs.size(); ++i) {
        const GlyphSpec& g = recipe.glyphs[i];
        for (int32_t value : {(int32_t)g.code, g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.advance})
            appendU32(out, (uint32_t)value);
        for (size_t j = 0; j < recipe.glyphs.size(); ++j) {
            auto found = recipe.kerning.find({i, j});
            const uint16_t entry = found == recipe.kerning.end() ? 0 : found->second;
            out.push_back((uint8_t)entry);
            out.push_back((uint8_t)(entry >> 8));
        }
    }
    return out;
}

// Glyphs side by side on one row of the page: code, advance; each as wide
// as its advance, the given height, its top at the y offset.
inline FontRecipe rowOfGlyphs(const std::vector<std::pair<uint32_t, int32_t>>& codesAndAdvances, int32_t height,
                            int32_t yOffset) {
    FontRecipe recipe;
    int32_t x = 0;
    for (const auto& entry : codesAndAdvances) {
        GlyphSpec glyph;
        glyph.code = entry.first;
        glyph.x = x;
        glyph.width = entry.second;
        glyph.height = height;
        glyph.yOffset = yOffset;
        glyph.advance = entry.second;
        recipe.glyphs.push_back(glyph);
        x += entry.second;
    }
    return recipe;
}

} // namespace fonttest
