/*
 * Launches a wave of bombers or transports after commit. World initialisation fixes startPoint
 * from the camera. Each update after commit counts down the launch timer and calls launch, which
 * fans the launch point sideways and adds a plane to the layer. The power deletes itself once
 * every plane has had its turn, on cancel, or when the tank is gone.
 */
#include "Game/Units/powers/cGoodyPlaneAttack.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cMapControl.h"
#include "Game/Units/planes/cGoodyPlanes.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

Z_DEFINE_CLASS(cGoodyPlaneAttack, cPowerAttack)
Z_REGISTER_CLASS(cGoodyPlaneAttack, nullptr);

const char16_t* const cGoodyPlaneAttack::BOMBER_MODEL = u"Lancaster";
const char16_t* const cGoodyPlaneAttack::TRANSPORT_MODEL = u"Dakota";

cGoodyPlaneAttack::cGoodyPlaneAttack(int32_t kind) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cGoodyPlaneAttack, zEventWorldInitialise>(this, &cGoodyPlaneAttack::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cGoodyPlaneAttack, zEventUpdate>(this, &cGoodyPlaneAttack::onUpdate)));
    itemKind = kind;
    instant = true;
    if (kind == ITEM_AIR_STRIKE) {
        planeModel = BOMBER_MODEL;
    } else if (kind == ITEM_SUPPLY_DROP) {
        planeModel = TRANSPORT_MODEL;
        isSupply = true;
    }
}

void cGoodyPlaneAttack::onWorldInitialise(zEventWorldInitialise*) {
    const zWorld2Camera* camera = getLayer() ? getLayer()->getCamera() : nullptr;
    // startPoint lies START_DEPTH half heights from the camera centre along y: camera y 100 and
    // half height 50 give y 250.
    if (camera)
        startPoint = camera->getPosition() + zVec2f(0.0f, START_DEPTH * camera->getHalfExtents().y);
}

void cGoodyPlaneAttack::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    // A cancel ends the power whether or not it was committed.
    if (!gPlayerTank.get() || cancelled) {
        deleteObject();
        return;
    }
    if (!committed)
        return;
    // The timer starts at the interval, so the first plane leaves one interval after commit.
    m_launchTimer -= event->timeStep;
    if (m_planesLaunched < m_planeCount && m_launchTimer <= 0.0f) {
        m_launchTimer = m_launchInterval;
        launch(m_planesLaunched);
        ++m_planesLaunched;
    } else if (m_planesLaunched >= m_planeCount) {
        deleteObject();
    }
}

void cGoodyPlaneAttack::launch(int32_t plane) {
    zWorld2Layer* layer = getLayer();
    const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    if (!camera)
        return;
    const zVec2f half = camera->getHalfExtents();
    // With half width 400 and three planes the spacing is 200. The running x goes to start, then
    // start minus 200, then plus 400 to reach start plus 200.
    const float spacing = 2.0f * half.x / (float)(m_planeCount + 1);
    if (plane == 0)
        m_launchPoint = startPoint;
    else if (plane % 2 == 1)
        m_launchPoint.x -= (float)plane * spacing;
    else
        m_launchPoint.x += (float)plane * spacing;
    m_launchPoint.y = startPoint.y;

    zWorld2Obj* made = nullptr;
    if (isSupply) {
        zVec2f dropPoint(m_launchPoint.x, camera->getPosition().y + randomRange(-half.y, half.y));
        // A transport with no free drop point is skipped, yet onUpdate still counts it as
        // launched.
        if (!gMapControl || !gMapControl->findFreeDropPoint(dropPoint))
            return;
        made = createTransportPlane(*layer, planeModel, dropPoint);
    } else {
        made = createBomberPlane(*layer, planeModel, m_flightDirection.angle());
    }
    m_lastPlane = made;
    if (made) {
        made->setPosition(m_launchPoint);
        layer->addObject(made);
    }
}
