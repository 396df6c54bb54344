#pragma once
// The font built into the program: a 5 x 7 bitmap design (with two rows of
// descenders) for the printable ASCII codes 32 to 126, drawn by this
// project. It serves as the debug font, the placeholder of missing fonts and
// the lettering of the placeholder pictures.

#include "core/zString.h"
#include "core/math/zRGBA.h"

#include <cstdint>
#include <vector>

class zFont;
class zImage;
class zRenderer;

namespace zBuiltinFont {

constexpr uint32_t kFirstCode = 32;
constexpr uint32_t kLastCode = 126;
constexpr int32_t kGlyphWidth = 5;
constexpr int32_t kAdvance = 6;
// A blank row above the capitals, seven rows of capitals, two of descenders.
constexpr int32_t kGlyphHeight = 10;
constexpr int32_t kAboveBaseline = 8;
constexpr int32_t kPageWidth = 128;
constexpr int32_t kPageHeight = 64;

// The glyph table in the font file format.
std::vector<uint8_t> makeGlyphFile();
// The page: white glyphs on transparent black, RGBA_8888; owned by the caller.
zImage* makePage();
// The font read from the glyph table; with a renderer the page becomes its
// texture (linear, wrapping) under the page name. Null only when out of memory.
zFont* create(zRenderer* renderer, const zString& pageName);

// Pen width of the text in pixels.
int32_t measure(const char* text);
// Draws the text's glyphs into an RGBA_8888 image, the top of the glyph
// cells on the row "top" counted from the top of the picture; pixels outside
// the image are skipped.
void drawText(zImage& image, int32_t left, int32_t top, const char* text, const zRGBA& colour);

} // namespace zBuiltinFont
