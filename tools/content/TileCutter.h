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
    // stem: the definition's file name without folder and extension.
    static TileSheet cut(const Canvas& picture, int32_t tileWidth, int32_t tileHeight, const std::string& stem);
};

} // namespace content
