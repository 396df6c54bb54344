#pragma once
// The crate a supply canister becomes on the ground: a prop built from the
// object definition "Canister", except that a crate which lands touching
// something is destroyed in its first frames and that vehicles ramming it
// damage it by its size class alone. Destroyed, it drops its items as props do.

#include "Game/Map/cPropObject.h"

class zEventUpdate;

class cSupplyCrate : public cPropObject {
    Z_DECLARE_CLASS(cSupplyCrate)
public:
    // Frames in which any touch destroys a new crate.
    static constexpr int32_t FIRST_FRAMES = 2;
    static constexpr float SELF_DESTRUCT_DAMAGE = 100000.0f;
    // A vehicle rams when it pushes into the crate faster than this.
    static constexpr float MIN_RAM_SPEED = 0.5f;

    // The definition "Canister" of the level's object definitions; none gives an inert crate.
    explicit cSupplyCrate(cGlaScene* definition);

    void onUpdate(zEventUpdate* event);
    void onCrateContact(zEventContact2* event);

private:
    int32_t m_framesAlive = 0;
};

// A crate from the level's "Canister" definition at the place, on the team, added to the layer.
cSupplyCrate* addSupplyCrate(zWorld2Layer& layer, const zVec2f& position, float angle, int32_t team);
