#pragma once
// Cuts a large picture into tiles for a multi-sprite: tiles of the given
// size from the top-left corner (the last column and row take what is left),
// named "<stem>_<index>.png" beside the definition, and the definition text
// the engine reads: total width, total height, columns, rows, then one tile
// name per line, row 0 left to right first.

#include "Canvas.h"

#include <string>
#include <vector>

namespace content {

struct TileSheet {
    std::string definition;
    // File name (without folder) and picture of each tile, in definition order.
    std::vector<std::pair<std::string, Canvas>> tiles;
};

class TileCutter {
public:
    // The most tiles the engine's multi-sprite loads: zMultiSprite::kMaxTiles
    // (src/gfx2d, a layer the tools do not build on; a test holds the two equal).
    static constexpr int32_t kMaxTiles = 4096;

    // Columns times rows of tiles of that size over the picture.
    static int64_t tileCount(int32_t width, int32_t height, int32_t tileWidth, int32_t tileHeight);
    // stem: the definition's file name without folder and extension.
    static TileSheet cut(const Canvas& picture, int32_t tileWidth, int32_t tileHeight, const std::string& stem);
};

} // namespace content
