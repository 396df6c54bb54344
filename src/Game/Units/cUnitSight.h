#pragma once
// What AI guns and homing rockets see: the range-by-angle detection rule and
// the line-of-sight ray that must meet the target's body first.

#include "core/math/zVec2f.h"

#include <cstdint>

class zRigidBody2;
class zWorld2Obj;

// Seen up to 1.5 x range straight ahead, falling to range at the edge of the
// field of view (half angle halfFieldOfView) and to half the range behind.
bool isWithinDetectionRange(const zVec2f& from, float facing, const zVec2f& to, float range, float halfFieldOfView);

// A closest-hit ray from the point to the target through the physics of the
// observer's layer, filtered by the collision group; it passes through the
// excluded body, or with excludeHierarchy through every shape of the
// observer's whole object hierarchy. True when the first shape hit belongs
// to the target's body.
bool hasLineOfSight(zWorld2Obj& observer, const zVec2f& from, zWorld2Obj& target, int32_t group,
                    zRigidBody2* excludedBody, bool excludeHierarchy);

// Whether the point lies in the view of the layer's first camera grown by
// the margin on every side (a negative margin shrinks it). A layer without
// a camera has no screen to leave: every point counts as in view.
bool isInCameraView(const zWorld2Obj& object, const zVec2f& point, float margin);
