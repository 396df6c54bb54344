#pragma once
// The recorded calls of a deferred 2D list and the pool that holds them: fixed
// blocks of records, each with a stack of its free records, and the ordered
// list of the records in use. Blocks are added as the peak grows and kept, so
// a frame that stays below the peak allocates nothing.

#include "core/math/zRGBA.h"
#include "core/math/zTransform2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class zMaterial;
class zShader;

// One recorded drawing call. Its objects are weak references: an object that
// dies before the replay is replayed as none, which draws nothing.
struct zGfx2DCommand {
    zGfx2DCommand* next = nullptr;
    zGfx2DCommand* previous = nullptr;
    zWeakRef asset;       // sprite, texture or mesh; the texture of textured polygons
    zWeakRef secondAsset; // the normal map of a normal-mapped polygon
    zWeakRefT<zMaterial> material;
    int32_t kind = 0;
    zTransform2f transform;
    zRGBA colour;
    uint32_t flags = 0;
    int32_t blendMode = 0;
    zWeakRefT<zShader> shader;
    // Lines and polygons: their points in the shared geometry arrays.
    uint32_t first = 0;
    uint32_t count = 0;
    // Region calls: x, y, width and height in pixels.
    float region[4] = {};
    // Sorted descending: the high half from the layer, the low half counts
    // down with the recording order.
    uint64_t sortKey = 0;
    uint32_t block = 0;

    // Back to a fresh record: identity transform, no objects.
    void reset();
};

class zGfx2DCommandPool {
public:
    // True when a goes before b.
    using Compare = bool (*)(const zGfx2DCommand& a, const zGfx2DCommand& b);

    explicit zGfx2DCommandPool(uint32_t blockSize);
    zGfx2DCommandPool(const zGfx2DCommandPool&) = delete;
    zGfx2DCommandPool& operator=(const zGfx2DCommandPool&) = delete;

    // A reset record appended at the end of the list; null when every record
    // is in use and no memory is left for another block.
    zGfx2DCommand* allocate();
    // Adds blocks of the block size until the pool holds n records.
    void reserve(uint32_t n);
    // False when there is no memory for the block.
    bool addBlock(uint32_t n);
    // Every listed record back to its block; the list is empty afterwards.
    void releaseAll();
    // A bottom-up merge sort of the list; records that compare equal keep
    // their order.
    void sort(Compare compare);

    zGfx2DCommand* getFirst() const { return m_head; }
    zGfx2DCommand* getLast() const { return m_tail; }
    uint32_t getTotal() const { return m_total; }
    uint32_t getUsedCount() const { return m_used; }
    uint32_t getBlockSize() const { return m_blockSize; }
    size_t getBlockCount() const { return m_blocks.size(); }

private:
    struct Block {
        std::unique_ptr<zGfx2DCommand[]> records;
        std::unique_ptr<uint32_t[]> freeStack; // indices of free records, top last
        uint32_t freeCount = 0;
        uint32_t size = 0;
    };

    void append(zGfx2DCommand* command);

    std::vector<Block> m_blocks;
    uint32_t m_total = 0;
    uint32_t m_used = 0;
    uint32_t m_currentBlock = 0;
    uint32_t m_blockSize;
    zGfx2DCommand* m_head = nullptr;
    zGfx2DCommand* m_tail = nullptr;
};
