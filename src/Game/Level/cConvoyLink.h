#pragma once
// What objectives, zones, the pause map and the game's script functions use
// of a convoy: whether an object is one, its vehicles, its counts and its
// activation. The game's cConvoyManager answers unless another link is
// installed (tests install their own).

#include <cstdint>
#include <vector>

class zWorld2Obj;

class cConvoyLink {
public:
    // The installed link, else the game's convoys.
    static cConvoyLink* get();
    // Null uninstalls.
    static void install(cConvoyLink* link);

    virtual ~cConvoyLink();

    virtual bool isConvoy(const zWorld2Obj* object) const = 0;
    // The convoy's vehicles that are still alive, in the convoy's order.
    virtual void collectLivingVehicles(zWorld2Obj* convoy, std::vector<zWorld2Obj*>& out) const = 0;
    virtual int32_t getInitialCount(const zWorld2Obj* convoy) const = 0;
    virtual int32_t getAliveCount(const zWorld2Obj* convoy) const = 0;
    virtual bool isActive(const zWorld2Obj* convoy) const = 0;
    virtual void setActive(zWorld2Obj* convoy, bool active) = 0;
    virtual void setAllowDeactivation(zWorld2Obj* convoy, bool allow) = 0;
    // Activates or deactivates every vehicle of the convoy.
    virtual void setVehiclesActive(zWorld2Obj* convoy, bool active) = 0;
};

// The object when it is a convoy, else none.
zWorld2Obj* asConvoy(zWorld2Obj* object);
