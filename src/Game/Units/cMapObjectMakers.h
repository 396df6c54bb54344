#pragma once
// What props and buildings ask of the layers above the map (cMapObjectHooks):
// shadows, debris and damage smoke from the effects; ramming vehicles and
// turret guns with their AI from the units. The application installs them.

#include "core/math/zVec2f.h"

#include <cstdint>

class cGlaElement;
class cGlaSceneState;
class cVorlashObject;
class zRenderable2;
class zWorld2Obj;

namespace mapObjectMakers {

zRenderable2* createShadow(const cGlaSceneState* state, float length, int32_t sortLayer);
// Each does nothing for a renderable that is not a shadow.
void enableShadowUpdates(zRenderable2& renderable);
void setShadowCasters(zRenderable2& renderable, const cGlaSceneState* state);
// Through the level's debris manager; nothing without one.
void createFragments(cVorlashObject& object, const cGlaSceneState* state, const zVec2f& direction);
void addDamageSmoke(cVorlashObject& object, const zVec2f& dustSize, const zVec2f& firePoint);
bool getRamPower(const zWorld2Obj& object, float& ramPower);
bool isTurretGun(const zWorld2Obj& object);
// The marker's turret gun, turned by the marker's rotation from the
// building's angle, with the AI of the marker scene's detection range.
cVorlashObject* createBuildingGun(cGlaElement& marker, float buildingAngle);

} // namespace mapObjectMakers
