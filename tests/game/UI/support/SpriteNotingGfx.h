#pragma once
// A 2D context that notes every whole sprite drawn through it, with the
// colour it was drawn in and the box it covers on screen; texts are left
// out and nothing reaches the screen.

#include "core/math/zAABB2f.h"
#include "gfx2d/zGfx2D.h"
#include "render/zSprite.h"

#include <vector>

class SpriteNotingGfx : public zGfx2D {
public:
    struct Drawn {
        const zSprite* sprite;
        zRGBA colour;
        zAABB2f box;
    };
    explicit SpriteNotingGfx(zRenderer* renderer) : zGfx2D(renderer) {}
    void implDrawSprite(zSprite* sprite, uint32_t flags) override {
        if (!sprite)
            return;
        const float w = (float)sprite->getWidth(), h = (float)sprite->getHeight();
        const float left = (flags & ALIGN_LEFT) ? 0.0f : (flags & ALIGN_RIGHT) ? -w : -w / 2;
        const float top = (flags & ALIGN_TOP) ? 0.0f : (flags & ALIGN_BOTTOM) ? -h : -h / 2;
        zAABB2f box;
        for (const zVec2f corner : {zVec2f(left, top), zVec2f(left + w, top), zVec2f(left, top + h),
                                    zVec2f(left + w, top + h)})
            box.extend(getTransform().transform(corner));
        drawn.push_back({sprite, colour, box});
    }
    void drawText(uint32_t, const zString&) override {}
    void drawTextLayout(uint32_t, const zTextLayout*, float) override {}

    std::vector<Drawn> drawn;
};
