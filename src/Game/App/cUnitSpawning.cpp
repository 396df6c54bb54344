/*
 * Turns the placed unit elements of a level scene into game objects on a layer. spawnUnit tests
 * the template name in a fixed order, and spawners are turned away before the general "Baddy - "
 * test because their names also start with that prefix. Each spawn function sets what it decides,
 * such as name, team, script, patrol path or attack zone. It does this, and sends the object its
 * setup events, before adding the object to the layer and returning it.
 */
#include "Game/App/cUnitSpawning.h"

#include "Game/App/cLevelBuildParts.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/resources/cDefinitionScenes.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/player/cPlayerCamera.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/vehicles/cTrain.h"
#include "audio/zSoundSource.h"
#include "core/math/zMathUtil.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zWorld2Layer.h"

namespace {
constexpr float kListenerInnerRadius = 8.0f;
constexpr float kListenerOuterRadius = 20.0f;
const char16_t* const kPlayerTankName = u"PlayerTank";
const zString kSceneProperty = u"Scene";
const zString kPathProperty = u"Path";
const zString kAttackZoneProperty = u"Attack Zone";
const zString kScriptProperty = u"Script";

// Gives an empty name when the element has no template, which then matches none of spawnUnit's
// tests.
zString templateNameOf(const cGlaElement& element) {
    return element.glaTemplate ? element.glaTemplate->name : zString();
}

// Sent when "Path" is set, with the path object of that name or none.
void sendPatrolPath(zWorld2Layer& layer, const cGlaElement& element, zWorld2Obj& unit) {
    // No event is sent when "Path" is empty. When the name matches no object, or an object that is
    // not a path, the event carries null.
    const zString& pathName = element.getElementNameProp(kPathProperty);
    if (pathName.empty())
        return;
    cEventSetPatrolPath event(dynamic_cast<cPathObject*>(layer.getObjectByName(pathName)));
    unit.sendEvent(&event);
}

} // namespace

cPlayerTank* spawnPlayerTank(zWorld2Layer& layer, cGlaElementGameObj& element) {
    // Reads the values at 0 of the element's position and rotation. The rotation is negated and
    // turned from degrees into radians, so 90 becomes about -1.571.
    auto* tank = new cPlayerTank(element.position.valueAt(0), -element.rotation.valueAt(0) * Z_DEGREES_TO_RADIANS);
    tank->setName(kPlayerTankName);
    // The camera and the sound listener are components, so they move with the tank.
    tank->addComponent(new cPlayerCamera());
    auto* listener = new zSoundListener();
    listener->setInnerRadius(kListenerInnerRadius);
    listener->setOuterRadius(kListenerOuterRadius);
    tank->addComponent(listener);
    layer.addObject(tank);
    return tank;
}

cVehicleTD* spawnPlacedVehicle(zWorld2Layer& layer, cGlaElementGameObj& element) {
    cGlaScene* definition = findElementScene(element, kSceneProperty);
    // Without a definition scene nothing is made or added, and no log line is written.
    if (!definition)
        return nullptr;
    // Only a definition whose template is BADDY_TEMPLATE_TRAIN gives a cTrain; every other
    // definition gives a plain cVehicleTD.
    const bool train = definition->glaTemplate && definition->glaTemplate->name == BADDY_TEMPLATE_TRAIN;
    cVehicleTD* vehicle = train ? new cTrain(element) : new cVehicleTD(element);
    vehicle->setTeam(cVorlashObject::TEAM_ENEMY);
    sendPatrolPath(layer, element, *vehicle);
    if (zScript* script = element.getScriptProp(kScriptProperty))
        vehicle->addComponent(new zScriptComponent(script));
    layer.addObject(vehicle);
    return vehicle;
}

cVorlashObject* spawnPlacedEnemy(zWorld2Layer& layer, cGlaElementGameObj& element) {
    cVorlashObject* baddy = spawnBaddy(&element);
    // spawnBaddy decides from the element's definition; a null result leaves the layer untouched.
    if (!baddy) {
        logPrintf(u"Unable to spawn baddy [%s] for object [%s]\n", templateNameOf(element).c_str(),
                  element.getName().c_str());
        return nullptr;
    }
    baddy->setName(element.getName());
    sendPatrolPath(layer, element, *baddy);
    const zString& zoneName = element.getElementNameProp(kAttackZoneProperty);
    if (!zoneName.empty()) {
        // The zone is passed by name and is not looked up here.
        cEventSetAttackZone event(zoneName);
        baddy->sendEvent(&event);
    }
    layer.addObject(baddy);
    return baddy;
}

// Returns true once a unit branch is taken, even if that spawn made nothing. For example, "Baddy -
// Spawner A" returns false, while "Baddy - Tank" spawns an enemy and returns true.
bool spawnUnit(zWorld2Layer& layer, cGlaElementGameObj& element) {
    const zString templateName = templateNameOf(element);
    if (templateName == PLAYER_START_TEMPLATE) {
        spawnPlayerTank(layer, element);
        return true;
    }
    if (startsWith(templateName, u"Vehicle")) {
        spawnPlacedVehicle(layer, element);
        return true;
    }
    // This must stay above the "Baddy - " test, which would otherwise also catch spawners.
    if (startsWith(templateName, u"Baddy - Spawner"))
        return false;
    if (startsWith(templateName, u"Baddy - ")) {
        spawnPlacedEnemy(layer, element);
        return true;
    }
    return false;
}
