#pragma once
// A destructible part of a vehicle (a turret, a load, a wagon's cargo) with
// its own body, hit points, renderable and optional turret gun; welded to
// its vehicle's body, or carried by a train car. It filters the damage it
// accepts and reports its destruction to the vehicle, which counts its parts.
// A child of its vehicle; its weld joint is its owned object.

#include "Game/Base/objects/cVorlashObject.h"

class cEventDestroy;
class cEventTakeDamage;
class cGlaScene;
class cGlaSceneState;
class cShadowProjector;
class cVorlashGlaRenderable;

class cVehicleBit : public cVorlashObject {
    Z_DECLARE_CLASS(cVehicleBit)
public:
    static constexpr int32_t SHADOW_SORT_LAYER = 63;
    static constexpr int32_t COLLISION_KIND_VEHICLE = 2;
    // The explosion size of a part whose scene names none.
    static constexpr int32_t DEFAULT_EXPLOSION_SIZE = 1;

    // The local placement is in the owner's frame; without an owner it is the world's.
    cVehicleBit(const zVec2f& localPosition, zWorld2Obj* ownerVehicle, float localAngle, cGlaScene* scene,
                float shadowLength, bool onTrain);

    // Body (new, when asked), collision, shadow, look and gun from the state.
    void setUpFromState(cGlaSceneState* state, bool newBody);

    void onTakeDamage(cEventTakeDamage* event);
    void onDestroy(cEventDestroy* event);

    cGlaSceneState* destroyedState = nullptr;
    cVorlashGlaRenderable* renderable = nullptr;
    bool directHitOnly = false;
    bool bombOnly = true;
    bool partDestroyed = false;

private:
    int32_t m_explosionSize = DEFAULT_EXPLOSION_SIZE;

    float m_shadowLength = 0.0f;
    bool m_onTrain = false;

    int32_t m_explosionType = 0;
    cGlaSceneState* m_fragmentsState = nullptr;
    cShadowProjector* m_shadow = nullptr;
};
