#pragma once
// The sensor along a water's shore: a static body in the water-detection
// collision group whose sensor polygons the water adds, two triangles per
// edge of its outline. The water makes one per outline; the layer owns it.

#include "Game/Base/objects/cVorlashObject.h"

#include <vector>

class cWaterDetectionZone : public cVorlashObject {
    Z_DECLARE_CLASS(cWaterDetectionZone)
public:
    cWaterDetectionZone();

    // A sensor polygon of the points (world units) at offset (0, 0).
    void addPolygon(const std::vector<zVec2f>& points);

    zRigidBody2* body;
};
