#pragma once
// Players of sprite elements (kinds 1, 2, 3 and 9) and of multi-sprite
// elements. A kind-9 sprite draws only its region: fractions of the sprite
// from its two extra tracks, left where they lie in the whole sprite.

#include "core/math/zRGBA.h"
#include "gla/cGlaControllerElement.h"

class cGlaElementMultiSprite;
class cGlaElementSprite;
class zSprite;

class cGlaControllerSprite : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerSprite)
public:
    cGlaControllerSprite(cGlaController* parent, cGlaElementSprite* element);

    void applyFrame(const cGlaFrameTime& time) override;
    void draw(const cGlaDrawContext& context) override;
    void setAlpha(uint8_t alpha) override { colour.a = alpha; }

    zSprite* getSprite() const { return sprite; }

    zSprite* sprite = nullptr; // not counted
    zRGBA colour;
    float regionLeft = 0.0f;
    float regionRight = 1.0f;
    float regionTop = 0.0f;
    float regionBottom = 1.0f;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    int32_t blendMode = 0;
    // While set, applyFrame changes nothing.
    bool frozen = false;
    bool hasRegion = false;

private:
    void drawRegion(zGfx2D& gfx, bool normalMapped) const;
};

// Samples its element but is not drawn.
class cGlaControllerMultiSprite : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerMultiSprite)
public:
    cGlaControllerMultiSprite(cGlaController* parent, cGlaElementMultiSprite* element);

    void applyFrame(const cGlaFrameTime& time) override;
    void setAlpha(uint8_t alpha) override { colour.a = alpha; }

    zRGBA colour;
    float pivotX = 0.0f;
    float pivotY = 0.0f;
};
