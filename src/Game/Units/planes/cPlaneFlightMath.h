#pragma once
// Small steps the plane controllers share: bearings measured from screen-up
// clockwise, facings, safe unit vectors, and the cached owner as a plane.

#include "Game/Units/planes/cPlane.h"
#include "Game/Units/cUnitMath.h"
#include "core/math/zMathUtil.h"
#include "core/zComponent2.h"
#include "core/zDynamicCast.h"
#include "world2D/zRigidBody2.h"

#include <cmath>

// The angle of the point seen from the origin, from screen-up clockwise, in [0, 2 pi).
inline float bearing(const zVec2f& from, const zVec2f& to) { return (to - from).angle(); }

// The unit vector the object's nose points along.
inline zVec2f facingOf(const zWorld2Obj& object) { return turnedBy(zVec2f(0.0f, -1.0f), object.getAngle()); }

// The vector's direction; the fallback for a zero (or not finite) vector.
inline zVec2f unitOr(const zVec2f& v, const zVec2f& fallback) {
    const float length = v.length();
    return length > 0.0f && std::isfinite(length) ? v * (1.0f / length) : fallback;
}

inline float bodySpeed(const zWorld2Obj& object) {
    const zRigidBody2* body = object.getBody();
    return body ? body->getLinearVelocity().length() : 0.0f;
}

// The component's owner as a plane, kept in the cache once found; a null
// candidate is not kept, so the cast is tried again at the next call.
inline cPlane* ownerAsPlane(const zComponent2& component, zWeakRefT<cPlane>& cache) {
    if (cPlane* cached = cache.get())
        return cached;
    cPlane* candidate = zDynamicCast<cPlane>(component.getWorldObj());
    if (candidate)
        cache = candidate;
    return candidate;
}
