#pragma once
// What the shop asks of the HUD's travelling pickup icons: an icon that
// starts at a screen point of a layer and flies to its counter, where it
// applies nothing further (the buyer has already changed the stats). The
// travelling icons install the link; without one no icon flies and one line
// says so.

#include "core/math/zVec2f.h"

#include <cstdint>

class zWorld2Layer;

class cPickupIconLink {
public:
    // The installed link, or null.
    static cPickupIconLink* get();
    // Null uninstalls.
    static void install(cPickupIconLink* link);

    virtual ~cPickupIconLink();

    // An icon of the pickup type's look with the amount and icon kind.
    virtual void launch(zWorld2Layer* layer, const zVec2f& screenPoint, int32_t amount, int32_t kind,
                        int32_t pickupType) = 0;
};

// Through the installed link; without one, logged once and nothing flies.
void launchPickupIcon(zWorld2Layer* layer, const zVec2f& screenPoint, int32_t amount, int32_t kind,
                      int32_t pickupType);
