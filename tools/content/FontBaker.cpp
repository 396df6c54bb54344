/*
 * Bakes a font in three steps: each requested code is rendered through FontFace, the bitmaps are
 * shelf-packed onto the narrowest power-of-two page, and their coverage is written as alpha over
 * white into a Canvas. The glyph file is built alongside: "QFNT", the version and the glyph count,
 * then for each glyph eight little-endian u32 fields and a kerning row with one 16-bit entry per
 * glyph, in the same glyph order. make parses the recipe lines, opens the face, calls bake and
 * writes both outputs.
 */
#include "FontBaker.h"

#include "FontFace.h"

#include "image/zImage.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace content {

namespace {

constexpr int32_t kPadding = 2;
constexpr int32_t kMinPageSide = 64;
constexpr int32_t kMaxPageSide = 4096;
constexpr int64_t kMaxPixelSize = 256;
constexpr uint32_t kFirstCode = 32;
constexpr uint32_t kLastCode = 126;
constexpr uint32_t kMaxCode = 0xFFFF;

// Lowest byte first, so 1 becomes 01 00 00 00.
void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back((uint8_t)(value >> shift));
}

struct Placed {
    uint32_t code;
    GlyphBitmap glyph;
    int32_t x = 0, y = 0;
};

// Rows of glyphs left to right; the height the rows take, or -1 when a glyph is wider than the page.
int32_t shelfPack(std::vector<Placed>& glyphs, int32_t pageWidth) {
    // Glyphs keep kPadding pixels from the page edges and from each other; with page width 64 and
    // glyphs 20 wide they land at x 2, 24 and 46, and the fourth wraps because 46 + 20 + 2 = 68 >
    // 64.
    int32_t x = kPadding, y = kPadding, rowHeight = 0;
    for (Placed& placed : glyphs) {
        // A glyph wider than the page minus both paddings never fits, and -1 makes the caller try
        // the next width.
        if (placed.glyph.width + 2 * kPadding > pageWidth)
            return -1;
        if (x + placed.glyph.width + kPadding > pageWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        placed.x = x;
        placed.y = y;
        x += placed.glyph.width + kPadding;
        rowHeight = std::max(rowHeight, placed.glyph.height);
    }
    return y + rowHeight + kPadding;
}

int32_t powerOfTwoAtLeast(int32_t value) {
    int32_t side = kMinPageSide;
    while (side < value)
        side *= 2;
    return side;
}

} // namespace

// Clamps to -128..127, then casts through int16 so negatives fill both bytes in two's complement:
// -3 gives 0xFFFD, and -200 clamps to 0xFF80.
uint16_t FontBaker::kerningEntry(int32_t pixels) {
    return (uint16_t)(int16_t)std::clamp(pixels, kKerningMin, kKerningMax);
}

BakedFont FontBaker::bake(const FontFace& face, const std::vector<uint32_t>& codes, const std::string& what) {
    std::vector<Placed> glyphs;
    for (uint32_t code : codes)
        glyphs.push_back(Placed{code, face.render(code)});

    // The narrowest power-of-two page that is at least as wide as it is high.
    int32_t width = kMinPageSide, used = -1;
    // Each doubling repacks every glyph from scratch; a page 64 wide whose rows need 90 pixels
    // fails, so 128 is tried next.
    for (; width <= kMaxPageSide; width *= 2) {
        used = shelfPack(glyphs, width);
        if (used >= 0 && used <= width)
            break;
    }
    // The loop leaves width at 8192 when no width up to 4096 packed within its own height.
    if (width > kMaxPageSide)
        throw ContentError(what, 0, "the glyphs do not fit a page of 4096 pixels");
    BakedFont baked;
    // The height is rounded up to a power of two no smaller than 64; since used <= width, the page
    // is never taller than it is wide.
    baked.page = Canvas(width, powerOfTwoAtLeast(used), false);
    // Clear white everywhere, so glyph pixels only need their alpha set and the gaps between
    // glyphs stay transparent.
    baked.page.fill(Colour{255, 255, 255, 0});
    for (const Placed& placed : glyphs)
        for (int32_t y = 0; y < placed.glyph.height; ++y)
            for (int32_t x = 0; x < placed.glyph.width; ++x)
                baked.page.at(placed.x + x, placed.y + y).a = placed.glyph.coverage[(size_t)(y * placed.glyph.width + x)];

    std::vector<uint8_t>& out = baked.glyphFile;
    // The kerning rows make the file grow with the square of the glyph count: 95 glyphs give 95 x
    // 95 x 2 = 18050 bytes of kerning.
    out = {'Q', 'F', 'N', 'T'};
    putU32(out, kFileVersion);
    putU32(out, (uint32_t)glyphs.size());
    for (const Placed& placed : glyphs) {
        putU32(out, placed.code);
        putU32(out, (uint32_t)placed.x);
        putU32(out, (uint32_t)placed.y);
        putU32(out, (uint32_t)placed.glyph.width);
        putU32(out, (uint32_t)placed.glyph.height);
        // Negative left and top offsets are stored as two's complement through the cast.
        putU32(out, (uint32_t)placed.glyph.left);
        putU32(out, (uint32_t)placed.glyph.top);
        putU32(out, (uint32_t)placed.glyph.advance);
        // Entry j: the adjustment when glyph j follows this one; the reader uses the low byte only.
        for (const Placed& next : glyphs) {
            const uint16_t entry = kerningEntry(face.kerning(placed.code, next.code));
            out.push_back((uint8_t)entry);
            out.push_back((uint8_t)(entry >> 8));
        }
    }
    return baked;
}

void FontBaker::make(const SourceText& recipe, const std::string& outBase, const ToolFolders& folders,
                     OutputFiles& out) {
    std::string face;
    int32_t size = 0;
    float condense = 1.0f;
    uint32_t first = kFirstCode, last = kLastCode;
    int faceLine = 0;
    for (const SourceLine& line : recipe.lines()) {
        LineReader in(recipe, line);
        const std::string& word = in.keyword();
        if (word == "face") {
            face = in.string("a font file name");
            // Kept so that a missing font file is reported at the line that named it.
            faceLine = in.number();
        } else if (word == "size") {
            size = (int32_t)in.integer("a pixel size", 1, kMaxPixelSize);
        } else if (word == "condense") {
            condense = in.f32("a width factor");
            if (condense <= 0.0f || condense > 1.0f)
                in.fail("expected a width factor above 0 and at most 1");
        } else if (word == "codes") {
            first = (uint32_t)in.integer("the first code", 1, kMaxCode);
            // The lower bound is first, so a range ending before it is rejected here.
            last = (uint32_t)in.integer("the last code", first, kMaxCode);
        } else {
            in.fail("expected face, size, condense or codes, found '" + word + "'");
        }
        in.finish();
    }
    if (face.empty())
        recipe.fail(0, "expected a 'face' line");
    // Zero can only mean no size line, since a given size must be at least 1.
    if (size == 0)
        recipe.fail(0, "expected a 'size' line");
    const std::string facePath = folders.fonts + "/" + face;
    if (!std::filesystem::is_regular_file(facePath))
        recipe.fail(faceLine, "the font file '" + facePath + "' does not exist");
    const FontFace font(facePath, size, condense);
    std::vector<uint32_t> codes;
    // last is at most 0xFFFF, so the loop cannot wrap; code 32 is kept even when the font has no
    // glyph for it, and it then bakes as an empty glyph.
    for (uint32_t code = first; code <= last; ++code)
        if (font.hasGlyph(code) || code == kFirstCode)
            codes.push_back(code);
    BakedFont baked = bake(font, codes, recipe.fileName());

    std::string base = outBase;
    // Only a trailing ".bin" is removed: "fonts/big.bin" becomes "fonts/big", which then gets both
    // ".bin" and ".png".
    if (std::filesystem::path(base).extension() == ".bin")
        base = base.substr(0, base.size() - 4);
    out.add(base + ".bin", baked.glyphFile);
    std::unique_ptr<zImage> page(baked.page.toRgbaImage());
    out.addPng(base + ".png", *page);
}

} // namespace content
