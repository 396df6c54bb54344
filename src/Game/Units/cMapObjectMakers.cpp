/*
 * Provides free functions that let map objects reach shadows, fragments, smoke, vehicles and guns
 * through base types. Each function casts or checks the class first, and does nothing, or returns
 * false or null, when the object is not of the expected kind.
 */
#include "Game/Units/cMapObjectMakers.h"

#include "Game/Effects/cShadowProjector.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "Game/Effects/fire/cFireSource.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Layer.h"

namespace {

cShadowProjector* asShadow(zRenderable2& renderable) {
    return zDynamicCast<cShadowProjector>(&renderable);
}

} // namespace

namespace mapObjectMakers {

zRenderable2* createShadow(const cGlaSceneState* state, float length, int32_t sortLayer) {
    return new cShadowProjector(state, length, sortLayer);
}

void enableShadowUpdates(zRenderable2& renderable) {
    // Renderables that aren't shadow projectors are left untouched, so the caller need not check
    // what it holds.
    if (cShadowProjector* shadow = asShadow(renderable))
        shadow->enableUpdates();
}

void setShadowCasters(zRenderable2& renderable, const cGlaSceneState* state) {
    if (cShadowProjector* shadow = asShadow(renderable))
        shadow->buildCasters(state);
}

void createFragments(cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction) {
    // Without the global fragment manager, no fragments are made.
    if (gFragmentManager)
        gFragmentManager->createFragments(&object, state, direction);
}

void addDamageSmoke(cVorlashObject& object, const zVec2f& dustSize, const zVec2f& firePoint) {
    zWorld2Layer* layer = object.getLayer();
    if (!layer)
        return;
    // The dust takes the object's position and angle, but the fire goes at the given point, which
    // may differ.
    auto* dust = new cEffectDustyExplosion(dustSize);
    dust->setTransform(object.getPosition(), object.getAngle());
    layer->addObject(dust);
    auto* fire = new cFireSource();
    fire->setPosition(firePoint);
    layer->addObject(fire);
}

bool getRamPower(const zWorld2Obj& object, float& ramPower) {
    // ramPower is written only when the object is a vehicle. The caller's value is left unchanged
    // when the result is false.
    if (!object.isKindOf(cVehicleTD::getStaticClass()))
        return false;
    ramPower = static_cast<const cVehicleTD&>(object).ramPower;
    return true;
}

bool isTurretGun(const zWorld2Obj& object) { return object.isKindOf(cFixedGun::getStaticClass()); }

cVorlashObject* createBuildingGun(cGlaElement& marker, float buildingAngle) {
    cFixedGun* gun = createUnitGun(marker, false);
    if (!gun)
        return nullptr;
    const cGlaElementGameObj* placed = zDynamicCast<cGlaElementGameObj>(&marker);
    // The marker's rotation key is in degrees and is converted here. A marker that isn't a
    // game-object element gets 0.
    const float angle = placed ? placed->rotation.valueAt(0) * Z_DEGREES_TO_RADIANS : 0.0f;
    gun->setLocalAngle(angle);
    // Setting both angles to the same value makes the gun start already aimed, with nothing to
    // turn. A building at 1.0 rad with a 90-degree marker gives 2.571 rad.
    gun->targetAngle = gun->currentAngle = buildingAngle + angle;
    const cGlaScene* scene = marker.getSceneProp(u"Scene");
    const float range = scene ? scene->getFloatProp(u"AI Detection Range") : 0.0f;
    // If no controller is made, the gun is returned without one.
    if (zComponent2* controller = createBuildingGunController(*gun, range))
        gun->addComponent(controller);
    return gun;
}

} // namespace mapObjectMakers
