#pragma once
// A supply canister coming down under its parachute from 30 units up: it
// lands as a "Canister" supply crate (on neither side) with a puff of dust,
// and goes once its canopy has folded and the dust has settled. Its maker
// places it, adds it to a layer and calls startFalling.

#include "Game/Base/drops/cParachuteObject.h"

class zGlaAnimRenderable;

class cSupplyDrop : public cParachuteObject {
    Z_DECLARE_CLASS(cSupplyDrop)
public:
    static const char16_t* const CANISTER_DEFINITION;
    static constexpr float START_HEIGHT = 30.0f;
    static constexpr float BASE_SCALE = 1.0f;
    static constexpr float SCALE_PER_HEIGHT_SQ = 0.00075f;
    static constexpr float SHADOW_FACTOR_X = 0.008f;
    static constexpr float SHADOW_FACTOR_Y = 0.01f;
    static constexpr int32_t LOOK_SORT_LAYER = 5;
    static constexpr int32_t SHADOW_SORT_LAYER = 7;
    // The crate's side: neither the player's nor the enemy's.
    static constexpr int32_t CRATE_TEAM = 2;

    // The carrier is taken for its maker; nothing here uses it.
    explicit cSupplyDrop(zWorld2Obj* carrier);

    void onLanded() override;
    void onCanopyFolded() override { finished = true; }
    void onUpdateSupplyDrop(zEventUpdate* event);

    bool finished = false;
    zGlaAnimRenderable* look = nullptr;
    zGlaAnimRenderable* lookShadow = nullptr;
};
