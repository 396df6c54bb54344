#pragma once
// One texture cut into equal cells, numbered row by row from the top row of
// the picture, left to right.

#include "files/zAsset.h"

#include <memory>
#include <vector>

class zSprite;
class zTexture;

class zSpriteGrid : public zAsset {
    Z_DECLARE_CLASS(zSpriteGrid)
public:
    // Null (with a log line) without a texture or for a cell size below one
    // pixel. The grid counts the texture.
    static zSpriteGrid* create(zTexture* texture, int32_t cellWidth, int32_t cellHeight);

    zSpriteGrid(const zSpriteGrid&) = delete;
    zSpriteGrid& operator=(const zSpriteGrid&) = delete;
    ~zSpriteGrid() override;

    // Null for an index outside the cells.
    zSprite* getCell(int32_t index) const;
    int32_t getCellCount() const { return m_columns * m_rows; }
    int32_t getColumns() const { return m_columns; }
    int32_t getRows() const { return m_rows; }
    zTexture* getTexture() const { return m_texture; }

private:
    zSpriteGrid() = default;

    zTexture* m_texture = nullptr;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    std::unique_ptr<zSprite[]> m_cells;
};

// Appends cells first .. first + count - 1 of the grid; cells outside the
// grid are left out, and a count of 0 or less appends nothing.
void appendRecordPointers(std::vector<zSprite*>& out, const zSpriteGrid& grid, int32_t first, int32_t count);
