/*
 * Cuts a texture into equal sprites held in one owned array, and keeps a reference on the texture
 * for the grid's life. getCell and appendRecordPointers hand out pointers into that array, so
 * those pointers last only as long as the grid.
 */
#include "gfx2d/zSpriteGrid.h"

#include "core/zLog.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

Z_DEFINE_CLASS(zSpriteGrid, zAsset);
Z_REGISTER_CLASS(zSpriteGrid, nullptr);

namespace {

// Whole cells between the borders of one side.
int32_t countCells(int32_t size, int32_t border, int32_t cell) {
    // For size 70, border 1 and cell 32: (70 - 2) % 32 = 4, so (70 - 4) / 32 = 2 cells; a result
    // of 0 or less becomes 0.
    const int32_t count = (size - ((size - 2 * border) % cell)) / cell;
    return count > 0 ? count : 0;
}

} // namespace

zSpriteGrid* zSpriteGrid::create(zTexture* texture, int32_t cellWidth, int32_t cellHeight) {
    if (!texture)
        return nullptr;
    if (cellWidth < 1 || cellHeight < 1) {
        logPrintfNarrow("Sprite grid [%s]: cell size %d x %d refused", toNarrow(texture->getAssetName()).c_str(),
                        cellWidth, cellHeight);
        return nullptr;
    }
    zSpriteGrid* grid = new zSpriteGrid();
    texture->addRef();
    grid->m_texture = texture;
    const int32_t width = texture->getWidth();
    const int32_t height = texture->getHeight();
    const int32_t borderX = texture->getBorderX();
    const int32_t borderY = texture->getBorderY();
    grid->m_columns = countCells(width, borderX, cellWidth);
    grid->m_rows = countCells(height, borderY, cellHeight);
    const int32_t count = grid->getCellCount();
    grid->m_cells.reset(new zSprite[(size_t)count]);
    // With 0 columns or rows the count is 0, so the loop never divides by columns.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t column = i % grid->m_columns;
        const int32_t row = i / grid->m_columns;
        // y is height - borderY - cellHeight * (row + 1): in a 128-high texture with no border and
        // 32-high cells, row 0 gets 96 and row 3 gets 0.
        grid->m_cells[(size_t)i].set(nullptr, texture, borderX + cellWidth * column,
                                     height - borderY - cellHeight * (row + 1), cellWidth, cellHeight);
    }
    return grid;
}

zSpriteGrid::~zSpriteGrid() {
    // The sprites are destroyed before the texture reference they were made from is released.
    m_cells.reset();
    if (m_texture)
        m_texture->releaseRef();
}

zSprite* zSpriteGrid::getCell(int32_t index) const {
    if (index < 0 || index >= getCellCount())
        return nullptr;
    return &m_cells[(size_t)index];
}

void appendRecordPointers(std::vector<zSprite*>& out, const zSpriteGrid& grid, int32_t first, int32_t count) {
    // Summed in 64 bits so first + count cannot overflow.
    const int64_t end = (int64_t)first + count;
    for (int64_t index = first; index < end; ++index)
        if (index >= 0 && index < grid.getCellCount())
            out.push_back(grid.getCell((int32_t)index));
}
