#pragma once
// The glowing band around an objective target or the level exit: when its
// object is initialised in the world it builds a strip from the object's
// outline outward by the width (inward for a negative width), coloured from
// the inner to the outer colour, and every update scrolls the texture
// across the band. Drawn in the object's own coordinates, so it moves and
// turns with it. An object without a usable outline loses the glow at once.
// The object owns the component; the component owns its mesh.

#include "core/math/zRGBA.h"
#include "render/zMaterial.h"
#include "world2D/zRenderable2.h"

#include <memory>

class zEventUpdate;
class zEventWorldInitialise;
class zMesh;

class cScrollingGlowRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(cScrollingGlowRenderable)
public:
    static constexpr int32_t SORT_LAYER = 57;
    // Texture v units per second.
    static constexpr float SCROLL_SPEED = 1.0f;
    // Below this v the whole strip moves up by V_WRAP; the texture repeats.
    static constexpr float V_LIMIT = -1.0f;
    static constexpr float V_WRAP = 2.0f;
    static const char16_t* const EFFECT_NAME;

    cScrollingGlowRenderable(const zRGBA& innerColour, const zRGBA& outerColour, float width);
    ~cScrollingGlowRenderable() override;

    void render(zGfx2D* gfx) override;

    zMesh* getMesh() const { return m_mesh.get(); }
    const zMaterial& getMaterial() const { return m_material; }
    const zRGBA& getInnerColour() const { return m_innerColour; }
    const zRGBA& getOuterColour() const { return m_outerColour; }
    float getWidth() const { return m_width; }

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    zRGBA m_innerColour;
    zRGBA m_outerColour;
    float m_width;
    std::unique_ptr<zMesh> m_mesh;
    zMaterial m_material;
    float m_scrollSpeed = SCROLL_SPEED;
};
