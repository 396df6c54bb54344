#pragma once
// Draws one sprite stretched over a four-cornered quad in its owner's space:
// the sprite's texture corners go, in order, onto the quad's corners. With a
// normal-map sprite the quad is lit through it. The sprite is borrowed from
// the asset set that loaded it.

#include "core/math/zVec2f.h"
#include "world2D/zRenderable2.h"

class zSprite;

class cQuadRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(cQuadRenderable)
public:
    static constexpr int32_t kCornerCount = 4;

    cQuadRenderable() = default;

    void render(zGfx2D* gfx) override;

    // Copies the corners; the bounds become the box around them.
    void setQuad(const zVec2f* corners);
    const zVec2f* getQuad() const { return m_corners; }

    void setSprite(zSprite* sprite) { m_sprite = sprite; }
    zSprite* getSprite() const { return m_sprite; }

private:
    zVec2f m_corners[kCornerCount];
    zSprite* m_sprite = nullptr;
};
