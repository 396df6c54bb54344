#pragma once
// Bakes a bitmap font for the engine: the "QFNT" glyph file (".bin") with a
// kerning row per glyph and the page picture (".png") on which every glyph
// is white with its coverage as alpha. The recipe names a font face of the
// distribution, the pixel size and the codes (32 to 126 unless said).

#include "Canvas.h"
#include "ImageRecipe.h"
#include "OutputFiles.h"
#include "SourceText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

class FontFace;

struct BakedFont {
    std::vector<uint8_t> glyphFile;
    Canvas page{0, 0, false};
};

class FontBaker {
public:
    static constexpr uint32_t kFileVersion = 1;
    static constexpr int32_t kKerningMin = -128;
    static constexpr int32_t kKerningMax = 127;

    // The kerning row entry of a pen adjustment in pixels: clamped to the
    // range of its low byte, which alone the engine reads (as signed).
    static uint16_t kerningEntry(int32_t pixels);
    // what: the name errors are reported under.
    static BakedFont bake(const FontFace& face, const std::vector<uint32_t>& codes, const std::string& what);
    // Writes "<outBase>.bin" and "<outBase>.png" (an extension on outBase is dropped).
    static void make(const SourceText& recipe, const std::string& outBase, const ToolFolders& folders,
                     OutputFiles& out);
};

} // namespace content
