#pragma once
// A column of enemy vehicles, or the cars of a train, travelling along a
// level path in formation. Built from a "Convoy" element: at world
// initialisation it spawns the game objects of its formation scene, places
// each on the path by its offset in that scene and joins it to itself; every
// update it advances its groups along the path and sends each vehicle its
// slot (a train car its place along the path). It starts when it comes into
// view (or when a script starts it), tells itself when a group reaches the
// end of an open path and when its last vehicle is destroyed. The vehicles
// are level objects of their own, held by weak reference; the destroy
// handlers the convoy puts on them are its own and go with it.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zAABB2f.h"

#include <cstdint>
#include <vector>

class cEventObjectDestroyed;
class cGlaElement;
class cGlaElementGameObj;
class cPathObject;
class zEventUpdate;
class zEventWorldInitialise;
class zSpline2f;

class cConvoyManager : public cVorlashObject {
    Z_DECLARE_CLASS(cConvoyManager)
public:
    static constexpr float SENSOR_RADIUS = 1.0f;
    static constexpr float NEAREST_TOLERANCE = 0.1f;
    // A group this near the end of an open path has arrived.
    static constexpr float END_DISTANCE = 4.0f;
    // A group that no longer moves loses this much speed per update.
    static constexpr float COAST_SLOWDOWN = 0.01f;

    // One vehicle of a group and its place in the formation (world units):
    // across the path and along it, negative ahead.
    struct Member {
        zWeakRefT<zWorld2Obj> vehicle;
        float lateralOffset = 0.0f;
        float longitudinalOffset = 0.0f;
    };
    // A piece of the convoy moving along the path as one; t runs 0 to 1.
    struct Group {
        std::vector<Member> members;
        float t = 0.0f;
        bool moving = false;
        float groupSpeed = 0.0f;
    };

    explicit cConvoyManager(const cGlaElementGameObj& element);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onVehicleDestroyed(cEventObjectDestroyed* event);

    // Starts an inactive convoy; afterwards the view no longer stops it.
    void activate();
    void setVehiclesActive(bool active);
    // The vehicles that are still alive, in the convoy's order.
    void collectLivingVehicles(std::vector<zWorld2Obj*>& out) const;

    // The path parameter of a member's slot when its group is at t.
    float slotParameter(float t, const Member& member) const;
    // The member's slot: its point beside the path and the heading of travel.
    void slotPlacement(float t, const Member& member, zVec2f& position, float& heading) const;

    std::vector<Group> groups;
    const zSpline2f* spline = nullptr;
    std::vector<zWeakRefT<zWorld2Obj>> vehicles;
    zWeakRefT<cPathObject> path;
    int32_t initialCount = 0;
    int32_t liveCount = 0;
    bool allowBreakup = false;
    bool allowDeactivation = false;
    bool startActivated = false;
    bool scriptActivated = false;
    bool active = false;
    bool train = false;

private:
    // Reads the formation scene's keys and spawns its vehicles at t0.
    void spawnFormation(const cGlaElement& formation, float t0);
    bool spawnMember(cGlaElement& element, float t0, std::vector<Member>& members);
    void sendTarget(zWorld2Obj& vehicle, float t, const Member& member);
    void releaseFinishedGroups();
    void splitTrainGroups();
    // Whether the convoy has left the outer activation area (and is now inactive).
    bool deactivateOutOfView();
    void advance(Group& group, bool first, float dt);
    void activateInView();
    void recomputeBounds();
    float pathLength() const;

    // The level element; level scenes outlive their objects.
    const cGlaElementGameObj* m_definition;
    float m_speed = 0.0f;
    zAABB2f m_bounds;
};

// The member's vehicle when it is there and not destroyed.
zWorld2Obj* liveMemberVehicle(const cConvoyManager::Member& member);

// The object when it is a convoy, else none.
cConvoyManager* asConvoy(zWorld2Obj* object);
