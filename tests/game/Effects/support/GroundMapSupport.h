#pragma once
// A ground map for the water and overhang tests: columns x rows square cells
// of the given pixel size, read from a multi-sprite file, each cell's sprite
// a rectangle of one texture without pixels (only sizes count), placed so
// that every cell has its own texture coordinates.

#include "game/Effects/support/EffectsTestSupport.h"
#include "support/TempDir.h"

#include "gfx2d/zMultiSprite.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace effectstest {

class GroundMap {
public:
    // The texture is twice the map's size; cell (column, row) sits at pixel
    // (column, row) x cell + the margin.
    static constexpr int32_t MARGIN = 8;

    // The tiles lie on the given picture from its corner when there is one.
    GroundMap(int32_t columns, int32_t rows, int32_t cellPixels, zTexture* picture = nullptr)
        : texture(2 * columns * cellPixels, 2 * rows * cellPixels) {
        zTexture* tiles = picture ? picture : texture.texture;
        std::string text = std::to_string(columns * cellPixels) + "\n" + std::to_string(rows * cellPixels) + "\n" +
                           std::to_string(columns) + "\n" + std::to_string(rows) + "\n";
        for (int32_t i = 0; i < columns * rows; ++i)
            text += "tile" + std::to_string(i) + ".png\n";
        const std::string path = folder.file("ground.txt");
        std::ofstream(path, std::ios::binary) << text;
        map.reset(zMultiSprite::load(zString(path.c_str()), [&](const zString& name) -> zSprite* {
            const std::string file = toNarrow(name);
            const int32_t index = std::stoi(file.substr(file.rfind("tile") + 4));
            auto* tile = new zSprite();
            const int32_t margin = picture ? 0 : MARGIN;
            tile->set(nullptr, tiles, margin + (index % columns) * cellPixels,
                      margin + (index / columns) * cellPixels, cellPixels, cellPixels);
            tile->addRef();
            m_tiles.push_back(tile);
            return tile;
        }));
    }
    ~GroundMap() {
        map.reset();
        for (zSprite* tile : m_tiles)
            tile->releaseRef();
    }
    GroundMap(const GroundMap&) = delete;
    GroundMap& operator=(const GroundMap&) = delete;

    zSprite* cell(int32_t index) const { return map->getTiles()[(size_t)index]; }

    TempDir folder;
    SizedTexture texture;
    std::unique_ptr<zMultiSprite> map;

private:
    std::vector<zSprite*> m_tiles;
};

} // namespace effectstest
