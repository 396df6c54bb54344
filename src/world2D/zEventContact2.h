#pragma once
// The contact event each of two touching objects receives after a physics
// step (begin, persist, end), and that contact callbacks receive before a
// contact is solved (pre-solve). Only sent; the pointers are valid during
// delivery only.

#include "core/math/zVec2f.h"
#include "core/zEvent.h"

class zCollisionFixture2;
class zRigidBody2;
class zWorld2Obj;

class zEventContact2 : public zEvent {
    Z_DECLARE_CLASS(zEventContact2)
public:
    enum State : int32_t { STATE_BEGIN = 0, STATE_PERSIST = 1, STATE_END = 2, STATE_PRESOLVE = 3 };

    zWorld2Obj* obj = nullptr;
    zWorld2Obj* otherObj = nullptr;
    zCollisionFixture2* otherShape = nullptr;
    zCollisionFixture2* shape = nullptr;
    zRigidBody2* otherBody = nullptr;
    zRigidBody2* body = nullptr;
    zVec2f point;
    // Unit normal from the receiver toward the other object.
    zVec2f normal;
    // The other body's velocity minus the receiver's, at the point.
    zVec2f relativeVelocity;
    int32_t state = STATE_BEGIN;
};
