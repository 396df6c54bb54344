#pragma once
// A font file opened with FreeType at one pixel size: glyph coverage
// bitmaps, metrics and kerning in whole pixels. The font baker and the
// labels of image recipes draw through it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content {

struct GlyphBitmap {
    int32_t width = 0;
    int32_t height = 0;
    // Left edge relative to the pen, top edge above the baseline.
    int32_t left = 0;
    int32_t top = 0;
    int32_t advance = 0;
    // Coverage 0-255, top row first.
    std::vector<uint8_t> coverage;
};

class FontFace {
public:
    // Throws ContentError (naming the path) when the file is no font.
    // condense < 1 narrows every glyph horizontally.
    FontFace(const std::string& path, int32_t pixelSize, float condense = 1.0f);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool hasGlyph(uint32_t code) const;
    GlyphBitmap render(uint32_t code) const;
    // Pen adjustment when right follows left, in whole pixels.
    int32_t kerning(uint32_t left, uint32_t right) const;
    // The pen's advance over a line of single-byte characters, kerning included.
    int32_t textWidth(const std::string& text) const;
    bool hasKerning() const;
    int32_t ascender() const;
    int32_t descender() const;

private:
    struct Library;
    std::unique_ptr<Library> m_library;
};

} // namespace content
