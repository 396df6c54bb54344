/*
 * Reads the in-play title and the LevelTitlePos marker's position when place runs, then draws the
 * text centred there through a pen built from the menu. Without a found marker, a title or a font,
 * nothing is drawn.
 */
#include "Game/UI/level/cLevelTitleLine.h"

#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/level/cLevelInPlay.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "gfx2d/zGfx2D.h"

namespace {

const char16_t* const kMarker = u"LevelTitlePos";

} // namespace

void cLevelTitleLine::place(const cBaseMenu& menu) {
    text = getLevelTitleInPlay();
    const cGlaControllerRectangle* marker = menuElements::rectangle(menu.scene.get(), kMarker);
    placed = marker != nullptr;
    m_position = menuElements::positionOf(marker);
}

void cLevelTitleLine::draw(zGfx2D& gfx, const cBaseMenu& menu, zFont* font, const zRGBA& colour) const {
    if (!placed || text.empty() || !font)
        return;
    cMenuTextPen pen(gfx, menu, font);
    pen.tint(colour);
    gfx.drawTextAt(m_position, ALIGN_CENTRE, text);
}
