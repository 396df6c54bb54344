#pragma once
// How a collected pickup reaches the HUD: a travelling icon
// (cHudTravellingIcon) that flies its look from the pickup's place on the
// screen to the HUD and applies its effect there, and, for boosts, a short
// notification beside the pickup (cBoostPickedUpNotification). The pickups
// place and add what is made. The seam is there for tests only: a maker a
// test puts in it takes the request instead, so that the test can watch it;
// the game never fills it.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <functional>

class cGlaScene;
class zGlaAnimRenderable;
class zWorld2Obj;

struct cPickupHudTestSeam {
    // The icon copies the source's scene state and frame.
    std::function<zWorld2Obj*(zGlaAnimRenderable& source, int32_t amount, int32_t kind, int32_t pickupType)>
        createTravellingIcon;
    std::function<zWorld2Obj*(cGlaScene* scene)> createBoostNotification;
};

cPickupHudTestSeam& pickupHudTestSeam();

// A boost notification stands this far above (toward -y) its pickup.
constexpr float BOOST_NOTIFICATION_RISE = 3.5f;

// The point of the HUD layer that its camera shows where the pickup's
// layer's camera shows the pickup; the pickup's own position when either
// layer or camera is missing.
zVec2f hudPointOf(const zWorld2Obj& pickup);

// A travelling icon showing the source's look, not yet placed or added.
zWorld2Obj* createTravellingIcon(zGlaAnimRenderable& source, int32_t amount, int32_t kind, int32_t pickupType);
// Makes the icon for the collected pickup, places it at hudPointOf and adds
// it to the HUD layer.
void sendTravellingIcon(zWorld2Obj& pickup, zGlaAnimRenderable& anim, int32_t amount, int32_t kind,
                        int32_t pickupType);
// Makes the notification showing the scene, placed above the pickup in the pickup's layer.
void showBoostNotification(zWorld2Obj& pickup, cGlaScene* scene);
