/*
 * Places the in-play level title at the menu's "LevelTitlePos" rectangle and draws it centred,
 * through a pen that takes on the menu's offset, layer and alpha.
 */
#include "Game/UI/cLevelTitleLine.h"

#include "Game/UI/cBaseMenu.h"
#include "Game/UI/cLevelInPlay.h"
#include "Game/UI/cMenuElements.h"
#include "Game/UI/cMenuTextPen.h"
#include "gfx2d/zGfx2D.h"

namespace {

const char16_t* const kMarker = u"LevelTitlePos";

} // namespace

// The title is read again on each call, and placed turns false when the marker rectangle is
// missing, which stops draw.
void cLevelTitleLine::place(const cBaseMenu& menu) {
    text = getLevelTitleInPlay();
    const cGlaControllerRectangle* marker = menuElements::rectangle(menu.scene.get(), kMarker);
    placed = marker != nullptr;
    position = menuElements::positionOf(marker);
}

void cLevelTitleLine::draw(zGfx2D& gfx, const cBaseMenu& menu, zFont* font, const zRGBA& colour) const {
    if (!placed || text.empty() || !font)
        return;
    // The pen restores the font, the blend mode and the graphics state when it goes out of scope
    // at the end of draw.
    cMenuTextPen pen(gfx, menu, font);
    pen.tint(colour);
    gfx.drawTextAt(position, ALIGN_CENTRE, text);
}
