#pragma once
// What the world, its cameras and camera renderers need of the engine above
// them: the renderer they draw with, the display scale of the viewport and
// the current fixed-step time. The engine installs itself as the host.
// Without a host nothing is drawn, the display scale is 1 and the time is
// the default fixed step.

#include "core/math/zVec2f.h"

class zEventUpdate;
class zRenderer;

class zWorld2Host {
public:
    // The installed host, or null.
    static zWorld2Host* getInstance();
    // Null uninstalls.
    static void install(zWorld2Host* host);

    // The host's renderer, or null without a host.
    static zRenderer* getRenderer();
    static zVec2f getDisplayScale();
    // Fills the event's time step, steps per second and time scale.
    static void fillTime(zEventUpdate& event);

    virtual ~zWorld2Host();

    virtual zRenderer* getWorldRenderer() = 0;
    virtual zVec2f getWorldDisplayScale() const = 0;
    virtual void fillWorldTime(zEventUpdate& event) const = 0;
};
