#pragma once
// Game objects drawn into the level's path grid: every polygon and circle of
// the body, blocked or free, except the ground-only and no-player marks and
// the sensors, which block nothing.

class cMapControl;
class cVorlashObject;

// Draws the body's shapes into the map's cost map; nothing without a map or a body.
void addToPathGrid(cMapControl* map, cVorlashObject& object, bool blocked);
