/*
 * Fills the makers and hooks that lower layers declare with answers from the higher layers.
 * Enemies made from definitions get one maker per template, each returning its new object as a
 * cVorlashObject. The map object hooks point mostly at mapObjectMakers functions. The menu hooks
 * read the resource globals at call time. Class tests tell the lower layers which objects are the
 * player's tank, the soldiers and the wall breakers.
 */
#include "Game/App/cGameWiring.h"

#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Level/cBaddySpawner.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Map/cSegmentBreakers.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuHooks.h"
#include "Game/Units/planes/cBaddyControllerPlane.h"
#include "Game/Units/pickups/cHudTravellingIcon.h"
#include "Game/Units/cMapObjectMakers.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/vehicles/cTrain.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/vehicles/cVehicleTD.h"

namespace {

// The objects of "... - Def" definitions for createBaddyFromDef.
void installBaddyMakers() {
    // A building keeps its own team and counts as placed by the level.
    installBaddyMaker(BADDY_TEMPLATE_BUILDING, [](cGlaScene* definition, const zVec2f& position, float angle, int32_t) {
        // The team argument goes unused here, and the position and angle go straight to the
        // constructor.
        auto* building = new cBuildingBit(nullptr, position, angle, definition, 0);
        building->placedByLevel = true;
        return static_cast<cVorlashObject*>(building);
    });
    installBaddyMaker(BADDY_TEMPLATE_SOLDIER,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* soldier = new cSoldier(definition, angle);
                          // Soldiers and planes get their position through setTransform after
                          // construction, because their constructors take only the definition and
                          // the angle. Vehicles and train cars take the position in their
                          // constructors.
                          soldier->setTeam(team);
                          soldier->setTransform(position, angle);
                          return static_cast<cVorlashObject*>(soldier);
                      });
    installBaddyMaker(BADDY_TEMPLATE_VEHICLE,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* vehicle = new cVehicleTD(definition, position, angle);
                          vehicle->setTeam(team);
                          return static_cast<cVorlashObject*>(vehicle);
                      });
    installBaddyMaker(BADDY_TEMPLATE_TRAIN,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* car = new cTrain(definition, position, angle);
                          car->setTeam(team);
                          return static_cast<cVorlashObject*>(car);
                      });
    // An enemy plane flies with its AI.
    installBaddyMaker(BADDY_TEMPLATE_PLANE,
                      [](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                          auto* plane = new cPlane(definition, angle);
                          plane->setTeam(team);
                          plane->setTransform(position, angle);
                          // Of all the makers here, only the plane's adds a controller component
                          // to the object it makes.
                          plane->addComponent(new cBaddyControllerPlane());
                          return static_cast<cVorlashObject*>(plane);
                      });
}

// What props and buildings (Map) ask of the effects, units and level.
void installMapObjectHooks() {
    cMapObjectHooks& hooks = getMapObjectHooks();
    // getMapObjectHooks returns a reference to one shared record, so each assignment here replaces
    // whatever that slot held before.
    hooks.createShadow = mapObjectMakers::createShadow;
    hooks.enableShadowUpdates = mapObjectMakers::enableShadowUpdates;
    hooks.setShadowCasters = mapObjectMakers::setShadowCasters;
    hooks.createExplosion = createUnitExplosion;
    hooks.createFragments = mapObjectMakers::createFragments;
    hooks.addDamageSmoke = mapObjectMakers::addDamageSmoke;
    hooks.getRamPower = mapObjectMakers::getRamPower;
    hooks.dropPickupsFor = dropUnitPickups;
    hooks.isTurretGun = mapObjectMakers::isTurretGun;
    hooks.createBuildingGun = mapObjectMakers::createBuildingGun;
    hooks.createBaddySpawner = [](cGlaElement& marker, cGlaSceneState& buildingState) -> zComponent2* {
        // The spawner is built from the building's marker element and the building's scene state,
        // and is handed back as a plain component.
        return new cBaddySpawner(marker, buildingState);
    };
    hooks.isBaddySpawner = [](const zComponent& component) {
        return component.isKindOf(cBaddySpawner::getStaticClass());
    };
    hooks.isTargetGlow = [](const zComponent& component) {
        return component.isKindOf(cScrollingGlowRenderable::getStaticClass());
    };
}

// What the menu framework asks of the screens built on it.
void installMenuHooks() {
    cMenuHooks& hooks = getMenuHooks();
    // The lambdas read the globals at each call. Before the resources are created, or after they
    // are destroyed, they answer null rather than a set that no longer exists.
    hooks.frontEndSet = []() { return gFrontEndResources ? gFrontEndResources->frontEndSet : nullptr; };
    hooks.hudSet = []() { return gHudResources ? gHudResources->hudSet : nullptr; };
    hooks.createLoadingScreen = [](bool withObjectives) -> cBaseMenu* { return new cLoadingScreen(withObjectives); };
}

} // namespace

void wireGameLayers() {
    installBaddyMakers();
    installMapObjectHooks();
    installMenuHooks();
    // Which objects are the player's tank and the soldiers, for the layers below theirs.
    installPlayerTankTest(
        [](const cVorlashObject& object) { return object.isKindOf(cPlayerTank::getStaticClass()); });
    // Each test takes the object type its lower layer works with: a cVorlashObject for the tank
    // test, any zObject for the soldier test and a zWorld2Obj for the segment breaker test.
    installSoldierTest([](const zObject& object) { return object.isKindOf(cSoldier::getStaticClass()); });
    // Every vehicle, the player's tank and train cars included, breaks the wall pieces it touches.
    installSegmentBreakerTest([](const zWorld2Obj& object) { return object.isKindOf(cVehicleTD::getStaticClass()); });
    // Taken pickups' icons fly to the level's HUD while there is one.
    cHudTravellingIcon::setTargetFinder([](int32_t kind, zVec2f& target) {
        // With no HUD, the target is left as the caller passed it.
        if (gHud)
            gHud->hudTargetPosition(kind, target);
    });
}
