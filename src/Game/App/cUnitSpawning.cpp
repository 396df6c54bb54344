#include "Game/App/cUnitSpawning.h"

#include "Game/Base/cBaddyFactory.h"
#include "Game/Units/cPlayerCamera.h"
#include "Game/Units/cPlayerTank.h"
#include "Game/Units/cTrain.h"
#include "audio/zSoundSource.h"
#include "core/zLog.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Layer.h"

namespace {

constexpr float kDegreesToRadians = 0.017453293f;
constexpr float kListenerInnerRadius = 8.0f;
constexpr float kListenerOuterRadius = 20.0f;
const char16_t* const kPlayerTankName = u"PlayerTank";

zString templateNameOf(const cGlaElement& element) {
    return element.glaTemplate ? element.glaTemplate->name : zString();
}

bool startsWith(const zString& text, const char16_t* prefix) {
    const zString start(prefix);
    return text.size() >= start.size() && text.compare(0, start.size(), start) == 0;
}

} // namespace

cPlayerTank* spawnPlayerTank(zWorld2Layer& layer, cGlaElementGameObj& element) {
    auto* tank = new cPlayerTank(element.position.valueAt(0), -element.rotation.valueAt(0) * kDegreesToRadians);
    tank->setName(kPlayerTankName);
    tank->addComponent(new cPlayerCamera());
    auto* listener = new zSoundListener();
    listener->setInnerRadius(kListenerInnerRadius);
    listener->setOuterRadius(kListenerOuterRadius);
    tank->addComponent(listener);
    layer.addObject(tank);
    return tank;
}

bool spawnUnit(zWorld2Layer& layer, cGlaElementGameObj& element) {
    const zString templateName = templateNameOf(element);
    if (templateName == u"Player - Start") {
        spawnPlayerTank(layer, element);
        return true;
    }
    if (startsWith(templateName, u"Vehicle")) {
        cGlaScene* definition = element.getSceneProp(u"Scene");
        if (!definition)
            return true;
        const bool train = definition->glaTemplate && definition->glaTemplate->name == BADDY_TEMPLATE_TRAIN;
        cVehicleTD* vehicle = train ? new cTrain(element) : new cVehicleTD(element);
        vehicle->setTeam(cVorlashObject::TEAM_ENEMY);
        layer.addObject(vehicle);
        return true;
    }
    if (startsWith(templateName, u"Baddy - Spawner"))
        return false;
    if (startsWith(templateName, u"Baddy - ")) {
        cVorlashObject* baddy = spawnBaddy(&element);
        if (!baddy) {
            logPrintf(u"Unable to spawn baddy [%s] for object [%s]", templateName.c_str(), element.getName().c_str());
            return true;
        }
        baddy->setName(element.getName());
        layer.addObject(baddy);
        return true;
    }
    return false;
}
