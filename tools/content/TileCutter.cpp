/*
 * Builds a tile sheet by walking the picture's tile grid row by row, pairing each tile name with
 * its cropped picture and appending the name to a definition that starts with the picture size and
 * grid size.
 */
#include "TileCutter.h"

namespace content {

namespace {

// Rounds up, so a partial tile counts. For example, length 100 with tiles of 32 gives 131 / 32 =
// 4. tileLength must be positive.
int32_t tilesAlong(int32_t length, int32_t tileLength) {
    return (length + tileLength - 1) / tileLength;
}

} // namespace

int64_t TileCutter::tileCount(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight) {
    // Widens to int64 before multiplying, so a large grid cannot overflow int32.
    return (int64_t)tilesAlong(width, tileWidth) * tilesAlong(height, tileHeight);
}

TileSheet TileCutter::cut(const Canvas& picture, int32_t tileWidth, int32_t tileHeight, const std::string& stem) {
    TileSheet sheet;
    const int32_t columns = tilesAlong(picture.width(), tileWidth);
    const int32_t rows = tilesAlong(picture.height(), tileHeight);
    sheet.definition = std::to_string(picture.width()) + "\n" + std::to_string(picture.height()) + "\n" +
                       std::to_string(columns) + "\n" + std::to_string(rows) + "\n";
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            // The index is row-major and matches the definition order. For example, with 4
            // columns, row 1 and column 2 give index 6.
            const std::string name = stem + "_" + std::to_string(column + columns * row) + ".png";
            sheet.definition += name + "\n";
            sheet.tiles.emplace_back(name, picture.crop(column * tileWidth, row * tileHeight, tileWidth, tileHeight));
        }
    return sheet;
}

} // namespace content
