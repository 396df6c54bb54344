/*
 * Works out the rectangles sprites cover in their scene, finds the largest pixel block of a back
 * sprite that an opaque sprite in front wholly covers, and draws the back sprite as up to four
 * strips around that block. cBaseMenu first calls hiddenPart, then drawAround with a callback that
 * draws the sprite. drawAround changes the sprite's region for each strip and puts the saved
 * region back afterward.
 */
#include "Game/UI/menu/cMenuCover.h"

#include "gla/cGlaControllerSprite.h"
#include "render/zSprite.h"

#include <algorithm>
#include <cmath>

namespace menuCover {

namespace {

// Where a region's fractions sit inside its first and past its last pixel.
constexpr float kRegionStart = 0.25f;
constexpr float kRegionEnd = 0.75f;

} // namespace

bool spriteRect(const cGlaControllerSprite& sprite, zRect2f& rect) {
    // Hidden, imageless, region-limited or turned sprites give no rectangle.
    if (!sprite.visible || !sprite.sprite || sprite.hasRegion || sprite.rotation != 0.0f)
        return false;
    const float halfWidth = std::fabs(sprite.scaleX) * (float)sprite.sprite->getWidth() * 0.5f;
    const float halfHeight = std::fabs(sprite.scaleY) * (float)sprite.sprite->getHeight() * 0.5f;
    // The rectangle centres on position minus pivot, and the absolute scale keeps flipped sprites
    // the same size: 100x50 at scale 2 at (10,0) with no pivot gives (-90,-50) to (110,50).
    const float x = sprite.positionX - sprite.pivotX;
    const float y = sprite.positionY - sprite.pivotY;
    rect = zRect2f(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
    return true;
}

bool isOpaque(const cGlaControllerSprite& sprite) {
    zRect2f rect;
    // Blend mode 0 is treated as drawing without blending.
    return sprite.blendMode == 0 && spriteRect(sprite, rect);
}

bool hiddenPart(const cGlaControllerSprite& behind, const std::vector<const cGlaControllerSprite*>& front,
                PixelRect& hidden) {
    zRect2f back;
    // An empty rectangle is rejected, which also keeps the divisions below off zero.
    if (!spriteRect(behind, back) || back.x1 <= back.x0 || back.y1 <= back.y0)
        return false;
    const float width = (float)behind.sprite->getWidth();
    const float height = (float)behind.sprite->getHeight();
    const auto column = [&](float x, bool up) {
        // Maps scene x to a pixel column of the back sprite, rounding starts up and ends down so
        // only wholly covered pixels count. For a 200-unit-wide back sprite of 100 pixels, a cover
        // starting at 31 gives 15.5, which rounds up to 16.
        const float pixel = (x - back.x0) / (back.x1 - back.x0) * width;
        return (int32_t)std::clamp(up ? std::ceil(pixel) : std::floor(pixel), 0.0f, width);
    };
    const auto row = [&](float y, bool up) {
        const float pixel = (y - back.y0) / (back.y1 - back.y0) * height;
        return (int32_t)std::clamp(up ? std::ceil(pixel) : std::floor(pixel), 0.0f, height);
    };
    int64_t largest = 0;
    for (const cGlaControllerSprite* cover : front) {
        zRect2f rect;
        if (!isOpaque(*cover) || !spriteRect(*cover, rect))
            continue;
        const PixelRect part{column(rect.x0, true), row(rect.y0, true), column(rect.x1, false), row(rect.y1, false)};
        // The area is taken in 64 bits.
        const int64_t area = (int64_t)(part.x1 - part.x0) * (part.y1 - part.y0);
        // The largest block wins; on a tie the earlier sprite keeps it.
        if (part.x1 > part.x0 && part.y1 > part.y0 && area > largest) {
            largest = area;
            hidden = part;
        }
    }
    // When nothing is covered, the answer is false and `hidden` is left unchanged.
    return largest > 0;
}

void drawAround(cGlaControllerSprite& sprite, const PixelRect& hidden, const std::function<void()>& draw) {
    const bool hadRegion = sprite.hasRegion;
    const float region[] = {sprite.regionLeft, sprite.regionRight, sprite.regionTop, sprite.regionBottom};
    const int32_t width = sprite.sprite->getWidth();
    const int32_t height = sprite.sprite->getHeight();
    // A region in whole pixels: its fractions sit between pixel edges, so
    // that the region's rounding down lands on the pixels meant.
    const auto drawPart = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
        if (right <= left || bottom <= top)
            return;
        sprite.hasRegion = true;
        // A quarter pixel in from the edge, the start of column 16 of 100 becomes 0.1625, which
        // rounds down to 16.
        sprite.regionLeft = ((float)left + kRegionStart) / (float)width;
        sprite.regionRight = ((float)right + kRegionEnd) / (float)width;
        sprite.regionTop = ((float)top + kRegionStart) / (float)height;
        sprite.regionBottom = ((float)bottom + kRegionEnd) / (float)height;
        draw();
    };
    // The top and bottom strips span the full width, and the left and right strips fill the rows
    // between them, so every pixel outside the block is drawn once; empty strips are skipped.
    drawPart(0, 0, width, hidden.y0);
    drawPart(0, hidden.y1, width, height);
    drawPart(0, hidden.y0, hidden.x0, hidden.y1);
    drawPart(hidden.x1, hidden.y0, width, hidden.y1);
    // Puts back the region saved on entry.
    sprite.hasRegion = hadRegion;
    sprite.regionLeft = region[0];
    sprite.regionRight = region[1];
    sprite.regionTop = region[2];
    sprite.regionBottom = region[3];
}

} // namespace menuCover
