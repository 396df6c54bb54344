#pragma once
// A large picture assembled from a grid of separately loaded sprites, read
// from a text file: total width, total height, columns, rows, then one tile
// name per line (row 0 left to right first), relative to the file's folder.

#include "files/zAsset.h"
#include "core/math/zVec2f.h"

#include <functional>
#include <vector>

class zSprite;

class zMultiSprite : public zAsset {
    Z_DECLARE_CLASS(zMultiSprite)
public:
    // Answers the tile sprite of a path with one count for the caller, or null.
    using TileSource = std::function<zSprite*(const zString& path)>;

    // Null, with a log line naming the file, when it cannot be opened, its
    // header is out of range or promises more tiles than it lists, a tile
    // name leaves the resource tree, or a tile cannot be found.
    static zMultiSprite* load(const zString& fileName, const TileSource& tileSource);

    // Largest accepted header values.
    static constexpr int32_t kMaxTotalSide = 65536;
    static constexpr int32_t kMaxTiles = 4096;

    zMultiSprite(const zMultiSprite&) = delete;
    zMultiSprite& operator=(const zMultiSprite&) = delete;
    ~zMultiSprite() override;

    int32_t getTotalWidth() const { return m_totalWidth; }
    int32_t getTotalHeight() const { return m_totalHeight; }
    int32_t getColumns() const { return m_columns; }
    int32_t getRows() const { return m_rows; }
    // Index = column + columns * row.
    const std::vector<zSprite*>& getTiles() const { return m_tiles; }
    // Each tile's centre relative to the centre of the whole picture.
    const std::vector<zVec2f>& getOffsets() const { return m_offsets; }

private:
    zMultiSprite() = default;
    void computeOffsets();

    int32_t m_totalWidth = 0;
    int32_t m_totalHeight = 0;
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    std::vector<zSprite*> m_tiles; // counted
    std::vector<zVec2f> m_offsets;
};
