#pragma once
// A renderable that draws one sprite centred on its offset, in its colour and
// blend mode; normal-mapped when the sprite has a normal map. The sprite is
// not counted: whoever sets it keeps it alive.

#include "world2D/zRenderable2.h"

class zSprite;

class zRenderableSprite : public zRenderable2 {
    Z_DECLARE_CLASS(zRenderableSprite)
public:
    static constexpr int32_t DEFAULT_BLEND_MODE = 1; // alpha

    explicit zRenderableSprite(zSprite* sprite = nullptr);

    // The local rectangle becomes the sprite's pixel size around the origin.
    // None keeps the rectangle and draws nothing.
    void setSprite(zSprite* sprite);
    zSprite* getSprite() const { return m_sprite; }
    void setBlendMode(int32_t mode) { m_blendMode = mode; }
    int32_t getBlendMode() const { return m_blendMode; }

    void render(zGfx2D* gfx) override;

private:
    zSprite* m_sprite = nullptr;
    int32_t m_blendMode = DEFAULT_BLEND_MODE;
};
