// What props, buildings and the mover ask of the layers above the map:
// shadows, explosions, debris and damage smoke from the effects; ramming
// vehicles, turret guns with their AI and item drops from the units; and
// the glow's outline of a one-part building. Installed at start-up.

#include "Game/Base/cMoverController.h"
#include "Game/Effects/cEffectExplosions.h"
#include "Game/Effects/cFireSource.h"
#include "Game/Effects/cFragmentManager.h"
#include "Game/Effects/cScrollingGlow.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Units/cFixedGun.h"
#include "Game/Units/cUnitHooks.h"
#include "Game/Units/cVehicleTD.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Layer.h"

namespace {

constexpr float kDegreesToRadians = 0.017453293f;

cShadowProjector* asShadow(zRenderable2& renderable) {
    return renderable.isKindOf(cShadowProjector::getStaticClass()) ? static_cast<cShadowProjector*>(&renderable)
                                                                   : nullptr;
}

void addDamageSmoke(cVorlashObject& object, const zVec2f& dustSize, const zVec2f& firePoint) {
    zWorld2Layer* layer = object.getLayer();
    if (!layer)
        return;
    auto* dust = new cEffectDustyExplosion(dustSize);
    dust->setTransform(object.getPosition(), object.getAngle());
    layer->addObject(dust);
    auto* fire = new cFireSource();
    fire->setPosition(firePoint);
    layer->addObject(fire);
}

bool getRamPower(const zWorld2Obj& object, float& ramPower) {
    if (!object.isKindOf(cVehicleTD::getStaticClass()))
        return false;
    ramPower = static_cast<const cVehicleTD&>(object).ramPower;
    return true;
}

cVorlashObject* createBuildingGun(cGlaElement& marker, float buildingAngle) {
    cFixedGun* gun = createUnitGun(marker, false);
    if (!gun)
        return nullptr;
    const float angle = marker.isKindOf(cGlaElementGameObj::getStaticClass())
                            ? static_cast<cGlaElementGameObj&>(marker).rotation.valueAt(0) * kDegreesToRadians
                            : 0.0f;
    gun->setLocalAngle(angle);
    gun->targetAngle = gun->currentAngle = buildingAngle + angle;
    const cGlaScene* scene = marker.getSceneProp(u"Scene");
    const float range = scene ? scene->getFloatProp(u"AI Detection Range") : 0.0f;
    if (zComponent2* controller = createBuildingGunController(*gun, range))
        gun->addComponent(controller);
    return gun;
}

void fireIfGun(zWorld2Obj& object) {
    if (object.isKindOf(cFixedGun::getStaticClass()))
        static_cast<cFixedGun&>(object).fire();
}

void followOwner(zRenderable2& renderable) {
    cShadowProjector* shadow = asShadow(renderable);
    if (shadow && !shadow->areUpdatesEnabled())
        shadow->enableUpdates();
}

bool install() {
    cMapObjectHooks& hooks = getMapObjectHooks();
    hooks.createShadow = [](const cGlaSceneState* state, float length, int32_t sortLayer) -> zRenderable2* {
        return new cShadowProjector(state, length, sortLayer);
    };
    hooks.enableShadowUpdates = [](zRenderable2& renderable) {
        if (cShadowProjector* shadow = asShadow(renderable))
            shadow->enableUpdates();
    };
    hooks.setShadowCasters = [](zRenderable2& renderable, const cGlaSceneState* state) {
        if (cShadowProjector* shadow = asShadow(renderable))
            shadow->buildCasters(state);
    };
    hooks.createExplosion = createUnitExplosion;
    hooks.createFragments = [](cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction) {
        if (gFragmentManager)
            gFragmentManager->createFragments(&object, state, direction);
    };
    hooks.addDamageSmoke = addDamageSmoke;
    hooks.getRamPower = getRamPower;
    hooks.dropPickupsFor = dropUnitPickups;
    hooks.isTurretGun = [](const zWorld2Obj& object) { return object.isKindOf(cFixedGun::getStaticClass()); };
    hooks.createBuildingGun = createBuildingGun;
    cScrollingGlow::setSinglePartFinder(findSinglePart);
    cMoverController::installGunTrigger(fireIfGun);
    cMoverController::installShadowFollower(followOwner);
    return true;
}

[[maybe_unused]] const bool s_installed = install();

} // namespace
