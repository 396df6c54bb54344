#pragma once
// What the AI tests put in front of a unit: a stand-in player tank (the one
// `gPlayerTank` names) and walls, each a static round body on the layer.

#include "game/Effects/support/ExplosionTestSupport.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

namespace aitargets {

// Gives the object a static circle of that radius, places it, adds it to the layer and sets its team.
template <typename T>
T* placeRoundBody(zWorld2Layer& layer, const zVec2f& at, int32_t team, int32_t kind, float radius, T* object) {
    object->collisionKind = kind;
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    body->addShape(new zCollisionSphere2(radius));
    object->addComponent(body);
    object->setPosition(at);
    object->radius = radius;
    object->lastSafePosition = at;
    layer.addObject(object);
    object->setTeam(team);
    return object;
}

// A ground object of the player's side whose class is named "cPlayerTank"; it becomes gPlayerTank.
inline cVorlashObject* addPlayer(zWorld2Layer& layer, const zVec2f& at) {
    cVorlashObject* player =
        placeRoundBody(layer, at, cVorlashObject::TEAM_PLAYER, COLLISION_KIND_GROUND, 0.5f,
                       new explosiontest::StandIn(u"cPlayerTank", cVorlashObject::TEAM_PLAYER));
    gPlayerTank = player;
    return player;
}

// A structure of the enemy side.
inline cVorlashObject* addWall(zWorld2Layer& layer, const zVec2f& at, float radius) {
    return placeRoundBody(layer, at, cVorlashObject::TEAM_ENEMY, COLLISION_KIND_STRUCTURE, radius,
                          new cVorlashObject());
}

} // namespace aitargets
