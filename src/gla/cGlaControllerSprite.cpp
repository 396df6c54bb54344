/*
 * Players that copy their element's tracks into public fields on each frame. cGlaControllerSprite
 * samples placement, sprite, visibility and, for region sprites, the region fractions. It draws
 * the sprite centred at its placement with its blend mode and an optional normal map, or only the
 * region when hasRegion is set. cGlaControllerMultiSprite samples position, scale, colour, pivot
 * and visibility at whole frames. Both constructors apply a default frame time, so the fields hold
 * values before the first real frame.
 */
#include "gla/cGlaControllerSprite.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"
#include "render/zSprite.h"

Z_DEFINE_CLASS(cGlaControllerSprite, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerSprite, nullptr);
Z_DEFINE_CLASS(cGlaControllerMultiSprite, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerMultiSprite, nullptr);

// The blend mode is converted from the element once. hasRegion is fixed at construction from the
// element's extra-track flag.
cGlaControllerSprite::cGlaControllerSprite(cGlaController* parent, cGlaElementSprite* element)
    : cGlaControllerElement(parent, element),
      blendMode(glaBlendMode(element->blendMode)),
      hasRegion(element->hasExtraTracks) {
    // Gives the sprite, placement and visibility their starting values before any frame is
    // applied.
    applyFrame(cGlaFrameTime());
}

void cGlaControllerSprite::applyFrame(const cGlaFrameTime& time) {
    if (frozen)
        return;
    const auto& e = static_cast<const cGlaElementSprite&>(*getElement());
    const int32_t f = time.frame;
    const float r = time.fraction;
    sampleGlaPlacement(*this, e, time, kGlaSpriteDegreesToRadians);
    // The sprite is picked at whole frames only; the region tracks below also use the fraction.
    sprite = e.sprite.valueAt(f);
    // Only region tracks move the region; one set by code stays.
    if (e.hasExtraTracks) {
        const zVec2f horizontal = e.extraTrack1.valueAt(f, r);
        const zVec2f vertical = e.extraTrack2.valueAt(f, r);
        regionLeft = horizontal.x;
        regionRight = horizontal.y;
        regionTop = vertical.x;
        regionBottom = vertical.y;
    }
    // Hidden when the track says so or when no sprite is set at this frame.
    visible = e.visibility.valueAt(f) && sprite;
}

void cGlaControllerSprite::draw(const cGlaDrawContext& context) {
    if (!visible || !sprite)
        return;
    zGfx2D& gfx = *context.renderer;
    // Pushes the placement and colour; the popState below balances it.
    beginPlacedDraw(gfx, pivotX, pivotY, colour);
    applyBlendMode(context, blendMode);
    // A normal map is used only when the context allows it and the sprite has one.
    const bool normalMapped = context.useNormalMaps && sprite->getNormalMap();
    if (hasRegion)
        drawRegion(gfx, normalMapped);
    else if (normalMapped)
        gfx.implDrawSpriteNrmMap(sprite, ALIGN_CENTRE);
    else
        gfx.implDrawSprite(sprite, ALIGN_CENTRE);
    gfx.popState();
}

// Example: a 100×50 sprite with region 0.25 to 0.75 across and 0 to 1 down gives x 25, y 0 and a
// region of 50×50. It is translated by (-50, -25) and then (25, 0), so the region sits where it
// lies in the centred whole sprite.
void cGlaControllerSprite::drawRegion(zGfx2D& gfx, bool normalMapped) const {
    const float width = (float)sprite->getWidth();
    const float height = (float)sprite->getHeight();
    // The region's top-left corner in sprite pixels, whole pixels only.
    const float x = (float)(int32_t)(width * regionLeft);
    const float y = (float)(int32_t)(height * regionTop);
    const float regionWidth = (float)(int32_t)((regionRight - regionLeft) * width);
    const float regionHeight = (float)(int32_t)((regionBottom - regionTop) * height);
    gfx.pushTransform();
    // From the centre of the whole sprite to the region's corner in it.
    gfx.translate(-width / 2.0f, -height / 2.0f);
    gfx.translate(x, y);
    if (normalMapped)
        gfx.implDrawSpriteRegionNrmMap(sprite, x, y, regionWidth, regionHeight, ALIGN_LEFT_TOP);
    else
        gfx.implDrawSpriteRegion(sprite, x, y, regionWidth, regionHeight, ALIGN_LEFT_TOP);
    gfx.popTransform();
}

cGlaControllerMultiSprite::cGlaControllerMultiSprite(cGlaController* parent, cGlaElementMultiSprite* element)
    : cGlaControllerElement(parent, element) {
    applyFrame(cGlaFrameTime());
}

void cGlaControllerMultiSprite::applyFrame(const cGlaFrameTime& time) {
    // There is no frozen check, and the fraction is unused: every value is sampled at the whole
    // frame.
    const auto& e = static_cast<const cGlaElementMultiSprite&>(*getElement());
    const int32_t f = time.frame;
    visible = e.visibility.valueAt(f);
    const zVec2f position = e.position.valueAt(f);
    positionX = position.x;
    positionY = position.y;
    const zVec2f scale = e.scaleTrack.valueAt(f);
    scaleX = scale.x;
    scaleY = scale.y;
    colour = e.colour.valueAt(f);
    const zVec2f pivot = e.pivot.valueAt(f);
    pivotX = pivot.x;
    pivotY = pivot.y;
}
