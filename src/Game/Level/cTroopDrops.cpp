/*
 * The drop zone waits for the player's tank to begin touching its sensor polygon, then adds a
 * cBaddyCommandoDrops wave to its layer and deletes itself on its next update. The wave counts a
 * timer down by each update's time step and launches a plane each time the timer reaches zero. It
 * deletes itself after its last launch, or at once when there is no player tank.
 */
#include "Game/Level/cTroopDrops.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cZoneBody.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/planes/cGoodyPlanes.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaElement.h"
#include "world2D/zEventContact2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cEnemyDropZone, cVorlashObject)
Z_REGISTER_CLASS(cEnemyDropZone, nullptr);
Z_DEFINE_CLASS(cBaddyCommandoDrops, cVorlashObject)
Z_REGISTER_CLASS(cBaddyCommandoDrops, nullptr);

namespace {

// The planes fly down the view, turned to face it.
constexpr float kPlaneHeading = Z_PI;

} // namespace

cEnemyDropZone::cEnemyDropZone(const cGlaElementZone& element)
    : enemyType((int32_t)element.getEnumProp(u"Enemy Type")), enemyAmount(element.getIntProp(u"Enemy Amount")),
      troopTotal(0) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cEnemyDropZone, zEventUpdate>(this, &cEnemyDropZone::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cEnemyDropZone, zEventContact2>(this, &cEnemyDropZone::onContact)));
    setPosition(element.position.valueAt(0));
    setTeam(TEAM_ENEMY);
    collisionKind = COLLISION_KIND_STRUCTURE;
    addZoneSensorBody(*this, zonePolygonTriangulated(element.points));
    // With an Enemy Amount of 3, troopTotal is three times what commandosPerTroopPlane() returns.
    troopTotal = commandosPerTroopPlane() * enemyAmount;
}

void cEnemyDropZone::onContact(zEventContact2* event) {
    // Triggers once, only when a contact with the player's tank begins, and only while the zone
    // has a layer for the wave to join.
    if (m_triggered || event->state != zEventContact2::STATE_BEGIN || !event->otherObj ||
        event->otherObj != gPlayerTank.get() || !getLayer())
        return;
    m_triggered = true;
    getLayer()->addObject(new cBaddyCommandoDrops(enemyType, enemyAmount));
}

void cEnemyDropZone::onUpdate(zEventUpdate*) {
    if (m_triggered)
        deleteObject();
}

cBaddyCommandoDrops::cBaddyCommandoDrops(int32_t soldierType, int32_t planeCount)
    : soldierType(soldierType), planeCount(planeCount) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBaddyCommandoDrops, zEventUpdate>(this, &cBaddyCommandoDrops::onUpdate)));
    setTeam(TEAM_ENEMY);
}

void cBaddyCommandoDrops::onUpdate(zEventUpdate* event) {
    if (!gPlayerTank.get()) {
        deleteObject();
        return;
    }
    m_launchTimer -= event->timeStep;
    // Launch sets the timer back to the interval instead of adding to it, so any overshoot is
    // dropped. With 3 planes, the launches come near 1, 2 and 3 seconds, and the next update
    // deletes the wave.
    if (launched < planeCount) {
        if (m_launchTimer <= 0.0f)
            launch();
        return;
    }
    deleteObject();
}

// The planes zigzag around the view's centre: c.x, c.x - s, c.x + s,
// c.x - 2s, c.x + 2s, ... with s the view's width over (planes + 1).
void cBaddyCommandoDrops::launch() {
    m_launchTimer = m_launchInterval;
    const zWorld2Camera* camera = getLayer() ? getLayer()->getCamera() : nullptr;
    const zVec2f centre = camera ? camera->getPosition() : zVec2f();
    const zVec2f half = camera ? camera->getHalfExtents() : zVec2f();
    if (launched == 0) {
        m_dropPoint.x = centre.x;
    } else {
        // With 3 planes and half.x of 10, step is 20 / 4 = 5, so the planes fly at c, c - 5 and c
        // + 5.
        const float step = 2.0f * half.x / (float)(planeCount + 1);
        m_dropPoint.x += (launched % 2 == 1 ? -1.0f : 1.0f) * (float)launched * step;
    }
    // The plane starts two half-heights from the view's centre on y, one half-height past the
    // view's edge.
    const zVec2f start(m_dropPoint.x, centre.y - 2.0f * half.y);
    m_dropPoint.y = centre.y + randomRange(-half.y, half.y);
    zVec2f target = m_dropPoint;
    zWorld2Layer* layer = getLayer();
    if (layer && gMapControl && gMapControl->findFreeDropPoint(target)) {
        zWorld2Obj* made = createTroopPlane(*layer, target, soldierType);
        m_plane = made;
        if (made) {
            made->setTransform(start, kPlaneHeading);
            layer->addObject(made);
        }
    }
    // A launch counts even when no free drop point is found or no plane is made.
    ++launched;
}
