#pragma once
// The crate a supply canister becomes on the ground, built from the object
// definition "Canister": a crate that lands touching something is destroyed
// in its first frames, vehicles ramming it damage it by its size class, and
// its destruction drops its items. Until the props exist it stands on a
// small prop of its own here: the definition's first state as its look, a
// damped body from its collision, "Armour" hit points, "Smashable" as its
// size class and its drop settings.

#include "Game/Base/cVorlashObject.h"
#include "Game/Units/cPickupDrop.h"

class cEventDestroy;
class cGlaScene;
class zEventContact2;
class zEventUpdate;
class zGlaAnimRenderable;

class cSupplyCrate : public cVorlashObject {
    Z_DECLARE_CLASS(cSupplyCrate)
public:
    // Frames in which any touch destroys a new crate.
    static constexpr int32_t FIRST_FRAMES = 2;
    static constexpr float SELF_DESTRUCT_DAMAGE = 100000.0f;
    // A vehicle rams when it pushes into the crate faster than this.
    static constexpr float MIN_RAM_SPEED = 0.5f;
    static constexpr float DAMPING = 1.5f;

    // The definition "Canister" of the level's object definitions; none gives an inert crate.
    explicit cSupplyCrate(cGlaScene* definition);

    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onDestroy(cEventDestroy* event);

    int32_t framesAlive = 0;
    int32_t smashable = 0;
    cPickupDrop pickupDrop;
    zGlaAnimRenderable* look = nullptr;
};

// A crate from the level's "Canister" definition at the place, on the team, added to the layer.
cSupplyCrate* addSupplyCrate(zWorld2Layer& layer, const zVec2f& position, float angle, int32_t team);
