#pragma once
// The level exit's disc: a fan of 40 triangles around the centre, white at
// a quarter alpha, textured with the exit picture and drawn additively. The
// exit area owns it; it owns its mesh.

#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <memory>

class zMesh;

class cLevelEndZoneRenderer : public zRenderable2 {
    Z_DECLARE_CLASS(cLevelEndZoneRenderer)
public:
    static constexpr int32_t SORT_LAYER = 57;
    static constexpr int32_t RIM_POINTS = 41;
    // The rim's step between points: 9 degrees.
    static constexpr float RIM_STEP = 0.15707964f;
    static constexpr uint8_t DISC_ALPHA = 64;
    static const char16_t* const TEXTURE_NAME;
    static const char16_t* const EFFECT_NAME;

    explicit cLevelEndZoneRenderer(float radius);
    ~cLevelEndZoneRenderer() override;

    void render(zGfx2D* gfx) override;

    zMesh* getMesh() const { return m_mesh.get(); }
    const zMaterial& getMaterial() const { return m_material; }
    float getRadius() const { return m_radius; }

private:
    void buildMesh();

    std::unique_ptr<zMesh> m_mesh;
    zMaterial m_material;
    float m_radius;
};
