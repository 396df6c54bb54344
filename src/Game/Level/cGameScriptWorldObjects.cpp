// The script functions that destroy objects, empty kill zones, switch the
// AI, fire guns, change activation and collision, spawn rolling bombs and ask
// after buildings. Each takes its object as the first argument, unless it
// works on the calling object.

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"
#include "Game/Level/cObjectTree.h"
#include "Game/Level/cPropMover.h"
#include "Game/Level/cTimedDestroy.h"
#include "Game/Level/cZone.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Units/cMoverController.h"
#include "Game/Units/guns/cControllerFixedGun.h"
#include "Game/Units/vehicles/cControllerTrain.h"
#include "Game/Units/vehicles/cRollingBomb.h"
#include "Game/Units/vehicles/cTrain.h"
#include "core/zDynamicCast.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <lua.hpp>

namespace {

// The AI components removeAI takes away, one pass each, in this order.
const zClass* removedControllerClass(int pass) {
    switch (pass) {
    case 0:
        return cControllerFixedGun::getStaticClass();
    case 1:
        return cControllerVehicleFixedGun::getStaticClass();
    default:
        return cControllerTrain::getStaticClass();
    }
}
constexpr int kRemoveAiPasses = 3;

void makeBuildingCollision(cVorlashObject& object) {
    object.collisionKind = COLLISION_KIND_STRUCTURE;
    if (zRigidBody2* body = object.getBody())
        for (zCollisionFixture2* shape : body->getShapes())
            object.applyCollisionFilter(shape);
    for (zWorld2Obj* child : object.getChildren())
        if (cVorlashObject* part = castToVorlashObject(child))
            makeBuildingCollision(*part);
}

} // namespace

namespace gameScript {

int destroyObject(lua_State* state) {
    if (!scriptNumbersFit(state, "destroyObject", {{2, ScriptNumber::SECONDS}}))
        return 0;
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object)
        return 0;
    if (scriptIsNumberArg(state, 2))
        object->addComponent(new cTimedDestroy(scriptFloatArg(state, 2)));
    else
        sendPlainDestroyToFamily(*object);
    return 0;
}

int killAllInZone(lua_State* state) {
    if (!scriptNumbersFit(state, "killAllInZone", {{2, ScriptNumber::SECONDS}}))
        return 0;
    auto* zone = zDynamicCast<cZone>(scriptObjectArg(state, 1));
    if (!zone)
        return 0;
    if (scriptIsNumberArg(state, 2))
        zone->addComponent(new cTimedKillAll(scriptFloatArg(state, 2)));
    else
        zone->killAll();
    return 0;
}

// The train keeps its controller; its hit points follow the switch. A train
// without a controller is left as it is.
int enableAI(lua_State* state) {
    if (scriptArgCount(state) < 2)
        return 0;
    auto* train = zDynamicCast<cTrain>(scriptObjectArg(state, 1));
    if (!train)
        return 0;
    auto* controller = static_cast<cControllerTrain*>(train->findComponent(cControllerTrain::getStaticClass()));
    if (!controller)
        return 0;
    const bool enabled = scriptTruthArg(state, 2);
    controller->setEnabled(enabled);
    train->setHitPoints(enabled ? train->maxHitPoints : 0.0f);
    return 0;
}

// A name that is no text sends nothing.
int playGunAnim(lua_State* state) {
    size_t length = 0;
    const char* name = scriptTextArg(state, 2, length);
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object || !name)
        return 0;
    cEventPlayGunAnim event(widenScriptText(name, length));
    object->sendEventRecursive(&event);
    return 0;
}

int removeAI(lua_State* state) {
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object)
        return 0;
    for (int pass = 0; pass < kRemoveAiPasses; ++pass)
        removeFirstComponentInTree(*object, removedControllerClass(pass));
    return 0;
}

int fireGuns(lua_State* state) {
    if (!scriptNumbersFit(state, "fireGuns", {{2, ScriptNumber::SECONDS}, {3, ScriptNumber::SECONDS}}))
        return 0;
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object)
        return 0;
    const float delay = scriptFloatArg(state, 2);
    const float duration = scriptFloatArg(state, 3);
    // A duration of 0 fires without end.
    propMoverOf(*object).setFiring(delay, duration);
    return 0;
}

int setAutoActivation(lua_State* state) {
    if (zWorld2Obj* object = scriptObjectArg(state, 1))
        object->setActivationMode(scriptTruthArg(state, 2) ? zWorld2Obj::ACTIVATION_AREA
                                                           : zWorld2Obj::ACTIVATION_ALWAYS);
    return 0;
}

int setBuildingCollision(lua_State* state) {
    if (cVorlashObject* object = castToVorlashObject(scriptObjectArg(state, 1)))
        makeBuildingCollision(*object);
    return 0;
}

// At (x, y) pixels, turned by the degrees, rolling at the speed (world units
// per second) along its own y axis, in the caller's layer.
int spawnRollingBomb(lua_State* state) {
    if (!scriptNumbersFit(state, "spawnRollingBomb",
                          {{1, ScriptNumber::PIXELS},
                           {2, ScriptNumber::PIXELS},
                           {3, ScriptNumber::DEGREES},
                           {4, ScriptNumber::SPEED}}))
        return 0;
    zWorld2Obj* caller = scriptCaller(state);
    if (!caller || !caller->getLayer())
        return 0;
    const zVec2f position(scriptWorldUnitsArg(state, 1), scriptWorldUnitsArg(state, 2));
    const float angle = scriptRadiansArg(state, 3);
    const float speed = scriptFloatArg(state, 4);
    auto* bomb = new cRollingBomb();
    bomb->setTransform(position, angle);
    zVec2f velocity(0.0f, speed);
    velocity.rotate(angle);
    if (zRigidBody2* body = bomb->getBody())
        body->setLinearVelocity(velocity);
    caller->getLayer()->addObject(bomb);
    return 0;
}

int isBuildingAlive(lua_State* state) {
    const cVorlashObject* caller = castToVorlashObject(scriptCaller(state));
    const bool alive = caller && caller->isKindOf(cBuildingBit::getStaticClass()) && !caller->destroyed;
    lua_pushboolean(state, alive ? 1 : 0);
    return 1;
}

} // namespace gameScript
