/*
 * Moves the owner layer's camera to follow the owner object. Each update, and once with a zero
 * step at world initialisation, follow eases a look-ahead offset toward a point set by the gun's
 * or owner's heading. It then places the camera at the owner plus that offset, pushed inside the
 * layer bounds, and rebuilds the layer's activation and deactivation rectangles around the new
 * centre. The debug slider row reads and writes the camera zoom within fixed limits.
 */
#include "Game/Units/player/cPlayerCamera.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/debug/zDbgVarSlider.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cPlayerCamera, zComponent2)
Z_REGISTER_CLASS(cPlayerCamera, nullptr);

namespace {

constexpr float kViewScaleStep = 1.0f;

// The edges of the range pushed inside the bounds, the maximum edge last.
float clampToBounds(float centre, float half, float minEdge, float maxEdge) {
    if (centre - half < minEdge)
        centre += minEdge - (centre - half);
    if (centre + half > maxEdge)
        centre -= (centre + half) - maxEdge;
    return centre;
}

} // namespace

cPlayerCamera::cPlayerCamera() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlayerCamera, zEventUpdate>(this, &cPlayerCamera::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPlayerCamera, zEventWorldInitialise>(this, &cPlayerCamera::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPlayerCamera, cEventPlayerDestroyed>(this, &cPlayerCamera::onPlayerDestroyed)));
    m_debug.setName(u"Game");
    m_debug.addElement(
        new zDbgVarSliderMethod<cPlayerCamera>(u"View Scale", this, &cPlayerCamera::viewScaleRow));
}

void cPlayerCamera::onUpdate(zEventUpdate* event) { follow(event->timeStep); }

// A zero step leaves the look offset unchanged, so initialisation only places the camera and the
// rectangles.
void cPlayerCamera::onWorldInitialise(zEventWorldInitialise*) { follow(0.0f); }

void cPlayerCamera::onPlayerDestroyed(cEventPlayerDestroyed*) {}

void cPlayerCamera::follow(float dt) {
    zWorld2Obj* owner = getWorldObj();
    zWorld2Layer* layer = getLayer();
    zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    if (!owner || !camera)
        return;
    // When the owner is a vehicle with a gun, the view leads along the turret's angle rather than
    // the hull's.
    const cVehicleTD* vehicle = zDynamicCast<cVehicleTD>(owner);
    const float heading = vehicle && vehicle->gun ? vehicle->gun->getAngle() : owner->getAngle();
    camera->updateView();
    const zVec2f half = camera->getHalfExtents();
    // The target offset is (0, -(half.y - 6.5)) turned by the heading; with half.y 20 it is 13.5
    // units long.
    const zVec2f wanted = turnedBy(zVec2f(0.0f, -(half.y - LOOK_AHEAD_MARGIN)), heading);
    // Each axis closes EASING times dt of its remaining gap; at dt 0.1 the offset moves 8.5% of
    // the way. A dt above about 1.18 makes the factor exceed 1.
    lookOffset.x += (wanted.x - lookOffset.x) * EASING * dt;
    lookOffset.y += (wanted.y - lookOffset.y) * EASING * dt;

    zVec2f centre = owner->getPosition() + lookOffset;
    const zAABB2f& bounds = layer->getBoundsRect();
    centre.x = clampToBounds(centre.x, half.x, bounds.minX, bounds.maxX);
    centre.y = clampToBounds(centre.y, half.y, bounds.minY, bounds.maxY);
    camera->setPosition(centre);
    camera->updateView();

    // Half extents 20 by 15 give an activation rectangle reaching 22 by 16.5 from the centre, and
    // a deactivation rectangle reaching 26 by 20.5.
    const zVec2f reach = half * ACTIVATION_SCALE;
    layer->getActivationRect() = zAABB2f(centre.x - reach.x, centre.y - reach.y, centre.x + reach.x, centre.y + reach.y);
    layer->getDeactivationRect() =
        zAABB2f(centre.x - reach.x - DEACTIVATION_MARGIN, centre.y - reach.y - DEACTIVATION_MARGIN,
                centre.x + reach.x + DEACTIVATION_MARGIN, centre.y + reach.y + DEACTIVATION_MARGIN);
}

// Answers each slider query: minimum 1, maximum 128, step 1. Get and set go to the camera zoom;
// with no layer or camera, get reads 0 and set is ignored.
void cPlayerCamera::viewScaleRow(zDbgVarSliderValue* value) {
    zWorld2Layer* layer = getLayer();
    zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    switch (value->op) {
    case zDbgVarSliderValue::OP_MIN:
        value->value = MIN_VIEW_SCALE;
        break;
    case zDbgVarSliderValue::OP_MAX:
        value->value = MAX_VIEW_SCALE;
        break;
    case zDbgVarSliderValue::OP_STEP:
        value->value = kViewScaleStep;
        break;
    case zDbgVarSliderValue::OP_GET:
        value->value = camera ? camera->getZoom() : 0.0f;
        break;
    case zDbgVarSliderValue::OP_SET:
        if (camera)
            camera->setZoom(value->value);
        break;
    }
}
