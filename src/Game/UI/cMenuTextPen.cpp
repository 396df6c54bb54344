/*
 * Scopes a menu's text drawing. The constructor saves the font and blend mode, pushes state, then
 * applies the menu's offset, sort layer, alpha blending, white at the menu's alpha, and the given
 * font.
 */
#include "Game/UI/cMenuTextPen.h"

#include "Game/UI/cBaseMenu.h"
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
    // The font and blend mode are put back first, then popState undoes the pushed transform, layer
    // and colour.
    m_gfx.setFont(m_previousFont);
    m_gfx.setBlendMode(m_previousBlendMode);
    m_gfx.popState();
}

void cMenuTextPen::tint(const zRGBA& colour) { m_gfx.colour = zRGBA::modulate(m_gfx.colour, colour); }
