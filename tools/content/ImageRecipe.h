#pragma once
// Draws a picture from a short recipe and adds the files it makes: a PNG
// (RGBA, or 8-bit greyscale or palette with exact values), an uncompressed
// PVR, or with a "tiles" line a multi-sprite definition and its tiles.

#include "OutputFiles.h"
#include "SourceText.h"

#include <string>

namespace content {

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
