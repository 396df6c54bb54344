#pragma once
// A hiding zone ("Zone - Hiding"): an invisible polygon of the enemy side in
// which game objects hide (see cHiding.h). The level layer owns it.

#include "Game/Base/objects/cVorlashObject.h"

#include <vector>

class cGlaElementZone;
class zEventContact2;

class cHidingZone : public cVorlashObject {
    Z_DECLARE_CLASS(cHidingZone)
public:
    explicit cHidingZone(const cGlaElementZone& element);

    int32_t hideValue;
    // The outline in zone-local world units and its triangulation.
    std::vector<zVec2f> points;
    std::vector<uint32_t> triangles;

private:
    void onContact(zEventContact2* event);
};
