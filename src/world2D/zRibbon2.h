#pragma once
// A trail of up to capacity point pairs that fade out over time, drawn as one
// triangle strip from the oldest point to the newest (debris trails). Points
// are positions in the layer, so a ribbon is drawn in world space. Its owner
// sets up the material (shader, texture, blend mode, render states); a
// material without a shader draws nothing.

#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <cstdint>
#include <memory>

class zEventUpdate;
class zMesh;
class zSprite;

class zRibbon2 : public zRenderable2 {
    Z_DECLARE_CLASS(zRibbon2)
public:
    // Two vertices per point and 16-bit indices.
    static constexpr uint32_t MAX_CAPACITY = 32768;

    struct Point {
        zVec2f centre;
        zVec2f halfWidth; // from the centre to the second vertex
        zRGBA colour;     // red, green and blue are used
        float alpha = 0;  // 0 to 1
    };

    explicit zRibbon2(uint32_t capacity = 0);
    ~zRibbon2() override;

    // Empties the ring and resets the fade rate, initial alpha and sprite. A
    // capacity that is not a power of two is rounded up to one; above
    // MAX_CAPACITY it is cut to that (logged).
    void setCapacity(uint32_t capacity);
    // Replaces the oldest point once the ring is full.
    void addPoint(const zVec2f& centre, const zVec2f& halfWidth, const zRGBA& colour);
    void clear();
    // The material's texture and the u range of the sprite; not counted.
    void setSprite(zSprite* sprite);

    uint32_t getCapacity() const { return m_capacity; }
    uint32_t getCount() const { return m_count; }
    bool isAlive() const { return m_alive; }
    // The k-th point from the oldest, k below the count.
    const Point& getPoint(uint32_t k) const;
    zMaterial& getMaterial() { return m_material; }
    const zMesh* getMesh() const { return m_mesh.get(); }

    // Fills the mesh from the ring and draws it; nothing while fewer than two
    // points are held or none is alive.
    void render(zGfx2D* gfx) override;

    float fadeRate = 1.0f;     // alpha lost per second
    float initialAlpha = 1.0f; // alpha of a new point

private:
    void onUpdate(zEventUpdate* event);
    uint32_t oldestSlot() const { return (m_head - m_count) & m_mask; }

    uint32_t m_capacity = 0;
    uint32_t m_mask = 0;
    std::unique_ptr<zMesh> m_mesh;
    zMaterial m_material;
    uint32_t m_count = 0;
    std::unique_ptr<Point[]> m_points;
    uint32_t m_head = 0;
    zSprite* m_sprite = nullptr;
    bool m_alive = false;
};
