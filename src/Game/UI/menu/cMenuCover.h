#pragma once
// Opaque pictures of a menu hide what lies under them: a picture drawn under
// a larger opaque one is drawn only in the parts around it, so that the
// software renderer fills no pixel twice, with the same picture on screen.

#include "gfx2d/zGfx2D.h"

#include <cstdint>
#include <functional>
#include <vector>

class cGlaControllerSprite;

namespace menuCover {

// Pixels of a picture: columns x0 to x1 and rows y0 to y1, the ends outside.
struct PixelRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The rectangle a shown, unturned whole sprite covers in its scene; false
// for any other.
bool spriteRect(const cGlaControllerSprite& sprite, zRect2f& rect);
// A whole sprite drawn without blending: every pixel of its rectangle is its own.
bool isOpaque(const cGlaControllerSprite& sprite);

// The pixels of the sprite behind that the largest of the opaque sprites in
// front (each drawn over the same origin, after it) wholly covers; false
// when none covers any.
bool hiddenPart(const cGlaControllerSprite& behind, const std::vector<const cGlaControllerSprite*>& front,
                PixelRect& hidden);

// Calls draw once for each part of the sprite around the hidden pixels, the
// sprite's region set to that part, then puts its region back.
void drawAround(cGlaControllerSprite& sprite, const PixelRect& hidden, const std::function<void()>& draw);

} // namespace menuCover
