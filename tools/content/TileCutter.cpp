#include "TileCutter.h"

namespace content {

TileSheet TileCutter::cut(const Canvas& picture, int32_t tileWidth, int32_t tileHeight, const std::string& stem) {
    TileSheet sheet;
    const int32_t columns = (picture.width() + tileWidth - 1) / tileWidth;
    const int32_t rows = (picture.height() + tileHeight - 1) / tileHeight;
    sheet.definition = std::to_string(picture.width()) + "\n" + std::to_string(picture.height()) + "\n" +
                       std::to_string(columns) + "\n" + std::to_string(rows) + "\n";
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            const std::string name = stem + "_" + std::to_string(column + columns * row) + ".png";
            sheet.definition += name + "\n";
            sheet.tiles.emplace_back(name, picture.crop(column * tileWidth, row * tileHeight, tileWidth, tileHeight));
        }
    return sheet;
}

} // namespace content
