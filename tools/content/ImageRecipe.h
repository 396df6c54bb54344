#pragma once
// Draws a picture from a short recipe and adds the files it makes: a PNG
// (RGBA, or 8-bit greyscale or palette with exact values), an uncompressed
// PVR, or with a "tiles" line a multi-sprite definition and its tiles.

#include "OutputFiles.h"
#include "SourceText.h"

#include <cstdint>
#include <string>

namespace content {

class FontFace;

// The face a label is drawn in when its line names none.
extern const char* const kDefaultLabelFace;

// Where a label centred on (x, y) writes its line of text, in picture
// pixels (y down): the pen starts at left on the baseline; the line spans
// left .. right, and top .. bottom from the face's ascender to its descender.
struct LabelPlace {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t baseline = 0;
};
LabelPlace placeLabel(const FontFace& font, float x, float y, const std::string& text);

struct ToolFolders {
    // Where font faces named by recipes are found.
    std::string fonts = "/usr/share/fonts/truetype/dejavu";
};

class ImageRecipe {
public:
    // The output's kind follows its extension (".png", ".pvr") or the
    // recipe's "tiles" line. Pictures named by the recipe are read from the
    // recipe's folder. Throws ContentError at the first error.
    static void make(const SourceText& recipe, const std::string& outPath, const ToolFolders& folders,
                     OutputFiles& out);
};

} // namespace content
