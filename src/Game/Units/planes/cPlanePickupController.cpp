/*
 * Flies a delivery plane through a state machine with one state, driven by the owner plane's
 * events. onWorldInitialise records the start, aims the heading at the target point when there is
 * one, sets the side and enters stateDropRun. Each onUpdate ticks the machine with the frame's
 * step, deletes the plane on a stagger frame once it is past the view, and passes the heading to
 * the plane. stateDropRun picks the release rule by the plane's load, and release gates each shot.
 */
#include "Game/Units/planes/cPlanePickupController.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlaneFlightMath.h"
#include "Game/Units/cUnitSight.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

Z_DEFINE_CLASS(cPlanePickupController, cBaddyController)
Z_REGISTER_CLASS(cPlanePickupController, nullptr);

using namespace cStatePhase;

namespace {

template <typename Event>
using Handler = zEventHandlerT<cPlanePickupController, Event>;

} // namespace

cPlanePickupController::cPlanePickupController(const zVec2f& point)
    : targetPoint(point), hasTarget(true), m_machine(this) {
    registerHandlers();
}

cPlanePickupController::cPlanePickupController(float fixedHeading) : heading(fixedHeading), m_machine(this) {
    registerHandlers();
}

void cPlanePickupController::registerHandlers() {
    registerEventHandler(addEventHandler(new Handler<zEventUpdate>(this, &cPlanePickupController::onUpdate)));
    registerEventHandler(
        addEventHandler(new Handler<zEventWorldInitialise>(this, &cPlanePickupController::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new Handler<zEventObjectDeleted>(this, &cPlanePickupController::onObjectDeleted)));
}

// Caches the owner weakly once found, so later calls skip the cast until the plane is gone.
cPlane* cPlanePickupController::getPlane() { return ownerAsPlane(*this, m_plane); }

void cPlanePickupController::debugDraw(zGfx2D&) {}

void cPlanePickupController::onObjectDeleted(zEventObjectDeleted*) {}

// Without a player tank the plane joins the player's side all the same.
void cPlanePickupController::onWorldInitialise(zEventWorldInitialise*) {
    cPlane* plane = getPlane();
    if (!plane)
        return;
    m_startPosition = plane->getPosition();
    m_leadTime = plane->leadTime;
    if (hasTarget) {
        // Seeded with the start distance, so the first cargo tick, being closer, does not read as
        // having passed the point.
        m_previousDistanceSq = (targetPoint - m_startPosition).lengthSq();
        heading = bearing(m_startPosition, targetPoint);
    }
    m_machine.setState(&cPlanePickupController::stateDropRun);
    const cVorlashObject* player = findPlayerTank();
    plane->setTeam(player ? player->getTeam() : cVorlashObject::TEAM_PLAYER);
    if (plane->hasBombs)
        plane->releaseCargo();
}

void cPlanePickupController::onUpdate(zEventUpdate* event) {
    cPlane* plane = getPlane();
    if (!plane)
        return;
    m_step = event->timeStep;
    m_machine.update();
    if (isStaggerFrame() && hasLeftView())
        plane->deleteObject();
    plane->setCourse(heading);
}

// Up the screen, beyond two half-heights above the view's centre; down it, below.
bool cPlanePickupController::hasLeftView() const {
    const cPlane* plane = m_plane.get();
    const zWorld2Layer* layer = plane->getLayer();
    const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    if (!camera)
        return false;
    const float reach = LEAVE_HALF_HEIGHTS * camera->getHalfExtents().y;
    const float centreY = camera->getPosition().y;
    const float y = plane->getPosition().y;
    // With the wrapped heading under a quarter turn either way, the nose points up the screen, so
    // the plane leaves above; heading pi leaves once y passes the centre plus two half-heights.
    if (std::fabs(wrapAngle(heading)) < Z_HALF_PI)
        return y < centreY - reach;
    return y > centreY + reach;
}

int32_t cPlanePickupController::stateDropRun(int32_t phase, int32_t) {
    if (phase != TICK)
        return 0;
    const cPlane* plane = getPlane();
    const zVec2f position = plane->getPosition();
    // Guns only, no target: fires while y lies between the view's minY and maxY, each plus 15, and
    // x lies inside the view.
    if (!plane->hasBombs && !plane->hasCargo && !hasTarget) {
        const zWorld2Layer* layer = plane->getLayer();
        const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
        const zAABB2f* view = camera ? &camera->getViewAabb() : nullptr;
        if (view && view->minY + GUN_VIEW_SHIFT < position.y && position.y < view->maxY + GUN_VIEW_SHIFT &&
            view->minX < position.x && position.x < view->maxX)
            release(m_step, true);
    } else if (plane->hasBombs && isInCameraView(*plane, position, 0.0f)) {
        release(m_step, true);
    } else if (plane->hasCargo && hasTarget) {
        const float distanceSq = (targetPoint - position).lengthSq();
        // Inside 1 unit, or once the distance grows after the point is passed: squared distances
        // 9, 4, 5 release at 5.
        if (distanceSq < OVER_TARGET_SQ || distanceSq > m_previousDistanceSq)
            release(m_step, isOverFreeGround());
        m_previousDistanceSq = distanceSq;
    }
    return 0;
}

void cPlanePickupController::release(float step, bool groundAllows) {
    cPlane* plane = getPlane();
    if (!plane->canFire())
        return;
    // The delay runs only on frames the plane could fire.
    if (releaseDelay > 0.0f)
        releaseDelay -= step;
    // Blocked ground holds the shot but not the delay, so the drop comes on the first free frame
    // after the delay runs out.
    if (releaseDelay <= 0.0f && groundAllows)
        plane->fireWeapon(plane->getPosition(), zVec2f());
}

// Without a map there is no blocked ground.
bool cPlanePickupController::isOverFreeGround() const {
    return !gMapControl || gMapControl->isFreeOnMap(m_plane.get()->getPosition());
}
