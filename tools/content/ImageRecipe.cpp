/*
 * Draws one picture from a recipe read line by line and hands the result to OutputFiles. Painter
 * keeps all recipe state. Setting lines (size, format, palette, seed, cells, tiles, scale, colour
 * names) change that state, and any other word is a drawing step. The first drawing step creates
 * the canvas after checking it against the engine's limits, so format and tiles must come before
 * it. Drawing words pass through draw, then drawShape, then drawOther, and layout files feed their
 * lines into the same chain. Finally emit writes a PNG, a PVR, or a tile sheet with its
 * definition.
 */
#include "ImageRecipe.h"

#include "Canvas.h"
#include "FontFace.h"
#include "MapStrokes.h"
#include "PvrWriter.h"
#include "Random.h"
#include "TileCutter.h"

#include "files/zMemoryStream.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "image/zImage.h"
#include "image/zPixelFormat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace content {

namespace {

// Coordinates, lengths and amounts of a recipe: far past any canvas side,
// while the sum of two, rounded to whole pixels, stays inside int32.
constexpr int32_t kMaxRecipeNumber = 1 << 24;
constexpr int64_t kMaxSide = zImage::kMaxSide;
constexpr int64_t kMaxPaletteEntries = 256;
// Used to turn byte counts into MiB for error messages, rounding up.
constexpr uint64_t kBytesPerMiB = 1 << 20;
constexpr int64_t kMaxLabelSize = 512;
// Upper bound on the count of a trees or scatter line.
constexpr int64_t kMaxScattered = 100000;

// Grey and Palette share the 8-bit path: their canvas is made with the flag set and starts black,
// and their colours are single values rather than packed RGBA.
enum class Format { Rgba, Grey, Palette };

// Returns the extension without its dot: "out/a.png" gives "png", and a path with no extension
// gives the empty string. emit compares the result exactly, so "PNG" does not match "png".
std::string extensionOf(const std::string& path) {
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension.empty() ? extension : extension.substr(1);
}

// Smoothstep 3t² - 2t³: t = 0.5 gives 0.5, and the slope is zero at 0 and 1, so interpolated noise
// has no creases at cell borders.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Lattice noise in [0, 1) with cells of the given size, smoothly interpolated.
float valueNoise(uint64_t seed, float x, float y, float cell) {
    const float gx = x / cell;
    const float gy = y / cell;
    // floor rather than truncation, so negative coordinates fall in the cell below: x = -0.5 with
    // cell 1 gives ix = -1 and a fraction of 0.5.
    const int64_t ix = (int64_t)std::floor(gx);
    const int64_t iy = (int64_t)std::floor(gy);
    const float fx = smooth(gx - (float)ix);
    const float fy = smooth(gy - (float)iy);
    const float a = (float)latticeValue(seed, ix, iy);
    const float b = (float)latticeValue(seed, ix + 1, iy);
    const float c = (float)latticeValue(seed, ix, iy + 1);
    const float d = (float)latticeValue(seed, ix + 1, iy + 1);
    // A bilinear blend of the four corner values with smoothed weights; at fx = fy = 0 it returns
    // the corner value a exactly.
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

// Holds the state of one recipe while its lines are read; ImageRecipe::make makes a fresh Painter
// for each call.
class Painter {
public:
    Painter(const SourceText& recipe, const ToolFolders& folders) : m_recipe(recipe), m_folders(folders) {}

    // Lines run strictly in order, so a setting affects only the lines after it, except the
    // palette and format, which emit reads again at the end.
    void run(const std::string& outPath, OutputFiles& out) {
        for (const SourceLine& line : m_recipe.lines()) {
            LineReader in(m_recipe, line);
            step(in);
            in.finish();
        }
        if (!m_size)
            m_recipe.fail(0, "expected a 'size' line");
        emit(outPath, out);
    }

private:
    void step(LineReader& in) {
        const std::string& word = in.keyword();
        if (word == "size") {
            // The canvas only exists after a size, so this rejects a second size line whether or
            // not drawing has started.
            if (m_canvas || m_size)
                in.fail("'size' is given twice");
            const int32_t width = (int32_t)in.integer("a width", 1, kMaxSide);
            const int32_t height = (int32_t)in.integer("a height", 1, kMaxSide);
            m_size = std::make_pair(width, height);
            // Kept so that limit errors found later in makeCanvas, at the first drawing line or at
            // emit, point back to the size line.
            m_sizeLine = in.number();
        } else if (word == "format") {
            // The canvas kind is fixed when it is created, so the format is refused once drawing
            // has begun.
            if (m_canvas)
                in.fail("'format' must come before drawing");
            const std::string format = in.word("rgba, grey or palette");
            if (format == "rgba")
                m_format = Format::Rgba;
            else if (format == "grey")
                m_format = Format::Grey;
            else if (format == "palette")
                m_format = Format::Palette;
            else
                in.fail("expected rgba, grey or palette, found '" + format + "'");
        } else if (word == "palette") {
            while (!in.atEnd()) {
                // Checked before each colour is read, so the 257th colour on the palette lines
                // fails; palette lines add to the same list and may come at any point.
                if ((int64_t)m_palette.size() >= kMaxPaletteEntries)
                    in.fail("a palette holds at most 256 colours");
                const uint32_t colour = in.colour("a palette colour");
                // The engine's PNG palettes carry no alpha.
                if (colour >> 24 != 0xFF)
                    in.fail("expected opaque palette colours");
                m_palette.push_back(colour);
            }
        } else if (word == "seed") {
            // Non-negative int64 values only, stored unsigned; the default is 1.
            m_seed = (uint64_t)in.integer("a seed", 0, INT64_MAX);
        } else if (word == "cells") {
            // Read only by fireball lines, so it can be set or changed between them.
            m_cellWidth = (int32_t)in.integer("a cell width", 1, kMaxSide);
            m_cellHeight = (int32_t)in.integer("a cell height", 1, kMaxSide);
        } else if (word == "tiles") {
            if (m_canvas)
                in.fail("'tiles' must come before drawing");
            m_tileWidth = (int32_t)in.integer("a tile width", 1, kMaxSide);
            m_tileHeight = (int32_t)in.integer("a tile height", 1, kMaxSide);
            m_tilesLine = in.number();
        } else if (word == "scale") {
            // The negated test also refuses NaN, which a plain "scale <= 0" check would let
            // through.
            m_scale = bounded(in, "a scale");
            if (!(m_scale > 0.0f))
                in.fail("expected a scale above 0");
            // A scale line without an offset resets the offset to zero, so "scale 2" after "scale
            // 1 10 10" drops the earlier offset.
            m_offset = zVec2f();
            if (!in.atEnd()) {
                m_offset.x = bounded(in, "an x offset");
                m_offset.y = bounded(in, "a y offset");
            }
        } else if (word == "colour") {
            const std::string name = in.word("a colour name");
            // The first letter is what lets colour() tell a name from a literal value.
            if (name.empty() || !std::isalpha((unsigned char)name[0]))
                in.fail("expected a colour name that begins with a letter, found '" + name + "'");
            // The colour is resolved now under the current format, and a later definition of the
            // same name replaces it.
            m_names[name] = colour(in);
        } else if (word == "layout") {
            layout(in);
        } else {
            // Any other word is a drawing step, and the canvas is created before it runs.
            draw(in, canvas(in));
        }
    }

    // The canvas is made lazily at the first drawing line; emit makes it if the recipe never
    // draws.
    Canvas& canvas(LineReader& in) {
        if (!m_canvas) {
            if (!m_size)
                in.fail("expected 'size' before drawing");
            makeCanvas();
        }
        return *m_canvas;
    }

    // Size, format and tiles are known now: what the engine would refuse is
    // refused before any pixel is made.
    void makeCanvas() {
        const int32_t width = m_size->first, height = m_size->second;
        // With tiles, each tile becomes its own picture, so the engine limit applies to one tile.
        // A tile wider or taller than the picture is checked at the picture's size.
        if (m_tileWidth > 0) {
            const int64_t tiles = TileCutter::tileCount(width, height, m_tileWidth, m_tileHeight);
            if (tiles > TileCutter::kMaxTiles) {
                const std::string cut = sizeText(width, height) + " pixels in tiles of " +
                                        sizeText(m_tileWidth, m_tileHeight) + " make " + std::to_string(tiles);
                m_recipe.fail(m_tilesLine, cut + " tiles, more than a multi-sprite holds (at most " +
                                               std::to_string(TileCutter::kMaxTiles) + ")");
            }
            checkImageLimit(m_tilesLine, "a tile", std::min(width, m_tileWidth), std::min(height, m_tileHeight));
        } else {
            checkImageLimit(m_sizeLine, "the picture", width, height);
        }
        // The 8-bit canvases start opaque black, so unpainted pixels hold value 0 rather than
        // transparency.
        m_canvas.reset(new Canvas(width, height, m_format != Format::Rgba));
        if (m_format != Format::Rgba)
            m_canvas->fill(Colour{0, 0, 0, 255});
    }

    static std::string sizeText(int32_t width, int32_t height) {
        return std::to_string(width) + " x " + std::to_string(height);
    }

    // The engine's ceiling on one image of the recipe's format.
    void checkImageLimit(int line, const char* what, int32_t width, int32_t height) const {
        // Maps the recipe format to the engine pixel format used by the size ceiling.
        const int32_t format = m_format == Format::Rgba ? RGBA_8888 : m_format == Format::Grey ? L_8 : P_8;
        if (zImage::fitsCeiling((uint64_t)width, (uint64_t)height, format, 1))
            return;
        // Rounds up, so 1.5 MiB is reported as 2.
        const uint64_t mebibytes = (computeImageDataSize(width, height, format, 1) + kBytesPerMiB - 1) / kBytesPerMiB;
        m_recipe.fail(line, std::string(what) + " of " + sizeText(width, height) + " pixels takes " +
                                std::to_string(mebibytes) + " MiB, more than the engine loads (at most " +
                                std::to_string(zImage::kMaxSide) + " pixels a side and " +
                                std::to_string(zImage::kMaxDataSize / kBytesPerMiB) + " MiB)");
    }

    // Every number read from a recipe line goes through f32Within with kMaxRecipeNumber as its
    // limit.
    static float bounded(LineReader& in, const char* expected) { return in.f32Within(expected, kMaxRecipeNumber); }

    // "#rrggbb[aa]" on RGBA pictures; a value (grey) or palette index on 8-bit ones.
    Colour colour(LineReader& in) {
        // An unquoted token that starts with a letter is looked up as a colour name; "#..." values
        // and digits fall through to literal parsing.
        if (!in.atEnd() && !in.peek().quoted && std::isalpha((unsigned char)in.peek().text[0])) {
            const std::string name = in.word("a colour name");
            const auto found = m_names.find(name);
            if (found == m_names.end())
                in.fail("unknown colour name '" + name + "'");
            return found->second;
        }
        if (m_format == Format::Rgba)
            return Colour::fromPacked(in.colour("a colour"));
        // On palette pictures the index must lie within the palette read so far: 4 colours allow 0
        // to 3. An empty palette gives -1 and fails, so a palette line must come first.
        const int64_t high = m_format == Format::Palette ? (int64_t)m_palette.size() - 1 : 255;
        if (high < 0)
            in.fail("expected a 'palette' line before palette indices");
        const uint8_t value = (uint8_t)in.integer(m_format == Format::Palette ? "a palette index" : "a grey value", 0,
                                                  high);
        // The single value is copied into r, g and b with full alpha.
        return Colour{value, value, value, 255};
    }

    // Reads x y pairs to the end of the line, so an odd count fails while reading the last y. Each
    // point is scaled, then offset.
    std::vector<zVec2f> points(LineReader& in, size_t minimum) {
        std::vector<zVec2f> result;
        while (!in.atEnd()) {
            const float x = bounded(in, "x");
            const float y = bounded(in, "y");
            result.push_back(zVec2f(x, y) * m_scale + m_offset);
        }
        if (result.size() < minimum)
            in.fail("expected at least " + std::to_string(minimum) + " points");
        return result;
    }

    // fill, gradient and noise cover the whole canvas and take no coordinates. Shapes come next,
    // and drawOther reports any word that is still unknown.
    void draw(LineReader& in, Canvas& canvas) {
        const std::string& word = in.keyword();
        if (word == "fill") {
            canvas.fill(colour(in));
        } else if (word == "gradient") {
            gradient(in, canvas);
        } else if (word == "noise") {
            noise(in, canvas);
        } else if (!drawShape(in, canvas)) {
            drawOther(in, canvas);
        }
    }

    // A length, and a place, in the recipe's scale and offset.
    float scaled(LineReader& in, const char* expected) { return bounded(in, expected) * m_scale; }
    zVec2f place(LineReader& in) {
        const float x = bounded(in, "x");
        const float y = bounded(in, "y");
        return zVec2f(x, y) * m_scale + m_offset;
    }

    // Only the corner is offset; width and height are only scaled.
    Area area(LineReader& in) {
        const zVec2f corner = place(in);
        Area a;
        a.x = corner.x;
        a.y = corner.y;
        a.w = scaled(in, "a width");
        a.h = scaled(in, "a height");
        return a;
    }

    // The shapes whose coordinates and sizes follow the recipe's scale.
    bool drawShape(LineReader& in, Canvas& canvas) {
        const std::string& word = in.keyword();
        if (word == "disc") {
            const zVec2f centre = place(in);
            const float r = scaled(in, "a radius");
            canvas.disc(centre.x, centre.y, r, colour(in));
        } else if (word == "ring") {
            const zVec2f centre = place(in);
            const float r = scaled(in, "a radius"), w = scaled(in, "a width");
            canvas.ring(centre.x, centre.y, r, w, colour(in));
        } else if (word == "rect") {
            const Area a = area(in);
            canvas.rect(a.x, a.y, a.w, a.h, colour(in));
        } else if (word == "frame") {
            const Area a = area(in);
            const float line = scaled(in, "a line width");
            canvas.frame(a.x, a.y, a.w, a.h, line, colour(in));
        } else if (word == "polygon") {
            // The colour is read before the points because points consumes the rest of the line.
            const Colour c = colour(in);
            canvas.polygon(points(in, 3), c);
        } else if (word == "outline" || word == "path" || word == "railway") {
            const float line = scaled(in, word == "railway" ? "a gauge" : "a line width");
            const Colour c = colour(in);
            const std::vector<zVec2f> through = points(in, 2);
            if (word == "outline")
                canvas.outline(through, line, c);
            else if (word == "path")
                strokePath(canvas, through, line, c);
            else
                layRailway(canvas, through, line, c);
        } else if (word == "line") {
            const zVec2f from = place(in);
            const zVec2f to = place(in);
            const float line = scaled(in, "a line width");
            canvas.outline({from, to}, line, colour(in), false);
        } else if (word == "trees" || word == "scatter") {
            // The count may be 0, which draws nothing but still reads the rest of the line.
            const int32_t count = (int32_t)in.integer("a count", 0, kMaxScattered);
            const Area a = area(in);
            const float radius = scaled(in, "a radius");
            const Colour c = colour(in);
            // Each line its own stream, so an edit elsewhere moves nothing here.
            Random random(m_seed ^ (uint64_t)in.number() << 32);
            if (word == "trees")
                plantTrees(canvas, random, count, a, radius, c);
            else
                scatterDiscs(canvas, random, count, a, radius, c);
        } else {
            return false;
        }
        return true;
    }

    void drawOther(LineReader& in, Canvas& canvas) {
        const std::string& word = in.keyword();
        if (word == "label") {
            label(in, canvas);
        } else if (word == "fireball") {
            fireball(in, canvas);
        } else if (word == "picture") {
            picture(in, canvas);
        } else if (word == "normalmap") {
            normalMap(in, canvas);
        } else {
            in.fail("unknown generator '" + word + "'");
        }
    }

    // Draws the lines of a layout file of the recipe's folder: a map's shapes
    // written once, drawn by the ground, collision and map pictures in their
    // own scale and colour names.
    void layout(LineReader& in) {
        const std::string name = in.string("a layout file name");
        // The canvas is made before the layout file is read, so a layout line also needs an
        // earlier size.
        Canvas& target = canvas(in);
        if (m_inLayout)
            in.fail("a layout cannot hold another layout");
        // The layout path is relative to the recipe's folder, not the working directory.
        const std::string path = (std::filesystem::path(m_recipe.fileName()).parent_path() / name).string();
        if (!std::filesystem::is_regular_file(path))
            in.fail("the layout '" + path + "' cannot be read");
        const SourceText shapes = SourceText::load(path);
        m_inLayout = true;
        // Layout lines go straight to draw, so setting words such as size, colour or scale fail
        // there as unknown generators. Shapes use the recipe's current scale, offset, format and
        // colour names.
        for (const SourceLine& line : shapes.lines()) {
            LineReader shape(shapes, line);
            if (shape.keyword() == "layout")
                shape.fail("a layout cannot hold another layout");
            draw(shape, target);
            shape.finish();
        }
        m_inLayout = false;
    }

    void gradient(LineReader& in, Canvas& canvas) {
        const Colour from = colour(in);
        const Colour to = colour(in);
        std::string direction = "vertical";
        if (!in.atEnd())
            direction = in.word("vertical, horizontal or radial");
        if (direction != "vertical" && direction != "horizontal" && direction != "radial")
            in.fail("expected vertical, horizontal or radial, found '" + direction + "'");
        // The gradient ignores scale and offset and always spans the whole canvas.
        const float w = (float)canvas.width();
        const float h = (float)canvas.height();
        for (int32_t y = 0; y < canvas.height(); ++y)
            for (int32_t x = 0; x < canvas.width(); ++x) {
                const float px = (float)x + 0.5f;
                const float py = (float)y + 0.5f;
                // t is measured at pixel centres: on a canvas 100 pixels high, row 0 gets t =
                // 0.005 and row 99 gets 0.995.
                float t = direction == "vertical" ? py / h : px / w;
                if (direction == "radial") {
                    // Each axis is normalised by half its own side, so on a non-square canvas the
                    // rings are ellipses. t reaches 1 at the edge midpoints, and the corners stay
                    // at the end colour.
                    const float dx = (px - w / 2) / (w / 2), dy = (py - h / 2) / (h / 2);
                    t = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                }
                canvas.at(x, y) = lerp(from, to, t);
            }
    }

    void noise(LineReader& in, Canvas& canvas) {
        const float amount = bounded(in, "an amount");
        // A cell of 1 or less gives independent per-pixel values; a larger cell gives smooth value
        // noise.
        const float cell = in.atEnd() ? 1.0f : bounded(in, "a cell size");
        if (cell <= 0)
            in.fail("expected a cell size above 0");
        const uint64_t seed = m_seed ^ (uint64_t)in.number() << 32;
        for (int32_t y = 0; y < canvas.height(); ++y)
            for (int32_t x = 0; x < canvas.width(); ++x) {
                const float n = cell <= 1.0f ? (float)latticeValue(seed, x, y)
                                             : valueNoise(seed, (float)x, (float)y, cell);
                // n in [0, 1) is mapped to [-1, 1) and multiplied by the amount: with amount 20, n
                // = 0.75 shifts each channel by +10.
                const long offset = std::lround((n * 2.0f - 1.0f) * amount);
                Colour& c = canvas.at(x, y);
                auto shift = [offset](uint8_t v) { return (uint8_t)std::clamp((long)v + offset, 0L, 255L); };
                // r, g and b move by the same offset, clamped to 0..255, and alpha is left alone.
                c = Colour{shift(c.r), shift(c.g), shift(c.b), c.a};
            }
    }

    void label(LineReader& in, Canvas& canvas) {
        // The label centre is taken as given, without the recipe's scale or offset.
        const float cx = bounded(in, "x"), cy = bounded(in, "y");
        const int32_t size = (int32_t)in.integer("a pixel size", 1, kMaxLabelSize);
        const Colour c = colour(in);
        const std::string text = in.string("the label's text", 4096);
        std::string face = kDefaultLabelFace;
        if (in.accept("face"))
            face = in.string("a font file name");
        // Font files are looked up in the tools' fonts folder, not the recipe folder.
        const FontFace font(m_folders.fonts + "/" + face, size);
        const LabelPlace place = placeLabel(font, cx, cy, text);
        int32_t penX = place.left;
        const int32_t baseline = place.baseline;
        // Each byte of the text is rendered as its own glyph, with no multi-byte decoding.
        for (size_t i = 0; i < text.size(); ++i) {
            const GlyphBitmap glyph = font.render((unsigned char)text[i]);
            for (int32_t y = 0; y < glyph.height; ++y)
                for (int32_t x = 0; x < glyph.width; ++x)
                    canvas.paint(penX + glyph.left + x, baseline - glyph.top + y, c,
                                 glyph.coverage[(size_t)(y * glyph.width + x)] / 255.0f);
            // Kerning with the next byte is added after each glyph's advance; the last glyph has
            // no next byte.
            penX += glyph.advance +
                    (i + 1 < text.size() ? font.kerning((unsigned char)text[i], (unsigned char)text[i + 1]) : 0);
        }
    }

    // One frame per cell (or the whole picture): a ball that grows frame by
    // frame and fades over the last frames, its edge broken by noise.
    void fireball(LineReader& in, Canvas& canvas) {
        const Colour inner = colour(in);
        const Colour outer = colour(in);
        // Without a cells line, the whole canvas is one cell and one frame.
        const int32_t cellWidth = m_cellWidth > 0 ? m_cellWidth : canvas.width();
        const int32_t cellHeight = m_cellHeight > 0 ? m_cellHeight : canvas.height();
        // Integer division leaves unused any leftover pixels at the right and bottom; a cell
        // larger than the canvas gives zero frames, and nothing is drawn.
        const int32_t columns = canvas.width() / cellWidth;
        const int32_t rows = canvas.height() / cellHeight;
        const int32_t frames = columns * rows;
        constexpr float kFirstSize = 0.2f;
        constexpr float kFadeFrom = 0.6f;
        constexpr float kEdgeNoiseCell = 6.0f;
        for (int32_t frame = 0; frame < frames; ++frame) {
            // t runs from 1/frames to 1: with 4 frames, 0.25, 0.5, 0.75 and 1.
            const float t = (float)(frame + 1) / (float)frames;
            const float cx = (float)((frame % columns) * cellWidth) + (float)cellWidth / 2.0f;
            const float cy = (float)((frame / columns) * cellHeight) + (float)cellHeight / 2.0f;
            // 0.47 of the smaller cell side keeps the ball inside its cell. With t = 0.25 and a
            // 32-pixel cell: 0.47 × 32 × (0.2 + 0.8 × 0.5) ≈ 9.0.
            const float radius = 0.47f * (float)std::min(cellWidth, cellHeight) * (kFirstSize + (1 - kFirstSize) * std::sqrt(t));
            // Full strength until t = 0.6, then falling linearly to 0.1 at t = 1: t = 0.8 gives
            // 0.55.
            const float fade = t < kFadeFrom ? 1.0f : 1.0f - 0.9f * (t - kFadeFrom) / (1.0f - kFadeFrom);
            // The frame number is added to the seed, so each frame gets its own edge noise.
            const uint64_t seed = m_seed + (uint64_t)frame;
            for (int32_t y = (int32_t)(cy - radius); y <= (int32_t)(cy + radius); ++y)
                for (int32_t x = (int32_t)(cx - radius); x <= (int32_t)(cx + radius); ++x) {
                    const float dx = (float)x + 0.5f - cx, dy = (float)y + 0.5f - cy;
                    // Noise moves the edge between 0.8 and 1.0 of the radius.
                    const float edge = radius * (0.8f + 0.2f * valueNoise(seed, (float)x, (float)y, kEdgeNoiseCell));
                    const float d = std::sqrt(dx * dx + dy * dy) / edge;
                    if (d >= 1.0f)
                        continue;
                    Colour c = lerp(inner, outer, d);
                    // Alpha falls as 1 - d³, so the centre stays solid and the edge fades out.
                    c.a = (uint8_t)std::lround((float)c.a * fade * (1.0f - d * d * d));
                    canvas.paint(x, y, c, 1.0f);
                }
        }
    }

    void picture(LineReader& in, Canvas& canvas) {
        const std::string name = in.string("a picture file name");
        // The placement is unscaled, and it defaults to the top-left corner.
        const float left = in.atEnd() ? 0 : bounded(in, "x");
        const float top = in.atEnd() ? 0 : bounded(in, "y");
        const std::string path = (std::filesystem::path(m_recipe.fileName()).parent_path() / name).string();
        std::ifstream file(path, std::ios::binary);
        if (!file)
            in.fail("the picture '" + path + "' cannot be read");
        std::ostringstream bytes;
        bytes << file.rdbuf();
        const std::string data = bytes.str();
        zMemoryStream stream(data.data(), (uint32_t)data.size());
        std::unique_ptr<zImage> image(zImageLoaderPNG().load(stream));
        // Any other pixel format is converted so the loop below can read four bytes per pixel.
        if (image && image->getFormat() != RGBA_8888)
            image.reset(image->createConverted(RGBA_8888));
        if (!image)
            in.fail("the picture '" + path + "' is no PNG that can be read");
        const int32_t height = image->getHeight();
        for (int32_t y = 0; y < height; ++y) {
            // The image's rows are read in reverse order, last row first, onto canvas rows from
            // top downward.
            const uint8_t* row = image->getRow(height - 1 - y);
            for (int32_t x = 0; x < image->getWidth(); ++x) {
                const Colour c{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
                canvas.paint((int32_t)left + x, (int32_t)top + y, c, 1.0f);
            }
        }
    }

    // The picture's brightness taken as height; normals with x right, y up.
    void normalMap(LineReader& in, Canvas& canvas) {
        const float strength = in.atEnd() ? 1.0f : bounded(in, "a strength");
        const int32_t w = canvas.width(), h = canvas.height();
        std::vector<float> height((size_t)w * (size_t)h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const Colour& c = canvas.at(x, y);
                // Brightness uses the 0.299 / 0.587 / 0.114 luma weights, scaled to 0..1.
                height[(size_t)(y * w + x)] = (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
            }
        auto at = [&](int32_t x, int32_t y) {
            // Coordinates are clamped, so border pixels repeat their edge neighbours.
            return height[(size_t)(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
        };
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                // Central differences; dy is taken top minus bottom because canvas y points down
                // while the normal's y points up.
                const float dx = (at(x + 1, y) - at(x - 1, y)) * 0.5f * strength;
                const float dy = (at(x, y - 1) - at(x, y + 1)) * 0.5f * strength;
                const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
                // Maps [-1, 1] onto 0..255, so a flat area encodes as (128, 128, 255).
                auto encode = [](float n) { return (uint8_t)std::clamp(std::lround((n + 1.0f) * 127.5f), 0L, 255L); };
                canvas.at(x, y) = Colour{encode(-dx / length), encode(-dy / length), encode(1.0f / length), 255};
            }
    }

    // A tiles line takes precedence over the output extension: the definition is written at
    // outPath, and the tiles are placed beside it under names derived from its stem.
    void emit(const std::string& outPath, OutputFiles& out) {
        if (!m_canvas)
            makeCanvas();
        const std::string extension = extensionOf(outPath);
        if (m_tileWidth > 0) {
            const std::filesystem::path definition(outPath);
            const TileSheet sheet = TileCutter::cut(*m_canvas, m_tileWidth, m_tileHeight, definition.stem().string());
            for (const auto& tile : sheet.tiles)
                addPicture((definition.parent_path() / tile.first).string(), tile.second, out);
            out.addText(outPath, sheet.definition);
        } else if (extension == "png") {
            addPicture(outPath, *m_canvas, out);
        } else if (extension == "pvr") {
            // PVR output is written from an RGBA image, so 8-bit formats are refused.
            if (m_format != Format::Rgba)
                m_recipe.fail(0, "a PVR picture is drawn in rgba");
            std::unique_ptr<zImage> image(m_canvas->toRgbaImage());
            out.add(outPath, PvrWriter::write(*image));
        } else {
            m_recipe.fail(0, "expected an output ending in .png or .pvr, or a 'tiles' line, for '" + outPath + "'");
        }
    }

    void addPicture(const std::string& path, const Canvas& canvas, OutputFiles& out) {
        // Palette pictures pass the palette to toByteImage; grey pictures pass false and the same
        // list.
        std::unique_ptr<zImage> image(m_format == Format::Rgba
                                          ? canvas.toRgbaImage()
                                          : canvas.toByteImage(m_format == Format::Palette, m_palette));
        out.addPng(path, *image);
    }

    const SourceText& m_recipe;
    const ToolFolders& m_folders;
    // Optional, so that a missing size line can be detected.
    std::optional<std::pair<int32_t, int32_t>> m_size;
    int m_sizeLine = 0;
    int m_tilesLine = 0;
    Format m_format = Format::Rgba;
    std::vector<uint32_t> m_palette;
    uint64_t m_seed = 1;
    float m_scale = 1.0f;
    zVec2f m_offset;
    std::map<std::string, Colour> m_names;
    bool m_inLayout = false;
    int32_t m_cellWidth = 0, m_cellHeight = 0;
    int32_t m_tileWidth = 0, m_tileHeight = 0;
    // Empty until the first drawing line or emit; its presence is what makes format, tiles and
    // size refuse later changes.
    std::unique_ptr<Canvas> m_canvas;
};

} // namespace

const char* const kDefaultLabelFace = "DejaVuSans-Bold.ttf";

// Centres the text horizontally: width 41 at x = 100 gives left = lround(79.5) = 80 and right =
// 121. The baseline is chosen so that the middle of the ascender-to-descender span lies at y.
LabelPlace placeLabel(const FontFace& font, float x, float y, const std::string& text) {
    const int32_t width = font.textWidth(text);
    LabelPlace place;
    place.left = (int32_t)std::lround(x - (float)width / 2.0f);
    place.right = place.left + width;
    place.baseline = (int32_t)std::lround(y + (float)(font.ascender() + font.descender()) / 2.0f);
    place.top = place.baseline - font.ascender();
    place.bottom = place.baseline - font.descender();
    return place;
}

void ImageRecipe::make(const SourceText& recipe, const std::string& outPath, const ToolFolders& folders,
                       OutputFiles& out) {
    Painter(recipe, folders).run(outPath, out);
}

} // namespace content
