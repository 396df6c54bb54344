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
    virtual void onDeactivate() {}
    virtual void onActivate() {}
    virtual void onScreenSize(int32_t width, int32_t height) {
        (void)width;
        (void)height;
    }
};

// The game's factory: a new application on the heap, owned by the engine.
zApplication* createApplication();
