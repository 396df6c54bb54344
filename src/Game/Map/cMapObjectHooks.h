#pragma once
// What props and buildings ask of the layers above the map: their shadows,
// explosions, debris and damage smoke (effects), the vehicles that ram
// them, their turret guns and item drops (units) and their enemy spawners
// (level). Each layer installs its part at start-up; the tests install
// theirs to watch the requests. A call without an installed maker makes
// nothing and logs one line per kind and run.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <functional>

class cGlaElement;
class cGlaSceneState;
class cPickupDrop;
class cVorlashObject;
class zComponent;
class zComponent2;
class zRenderable2;
class zWorld2Obj;

struct cMapObjectHooks {
    // A shadow of the state's casters, drawn on the sort layer; not yet added.
    std::function<zRenderable2*(const cGlaSceneState* state, float length, int32_t sortLayer)> createShadow;
    // The shadow follows its moving owner from now on.
    std::function<void(zRenderable2& shadow)> enableShadowUpdates;
    // The shadow takes the casters of another state.
    std::function<void(zRenderable2& shadow, const cGlaSceneState* state)> setShadowCasters;
    // The explosion of a destroyed object: size index, source, explosion kind, critical hit.
    std::function<void(int32_t size, cVorlashObject& source, int32_t kind, bool critical)> createExplosion;
    // The object's picture broken into debris thrown along the direction.
    std::function<void(cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction)> createFragments;
    // A dust cloud of the size at the object's place and a fire at the point (world units), in its layer.
    std::function<void(cVorlashObject& object, const zVec2f& dustSize, const zVec2f& firePoint)> addDamageSmoke;

    // The ram power of a vehicle; false for anything that is not one.
    std::function<bool(const zWorld2Obj& object, float& ramPower)> getRamPower;
    // The pickups a destroyed object leaves.
    std::function<void(cVorlashObject& source, const cPickupDrop& drop)> dropPickupsFor;
    // Whether the object is a turret gun.
    std::function<bool(const zWorld2Obj& object)> isTurretGun;
    // The turret gun a building's "Fixed Gun" marker names, aimed from the
    // building's angle and driven by its AI; none when the marker names none.
    std::function<cVorlashObject*(cGlaElement& marker, float buildingAngle)> createBuildingGun;

    // The enemy spawner a "Baddy - Spawner" marker of the state adds to its building.
    std::function<zComponent2*(cGlaElement& marker, cGlaSceneState& state)> createBaddySpawner;
    // Whether a component is an enemy spawner (level) or an objective
    // target's glow (effects): a destroyed building drops both.
    std::function<bool(const zComponent& component)> isBaddySpawner;
    std::function<bool(const zComponent& component)> isTargetGlow;
};

cMapObjectHooks& getMapObjectHooks();

// The calls through the hooks.
namespace mapobject {

zRenderable2* createShadow(const cGlaSceneState* state, float length, int32_t sortLayer);
void enableShadowUpdates(zRenderable2& shadow);
void setShadowCasters(zRenderable2& shadow, const cGlaSceneState* state);
void createExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical);
void createFragments(cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction);
void addDamageSmoke(cVorlashObject& object, const zVec2f& dustSize, const zVec2f& firePoint);
// False, with nothing written, for anything that is not a vehicle.
bool getRamPower(const zWorld2Obj& object, float& ramPower);
void dropPickupsFor(cVorlashObject& source, const cPickupDrop& drop);
// False while no test is installed.
bool isTurretGun(const zWorld2Obj& object);
cVorlashObject* createBuildingGun(cGlaElement& marker, float buildingAngle);
zComponent2* createBaddySpawner(cGlaElement& marker, cGlaSceneState& state);
// False while no test is installed.
bool isBaddySpawner(const zComponent& component);
bool isTargetGlow(const zComponent& component);

} // namespace mapobject
