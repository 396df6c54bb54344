/*
 * Turns a collected pickup into HUD objects: a travelling icon placed at the HUD point that
 * matches the pickup's screen position, and a boost notification placed in the pickup's own layer.
 * Both makers first consult the test seam held in a function-local static, so a filled seam
 * replaces construction for the whole program.
 */
#include "Game/Units/pickups/cPickupHud.h"

#include "Game/Base/objects/cHudLayer.h"
#include "Game/Units/player/cBoostPickedUpNotification.h"
#include "Game/Units/pickups/cHudTravellingIcon.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

// A function-local static, built on the first call and shared by every caller.
cPickupHudTestSeam& pickupHudTestSeam() {
    static cPickupHudTestSeam s_makers;
    return s_makers;
}

zVec2f hudPointOf(const zWorld2Obj& pickup) {
    const zVec2f position = pickup.getPosition();
    zWorld2Layer* layer = pickup.getLayer();
    zWorld2Layer* hud = getHudLayer(pickup.getWorld());
    zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    zWorld2Camera* hudCamera = hud ? hud->getCamera() : nullptr;
    if (!camera || !hudCamera)
        return position;
    // The mapping goes through screen pixels: the pickup layer's camera gives an integer screen
    // point, which the HUD camera turns back into HUD world space. This lets the icon appear where
    // the pickup was drawn even when the two cameras differ.
    const zVec2i screen = camera->worldToScreen(position);
    return hudCamera->screenToWorld(zVec2f((float)screen.x, (float)screen.y));
}

zWorld2Obj* createTravellingIcon(zGlaAnimRenderable& source, int32_t amount, int32_t kind, int32_t pickupType) {
    const cPickupHudTestSeam& makers = pickupHudTestSeam();
    return makers.createTravellingIcon ? makers.createTravellingIcon(source, amount, kind, pickupType)
                                       : new cHudTravellingIcon(&source, amount, kind, pickupType);
}

void sendTravellingIcon(zWorld2Obj& pickup, zGlaAnimRenderable& anim, int32_t amount, int32_t kind,
                        int32_t pickupType) {
    zWorld2Layer* hud = getHudLayer(pickup.getWorld());
    // Without a HUD layer no icon is made at all, so the seam is not called either.
    if (!hud)
        return;
    if (zWorld2Obj* icon = createTravellingIcon(anim, amount, kind, pickupType)) {
        icon->setPosition(hudPointOf(pickup));
        hud->addObject(icon);
    }
}

void showBoostNotification(zWorld2Obj& pickup, cGlaScene* scene) {
    const cPickupHudTestSeam& makers = pickupHudTestSeam();
    zWorld2Layer* layer = pickup.getLayer();
    if (!layer)
        return;
    zWorld2Obj* notification =
        makers.createBoostNotification ? makers.createBoostNotification(scene) : new cBoostPickedUpNotification(scene);
    if (notification) {
        // Subtracting the rise from y puts the notification 3.5 units toward -y; a pickup at (10,
        // 20) gets it at (10, 16.5).
        notification->setPosition(pickup.getPosition() - zVec2f(0.0f, BOOST_NOTIFICATION_RISE));
        layer->addObject(notification);
    }
}
