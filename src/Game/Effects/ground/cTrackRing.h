#pragma once
// The ring of track segments that a track decal lays and a fading decal
// takes over: one mesh of two vertices per slot (the first on the vehicle's
// left with u = 0, the second on its right with u = 1) and a closed ring of
// quads, quad i joining slot i to the next slot. Every quad is drawn each
// time; those that must not show are transparent or degenerate. The live
// segments are the `count` slots that end just before `head`.

#include "core/math/zAABB2f.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"

#include <cstdint>
#include <memory>

class zGfx2D;
class zMaterial;
class zMesh;
struct zVertex2D;

class cTrackRing {
public:
    // 16-bit indices reach 2 x this many vertices.
    static constexpr uint32_t MAX_CAPACITY = 32768;

    // The capacity rounded up to a power of two, within 1 and MAX_CAPACITY.
    static uint32_t roundCapacity(uint32_t capacity);

    // Every slot transparent white.
    explicit cTrackRing(uint32_t capacity);
    ~cTrackRing();
    cTrackRing(const cTrackRing&) = delete;
    cTrackRing& operator=(const cTrackRing&) = delete;

    uint32_t getCapacity() const { return m_capacity; }
    uint32_t getMask() const { return m_mask; }
    zMesh* getMesh() const { return m_mesh.get(); }
    // The slot's two vertices.
    zVertex2D* slot(uint32_t index) const;
    // The alpha of a slot (both vertices carry the same).
    uint8_t alphaOf(uint32_t index) const;
    void setAlpha(uint32_t index, uint8_t alpha);
    // Places the slot's vertices at p - half and p + half.
    void place(uint32_t index, const zVec2f& position, const zVec2f& half);
    void setColour(uint32_t index, const zRGBA& colour);
    void setV(uint32_t index, float v);
    // The oldest of `count` live slots ending before `head`.
    uint32_t oldest(uint32_t head, uint32_t count) const { return (head - count) & m_mask; }
    // The box of both vertices of every live slot; inverted without any.
    zAABB2f liveBounds(uint32_t head, uint32_t count) const;
    // Draws every quad of the ring with the material on the sort layer.
    void draw(zGfx2D* gfx, zMaterial* material, int32_t sortLayer) const;

private:
    uint32_t m_capacity;
    uint32_t m_mask;
    std::unique_ptr<zMesh> m_mesh;
};
