#pragma once
// The seam between the engine and a game: the engine steps, draws and
// notifies one application object that the game's factory creates.

#include "core/zEventHandlerObject.h"
#include "platform/zTimeInfo.h"

#include <cstdint>

class zApplication : public zEventHandlerObject {
    Z_DECLARE_CLASS(zApplication)
public:
    zApplication() = default;

    virtual void update(zTimeInfo& time) { (void)time; }
    virtual void draw() {}
    // One step of what shows while a long load runs (a loading screen); the
    // rest of the game stands still. Drawn with draw().
    virtual void updateLoading(zTimeInfo& time) { (void)time; }
    virtual void onDeactivate() {}
    virtual void onActivate() {}
    virtual void onScreenSize(int32_t width, int32_t height) {
        (void)width;
        (void)height;
    }
};

// The game's factory: a new application on the heap, owned by the engine.
zApplication* createApplication();
