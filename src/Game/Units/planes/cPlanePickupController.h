#pragma once
// The pilot of a delivery plane (air strikes, supply runs, commando drops):
// a component of its cPlane that puts it on the player's side and flies it
// straight on one heading, toward a target point or along a given heading,
// releasing what it carries: a bomber over the view, cargo once it has
// reached or passed the target point (never over blocked ground), a plane
// with only guns while it is on screen. It deletes the plane once it has
// flown two half-heights of the view past the view's centre.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/cBaddyController.h"
#include "core/math/zVec2f.h"

class cPlane;
class zEventObjectDeleted;
class zEventUpdate;
class zEventWorldInitialise;

class cPlanePickupController : public cBaddyController {
    Z_DECLARE_CLASS(cPlanePickupController)
public:
    // A plane with only guns fires in the view shifted this far down.
    static constexpr float GUN_VIEW_SHIFT = 15.0f;
    // Squared: within 1 unit the plane is over the target point.
    static constexpr float OVER_TARGET_SQ = 1.0f;
    // The plane goes this many half-heights of the view past its centre.
    static constexpr float LEAVE_HALF_HEIGHTS = 2.0f;

    // Flies through the point, heading for it from where the plane starts.
    explicit cPlanePickupController(const zVec2f& targetPoint);
    // Keeps the heading (radians, from screen-up clockwise).
    explicit cPlanePickupController(float heading);

    cPlane* getPlane();
    void debugDraw(zGfx2D& gfx) override;

    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onObjectDeleted(zEventObjectDeleted* event);

    int32_t stateDropRun(int32_t phase, int32_t argument);

    // Seconds of ready frames before the first release.
    float releaseDelay = 0.0f;
    float heading = 0.0f;
    zVec2f targetPoint;
    bool hasTarget = false;

private:
    void registerHandlers();
    // Counts the delay down while the plane can fire, and fires once it is
    // out, when the ground allows.
    void release(float step, bool groundAllows);
    bool isOverFreeGround() const;
    bool hasLeftView() const;

    zWeakRefT<cPlane> m_plane;
    float m_step = 0.0f;

    zVec2f m_startPosition;
    float m_leadTime = 0.0f;
    cStateMachine<cPlanePickupController> m_machine;
    float m_previousDistanceSq = 0.0f;
};
