/*
 * Sets up a zGfx2D for a menu's text and puts it back: the pen saves the font and blend mode,
 * pushes the batcher state and restores all three in reverse order when it is destroyed.
 * drawTextWithin fits one text into a width with the current font.
 */
#include "Game/UI/menu/cMenuTextPen.h"

#include "Game/UI/menu/cBaseMenu.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"

cMenuTextPen::cMenuTextPen(zGfx2D& gfx, const cBaseMenu& menu, zFont* font)
    : m_gfx(gfx), m_previousFont(gfx.getFont()), m_previousBlendMode(gfx.getBlendMode()) {
    m_gfx.pushState();
    m_gfx.translate(menu.getOffset().x, menu.getOffset().y);
    m_gfx.setBlendMode(BLEND_MODE_ALPHA);
    m_gfx.layer = menu.getSortLayer();
    m_gfx.colour = zRGBA(255, 255, 255, (uint8_t)menu.alpha);
    m_gfx.setFont(font);
}

cMenuTextPen::~cMenuTextPen() {
    m_gfx.setFont(m_previousFont);
    m_gfx.setBlendMode(m_previousBlendMode);
    m_gfx.popState();
}

void cMenuTextPen::tint(const zRGBA& colour) { m_gfx.colour = zRGBA::modulate(m_gfx.colour, colour); }

// Example: a text 200 wide with a width of 150 shrinks by 0.75. A width of 0 or less means no
// limit, and without a font the natural width is 0, so the text is drawn as it is.
void drawTextWithin(zGfx2D& gfx, const zVec2f& at, uint32_t flags, const zString& text, float width) {
    const zFont* font = gfx.getFont();
    const float natural = font ? (float)font->getTextWidth(text) : 0.0f;
    if (natural <= width || width <= 0.0f) {
        gfx.drawTextAt(at, flags, text);
        return;
    }
    const float shrink = width / natural;
    // Translating to the point first and drawing at the origin makes the scale shrink the text
    // about the point, keeping its alignment.
    gfx.pushTransform();
    gfx.translate(at.x, at.y);
    gfx.scale(shrink, shrink);
    gfx.drawTextAt(zVec2f(), flags, text);
    gfx.popTransform();
}
