/*
 * Holds three perception tests for unit AI, none of which keeps state. The first is a detection
 * distance that shrinks as the bearing moves away from the facing. The second is a physics ray
 * that must reach the target's body before anything else. The third is a check against the
 * camera's visible box.
 */
#include "Game/Units/cUnitSight.h"

#include "core/math/zMathUtil.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

namespace {
constexpr float kFarShare = 1.5f;
constexpr float kHalf = 0.5f;

} // namespace

// Range 100, half field 0.5 rad: straight ahead the reach is 150, just inside the edge about 142,
// just past it 100, directly behind 50.
bool isWithinDetectionRange(const zVec2f& from, float facing, const zVec2f& to, float range, float halfFieldOfView) {
    const zVec2f apart = to - from;
    const float distanceSq = apart.lengthSq();
    const float far = kFarShare * range;
    // Nothing can be seen past 1.5 x range, so anything farther is rejected before any angle math;
    // the negated test also rejects a NaN distance.
    if (!(distanceSq < far * far))
        return false;
    // The bearing difference is wrapped and made absolute, so targets to the left and right are
    // treated alike.
    const float off = std::fabs(wrapAngle(facing - apart.angle()));
    const float reach = off < halfFieldOfView
                            ? range + kHalf * range * (1.0f - off / Z_PI)
                            : kHalf * range + kHalf * range * (1.0f - (off - halfFieldOfView) / (Z_PI - halfFieldOfView));
    return distanceSq < reach * reach;
}

bool hasLineOfSight(zWorld2Obj& observer, const zVec2f& from, zWorld2Obj& target, int32_t group,
                    zRigidBody2* excludedBody, bool excludeHierarchy) {
    zWorld2Layer* layer = observer.getLayer();
    zRigidBody2* targetBody = target.getBody();
    // Without a layer, its physics or a body on the target, there is no sight at all.
    if (!layer || !layer->getPhysics() || !targetBody)
        return false;
    zPhysicsRayCast2 ray;
    ray.physics = layer->getPhysics();
    ray.group = group;
    bool hit;
    // With excludeHierarchy set, the excludedBody argument is ignored.
    if (excludeHierarchy) {
        ray.excludedObject = &observer;
        hit = ray.castExcludingHierarchy(from, target.getPosition());
    } else {
        ray.excludedBody = excludedBody;
        hit = ray.castExcluding(from, target.getPosition());
    }
    // A hit on any other body, such as a wall in between, counts as blocked.
    return hit && ray.hitShape && ray.hitShape->getBody() == targetBody;
}

bool isInCameraView(const zWorld2Obj& object, const zVec2f& point, float margin) {
    const zWorld2Layer* layer = object.getLayer();
    const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    // Unlike isWithinView, a missing camera counts as in view here.
    if (!camera)
        return true;
    const zAABB2f& view = camera->getViewAabb();
    return point.x >= view.minX - margin && point.x <= view.maxX + margin && point.y >= view.minY - margin &&
           point.y <= view.maxY + margin;
}
