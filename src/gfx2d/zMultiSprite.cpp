/*
 * Loads a sprite built from a grid of tile sprites described in a text file. The file has four
 * header lines giving total width, total height, columns and rows, then one tile name per line in
 * row order, relative to the file's folder. A bad header, a short or escaping name list, or an
 * unresolved tile refuses the whole load with a log line and a null result. Each resolved tile
 * holds one reference, released in the destructor. computeOffsets places each tile's centre
 * relative to the grid's centre.
 */
#include "gfx2d/zMultiSprite.h"

#include "core/zLog.h"
#include "files/zFile.h"
#include "files/zPath.h"
#include "image/zImageAhead.h"
#include "render/zSprite.h"

#include <memory>

Z_DEFINE_CLASS(zMultiSprite, zAsset);
Z_REGISTER_CLASS(zMultiSprite, nullptr);

namespace {

enum HeaderLine { kTotalWidth, kTotalHeight, kColumns, kRows, kHeaderLines };

void logRefusal(const zString& fileName, const char* reason) {
    logPrintfNarrow("Multi-sprite [%s] refused: %s", toNarrow(fileName).c_str(), reason);
}

// The file's folder up to and including its last "/", backslashes turned.
zString folderOf(const zString& fileName) {
    zString path = fileName;
    for (char16_t& unit : path)
        if (unit == u'\\')
            unit = u'/';
    const size_t slash = path.rfind(u'/');
    return slash == zString::npos ? zString() : path.substr(0, slash + 1);
}

} // namespace

zMultiSprite* zMultiSprite::load(const zString& fileName, const TileSource& tileSource) {
    zFile file;
    if (!file.open(fileName, 0)) {
        logRefusal(fileName, "the file cannot be opened");
        return nullptr;
    }
    int32_t header[kHeaderLines] = {};
    for (int32_t& value : header) {
        if (file.isEof()) {
            logRefusal(fileName, "the header is cut short");
            return nullptr;
        }
        parseInt(file.readLine().c_str(), value);
    }
    const int32_t columns = header[kColumns];
    const int32_t rows = header[kRows];
    // The per-side checks run first, so columns * rows is only formed once each side is within
    // kMaxTiles.
    if (header[kTotalWidth] < 1 || header[kTotalWidth] > kMaxTotalSide || header[kTotalHeight] < 1 ||
        header[kTotalHeight] > kMaxTotalSide || columns < 1 || rows < 1 || columns > kMaxTiles || rows > kMaxTiles ||
        columns * rows > kMaxTiles) {
        logRefusal(fileName, "sizes, columns or rows out of range");
        return nullptr;
    }

    const zString folder = folderOf(fileName);
    std::vector<zString> paths;
    for (int32_t i = 0; i < columns * rows; ++i) {
        if (file.isEof()) {
            logRefusal(fileName, "fewer tile names than columns times rows");
            return nullptr;
        }
        const zString name = file.readLine();
        // Each name is checked before the folder is prepended, and any one failure refuses the
        // whole file.
        if (!staysInsideTree(name)) {
            logRefusal(fileName, "a tile name leaves the resource tree");
            return nullptr;
        }
        paths.push_back(folder + name);
    }
    file.close();
    // The tiles are decoded ahead while the first ones are placed.
    for (const zString& path : paths)
        zImageAhead::request(path);

    // Held by unique_ptr so that each later refusal deletes it, and its destructor releases the
    // tiles already taken.
    std::unique_ptr<zMultiSprite> multi(new zMultiSprite());
    multi->m_totalWidth = header[kTotalWidth];
    multi->m_totalHeight = header[kTotalHeight];
    multi->m_columns = columns;
    multi->m_rows = rows;
    for (const zString& path : paths) {
        zSprite* tile = tileSource ? tileSource(path) : nullptr;
        if (!tile) {
            logPrintfNarrow("Multi-sprite [%s] refused: tile [%s] not found", toNarrow(fileName).c_str(),
                            toNarrow(path).c_str());
            return nullptr;
        }
        // One reference per tile, matched by the destructor's release.
        tile->addRef();
        multi->m_tiles.push_back(tile);
    }
    multi->computeOffsets();
    return multi.release();
}

zMultiSprite::~zMultiSprite() {
    for (zSprite* tile : m_tiles)
        tile->releaseRef();
}

void zMultiSprite::computeOffsets() {
    // x runs along each row from -totalWidth/2 and y down each column from -totalHeight/2, each
    // advancing by tile size. For example, a total width of 100 with tiles 60 and 40 wide gives x
    // centres of -20 and 30.
    m_offsets.assign(m_tiles.size(), zVec2f());
    for (int32_t row = 0; row < m_rows; ++row) {
        float x = -(float)m_totalWidth / 2.0f;
        for (int32_t column = 0; column < m_columns; ++column) {
            // Row-major index, matching the order in which tile names were read and tiles pushed.
            const size_t index = (size_t)(column + m_columns * row);
            const float width = (float)m_tiles[index]->getWidth();
            m_offsets[index].x = x + width / 2.0f;
            x += width;
        }
    }
    for (int32_t column = 0; column < m_columns; ++column) {
        float y = -(float)m_totalHeight / 2.0f;
        for (int32_t row = 0; row < m_rows; ++row) {
            const size_t index = (size_t)(column + m_columns * row);
            const float height = (float)m_tiles[index]->getHeight();
            m_offsets[index].y = y + height / 2.0f;
            y += height;
        }
    }
}
