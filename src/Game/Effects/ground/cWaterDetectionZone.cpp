/*
 * Shore sensor for one water outline: the constructor makes a static body in the water-detection
 * group and adds it as a component. Each addPolygon call attaches another sensor polygon, in the
 * same group at zero offset, to that body.
 */
#include "Game/Effects/ground/cWaterDetectionZone.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cWaterDetectionZone, cVorlashObject)
Z_REGISTER_CLASS(cWaterDetectionZone, nullptr);

cWaterDetectionZone::cWaterDetectionZone() : body(new zRigidBody2(zRigidBody2::BODY_STATIC)) {
    body->setGroup(GROUP_WATER_DETECTION);
    addComponent(body);
}

void cWaterDetectionZone::addPolygon(const std::vector<zVec2f>& points) {
    auto* shape = new zCollisionPoly2(points);
    shape->setOffset(zVec2f());
    shape->setSensor(true);
    shape->setGroup(GROUP_WATER_DETECTION);
    body->addShape(shape);
}
