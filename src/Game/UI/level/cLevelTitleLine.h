#pragma once
// The title of the level played, as an in-level screen shows it: read when
// the screen enters the world (the level is loaded by then, so a level off
// the list shows its own title, never the stats' current level's) and drawn
// centred on the scene's "LevelTitlePos" marker.

#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"

class cBaseMenu;
class zFont;
class zGfx2D;

class cLevelTitleLine {
public:
    // The title and the marker of the menu's scene; a scene without the
    // marker is logged and shows no title.
    void place(const cBaseMenu& menu);
    // At the menu's offset, sort layer and alpha, tinted by the colour.
    void draw(zGfx2D& gfx, const cBaseMenu& menu, zFont* font, const zRGBA& colour) const;

    zString text;
    bool placed = false;

private:
    zVec2f m_position; // from the menu's origin
};
