/*
 * Wraps one FreeType library and one face, owned together by Library, whose destructor releases
 * the face before the library. The constructor sets the pixel size and, when condensing, a
 * horizontal scale transform that FreeType applies to rendered glyphs and their advances. Kerning
 * gets the same scale applied by hand. Every measure is converted from 26.6 fixed point to rounded
 * whole pixels.
 */
#include "FontFace.h"

#include "ContentError.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace content {

namespace {
// FreeType's 26.6 fixed point and 16.16 matrices.
constexpr long kSubPixels = 64;
constexpr double kFixedOne = 65536.0;

// Divides by 64 and rounds half away from zero: 100 sub-pixels give 1.5625, which rounds to 2.
int32_t roundPixels(long subPixels) { return (int32_t)std::lround((double)subPixels / (double)kSubPixels); }
} // namespace

struct FontFace::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    float condense = 1.0f;
    ~Library() {
        // The face belongs to the library, so it is released first.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Library is owned before any FreeType call, so a throw below still releases whatever was already
// opened.
FontFace::FontFace(const std::string& path, int32_t pixelSize, float condense) : m_library(new Library()) {
    if (FT_Init_FreeType(&m_library->library) != 0)
        throw ContentError(path, 0, "FreeType cannot start");
    if (FT_New_Face(m_library->library, path.c_str(), 0, &m_library->face) != 0)
        throw ContentError(path, 0, "the font file cannot be read");
    if (FT_Set_Pixel_Sizes(m_library->face, 0, (FT_UInt)pixelSize) != 0)
        throw ContentError(path, 0, "the font has no size " + std::to_string(pixelSize));
    m_library->condense = condense;
    if (condense != 1.0f) {
        FT_Matrix matrix;
        // In 16.16 fixed point, a condense of 0.75 gives 49152.
        matrix.xx = (FT_Fixed)std::lround(condense * kFixedOne);
        matrix.xy = 0;
        matrix.yx = 0;
        matrix.yy = (FT_Fixed)kFixedOne;
        FT_Set_Transform(m_library->face, &matrix, nullptr);
    }
}

FontFace::~FontFace() = default;

bool FontFace::hasGlyph(uint32_t code) const { return FT_Get_Char_Index(m_library->face, code) != 0; }

GlyphBitmap FontFace::render(uint32_t code) const {
    GlyphBitmap glyph;
    FT_Face face = m_library->face;
    // A code that fails to load yields an empty glyph with zero size and zero advance.
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = (int32_t)bitmap.width;
    glyph.height = (int32_t)bitmap.rows;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = roundPixels(slot->advance.x);
    glyph.coverage.resize((size_t)glyph.width * (size_t)glyph.height);
    for (int32_t y = 0; y < glyph.height; ++y)
        for (int32_t x = 0; x < glyph.width; ++x)
            glyph.coverage[(size_t)(y * glyph.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}

int32_t FontFace::kerning(uint32_t left, uint32_t right) const {
    FT_Face face = m_library->face;
    FT_Vector delta{0, 0};
    if (!FT_HAS_KERNING(face))
        return 0;
    FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &delta);
    // Kerning comes unscaled by the transform.
    return roundPixels((long)std::lround((double)delta.x * m_library->condense));
}

int32_t FontFace::textWidth(const std::string& text) const {
    int32_t width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += render((unsigned char)text[i]).advance +
                 (i + 1 < text.size() ? kerning((unsigned char)text[i], (unsigned char)text[i + 1]) : 0);
    return width;
}

bool FontFace::hasKerning() const { return FT_HAS_KERNING(m_library->face); }

int32_t FontFace::ascender() const { return roundPixels(m_library->face->size->metrics.ascender); }

int32_t FontFace::descender() const { return roundPixels(m_library->face->size->metrics.descender); }

} // namespace content
