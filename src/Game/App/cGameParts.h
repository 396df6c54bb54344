#pragma once
// The pieces of the game that the application and the flow controller make,
// load, save and delete but that other parts of the game provide: the game's
// script functions, the resource sets of the HUD, the front end and the
// game-complete sequence, those screens themselves and the splash screens,
// the level loader and the mouse cursor. The application hands one
// implementation to the flow controller; each call sits where the start-up
// or the flow needs it.

#include "core/zString.h"

#include <cstdint>

class zWorld2Layer;
class zWorld2Obj;

class cGameParts {
public:
    virtual ~cGameParts() = default;

    // Start-up and shut-down of the application.
    virtual void registerGameScriptApi() = 0;
    // Puts the cursor renderable on the object and makes it the display
    // settings' cursor.
    virtual void attachMouseCursor(zWorld2Obj* holder) = 0;

    // Resource sets, each made while its asset set is current.
    virtual void createHudResources() = 0;
    virtual void deleteHudResources() = 0;
    virtual void createFrontEndResources() = 0;
    virtual void deleteFrontEndResources() = 0;
    virtual void createGameEndResources() = 0;
    virtual void deleteGameEndResources() = 0;

    // Screen objects for the "HUD" layer; none leaves the object out.
    virtual zWorld2Obj* createHud() = 0;
    // The front end showing that screen.
    virtual zWorld2Obj* createFrontEnd(int32_t screen) = 0;
    virtual zWorld2Obj* createSplash() = 0;
    virtual zWorld2Obj* createGameCompleteScreen() = 0;
    // What shows while a level loads (a plain loading screen); none shows nothing.
    virtual zWorld2Obj* createLoadingScreen() { return nullptr; }

    // The level loader of the current level, kept until the next flow event.
    virtual void createLevelLoader() = 0;
    virtual void loadLevel(const zString& levelsFile, const zString& levelName, zWorld2Layer* layer) = 0;
    // The level's destructibles become the current level record's start totals.
    virtual void countLevelDestructibles() = 0;
    // Does nothing without a loader.
    virtual void deleteLevelLoader() = 0;
};
