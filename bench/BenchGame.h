#pragma once
// The game as the program starts it, for the modes that run it: a scratch
// folder that sees the pack, the game application, and the way past a
// level's briefing into play.

#include <string>

class cTestApp;
class zApplication;
class zEngine;
class zPlatformWin;
class zWorld2Layer;

namespace benchgame {

// The game that makeGame made last, or null.
cTestApp* game();
// The application factory that the platform's start-up calls.
zApplication* makeGame();
// A scratch folder that sees this folder's "res/" (home, start-up file
// without the debug screen; message boxes never block), made current; false
// when this folder has no "res/".
bool enterScratchFolder(std::string& folder);
// The level's layer "Main", or null.
zWorld2Layer* mainLayer();
// Past the level's briefing: the tutorials counted as seen, the tests'
// loadout fitted and the level started again without their cards, then
// Escape once it offers to start. False when it never offered.
bool startPlay(zPlatformWin& platform, zEngine& engine);

} // namespace benchgame
