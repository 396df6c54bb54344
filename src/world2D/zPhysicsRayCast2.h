#pragma once
// A ray cast into a layer's physics world: the caller names the physics
// system, the ray's collision group and what the ray passes through, casts,
// and on a hit reads the nearest shape, point and normal. Box2D's broad
// phase finds the candidates; the group matrix row of the ray's group
// decides which shapes it can hit.

#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <vector>

class zCollisionFixture2;
class zPhysicsSystem2;
class zRigidBody2;
class zWorld2Obj;

struct zPhysicsRayCast2 {
    zPhysicsSystem2* physics = nullptr;
    // Written on a hit only.
    zCollisionFixture2* hitShape = nullptr;
    zVec2f hitPoint;
    zVec2f hitNormal;
    // castExcluding and castExcludingList pass through this body.
    zRigidBody2* excludedBody = nullptr;
    // castExcludingHierarchy passes through every object of this object's root.
    zWorld2Obj* excludedObject = nullptr;
    int32_t group = 0;
    // castExcludingList also passes through these bodies.
    const std::vector<zWeakRefT<zRigidBody2>>* exclusions = nullptr;

    // A ray whose ends meet hits nothing; one with a non-finite end is
    // refused with a log line and hits nothing.
    bool castExcluding(const zVec2f& start, const zVec2f& end);
    bool castExcludingList(const zVec2f& start, const zVec2f& end);
    bool castExcludingHierarchy(const zVec2f& start, const zVec2f& end);
};
