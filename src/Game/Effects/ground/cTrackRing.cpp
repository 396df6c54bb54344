/*
 * Owns the mesh behind the track ring: two vertices and six indices per slot. The constructor
 * writes the index buffer once, as a closed ring of quads, and starts every vertex transparent
 * white with u 0 on the left and 1 on the right. Every slot accessor masks its index, so callers
 * can pass head + 1 or oldest + i without wrapping them first. draw restores the full index count
 * and draws the whole mesh on the given sort layer.
 */
#include "Game/Effects/ground/cTrackRing.h"

#include "gfx2d/zGfx2D.h"
#include "render/zMaterial.h"
#include "render/zMesh.h"
#include "render/zVertexFormat.h"

namespace {

constexpr uint32_t kVerticesPerSlot = 2;
constexpr uint32_t kIndicesPerSlot = 6;
const zRGBA kTransparentWhite(255, 255, 255, 0);

} // namespace

// Examples: 100 gives 128, 0 and 1 give 1, and 40000 stops at 32768.
uint32_t cTrackRing::roundCapacity(uint32_t capacity) {
    uint32_t rounded = 1;
    while (rounded < capacity && rounded < MAX_CAPACITY)
        rounded <<= 1;
    return rounded;
}

// m_mask reads m_capacity, which works because m_capacity is declared, and so initialised, first.
cTrackRing::cTrackRing(uint32_t capacity)
    : m_capacity(roundCapacity(capacity)),
      m_mask(m_capacity - 1),
      m_mesh(new zMesh(getVertexFormat2D(), (int32_t)(m_capacity * kVerticesPerSlot),
                       (int32_t)(m_capacity * kIndicesPerSlot))) {
    // Quad i joins slot i to slot i + 1; the last one closes the ring on slot 0.
    uint16_t* indices = m_mesh->getIndexData();
    for (uint32_t i = 0; i < m_capacity; ++i) {
        // The last quad wraps to slot 0: with capacity 4, i = 3 gives a = 6, b = 0 and indices 6,
        // 7, 0, 7, 1, 0.
        const uint32_t a = i * kVerticesPerSlot, b = ((i + 1) & m_mask) * kVerticesPerSlot;
        const uint16_t quad[kIndicesPerSlot] = {(uint16_t)a,       (uint16_t)(a + 1), (uint16_t)b,
                                                (uint16_t)(a + 1), (uint16_t)(b + 1), (uint16_t)b};
        for (uint32_t k = 0; k < kIndicesPerSlot; ++k)
            indices[i * kIndicesPerSlot + k] = quad[k];
    }
    const uint32_t white = kTransparentWhite.toPacked();
    for (uint32_t i = 0; i < m_capacity; ++i) {
        zVertex2D* pair = slot(i);
        pair[0] = {0.0f, 0.0f, white, 0.0f, 0.0f};
        pair[1] = {0.0f, 0.0f, white, 1.0f, 0.0f};
    }
}

cTrackRing::~cTrackRing() = default;

zVertex2D* cTrackRing::slot(uint32_t index) const {
    // Masking wraps any index: with capacity 8, index 9 is slot 1, vertices 2 and 3.
    return reinterpret_cast<zVertex2D*>(m_mesh->getVertexData()) + (index & m_mask) * kVerticesPerSlot;
}

// Only the first vertex is read; setColour and setAlpha always write both vertices alike.
uint8_t cTrackRing::alphaOf(uint32_t index) const { return zRGBA::fromPacked(slot(index)[0].colour).a; }

void cTrackRing::setAlpha(uint32_t index, uint8_t alpha) {
    zVertex2D* pair = slot(index);
    for (uint32_t k = 0; k < kVerticesPerSlot; ++k) {
        zRGBA colour = zRGBA::fromPacked(pair[k].colour);
        colour.a = alpha;
        pair[k].colour = colour.toPacked();
    }
}

void cTrackRing::place(uint32_t index, const zVec2f& position, const zVec2f& half) {
    zVertex2D* pair = slot(index);
    const zVec2f left = position - half, right = position + half;
    pair[0].x = left.x;
    pair[0].y = left.y;
    pair[1].x = right.x;
    pair[1].y = right.y;
}

void cTrackRing::setColour(uint32_t index, const zRGBA& colour) {
    zVertex2D* pair = slot(index);
    pair[0].colour = pair[1].colour = colour.toPacked();
}

void cTrackRing::setV(uint32_t index, float v) {
    zVertex2D* pair = slot(index);
    pair[0].v = pair[1].v = v;
}

zAABB2f cTrackRing::liveBounds(uint32_t head, uint32_t count) const {
    zAABB2f box;
    for (uint32_t i = 0; i < count; ++i) {
        // Walks from the oldest live slot towards the head, taking in both sides of each segment.
        const zVertex2D* pair = slot(oldest(head, count) + i);
        box.extend(zVec2f(pair[0].x, pair[0].y));
        box.extend(zVec2f(pair[1].x, pair[1].y));
    }
    return box;
}

void cTrackRing::draw(zGfx2D* gfx, zMaterial* material, int32_t sortLayer) const {
    // The full index count is set on every draw, so all quads are drawn and hidden ones rely on
    // being transparent or degenerate.
    m_mesh->setIndexCount((int32_t)(m_capacity * kIndicesPerSlot));
    // Pushing and popping keeps the sort layer from carrying over to later draws.
    gfx->pushLayer();
    gfx->layer = sortLayer;
    gfx->implDrawMesh(m_mesh.get(), material);
    gfx->popLayer();
}
