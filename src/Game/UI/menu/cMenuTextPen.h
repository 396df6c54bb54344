#pragma once
// Drawing texts over a menu's scene, as the options screen and its pages do:
// while the pen lives the batcher stands at the menu's offset on its sort
// layer, alpha-blended, in white with the menu's alpha and the given font;
// tint multiplies the colour further. The pen restores everything it changed.

#include "core/math/zRGBA.h"

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>

class cBaseMenu;
class zFont;
class zGfx2D;

// The red of the option pages' texts and the cream of their highlights.
inline const zRGBA kMenuTextRed(181, 24, 12, 255);
inline const zRGBA kMenuTextCream(235, 231, 189, 255);
// Multiplied in to draw at half alpha.
inline const zRGBA kMenuHalfAlpha(255, 255, 255, 128);

class cMenuTextPen {
public:
    cMenuTextPen(zGfx2D& gfx, const cBaseMenu& menu, zFont* font);
    ~cMenuTextPen();
    cMenuTextPen(const cMenuTextPen&) = delete;
    cMenuTextPen& operator=(const cMenuTextPen&) = delete;

    void tint(const zRGBA& colour);

private:
    zGfx2D& m_gfx;
    zFont* m_previousFont;
    int32_t m_previousBlendMode;
};

// Draws the text at the point with the alignment (zGfx2D's ALIGN_ flags) in
// the current font, shrunk about the point when it is wider than the width.
void drawTextWithin(zGfx2D& gfx, const zVec2f& at, uint32_t flags, const zString& text, float width);
