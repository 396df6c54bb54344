#pragma once
// What debug rows and helpers need of the debug screen above them: its page
// tree, its overlay list, opening and closing the menu, the pointer's
// movement and the screen font. The screen installs itself while it lives;
// without one, helpers discard what they are given.

#include "core/math/zVec2i.h"

#include <cstdint>

class zDbgOverlay;
class zDbgPage;
class zFont;

class zDbgHost {
public:
    // The installed screen, or null.
    static zDbgHost* getInstance();
    // Null uninstalls. Every install starts a new generation: what was made
    // for an earlier screen went with it.
    static void install(zDbgHost* host);
    static uint32_t getGeneration();

    // The debug screen's font, read by rows and overlays; null without one.
    static zFont* getFont();
    static void setFont(zFont* font);

    virtual ~zDbgHost();

    virtual zDbgPage* getRootPage() = 0;
    virtual zDbgPage* getCurrentPage() = 0;
    virtual void setCurrentPage(zDbgPage* page) = 0;
    virtual void setOpen(bool open) = 0;
    // Takes ownership.
    virtual void addOverlay(zDbgOverlay* overlay) = 0;
    // Takes the first occurrence off the list, without deleting it.
    virtual void removeOverlay(zDbgOverlay* overlay) = 0;
    // The pointer's movement of this step: touch slot 0's while it holds a
    // touch, else the mouse's.
    virtual zVec2i getPointerMovement() = 0;
};
