#pragma once
// The level's object factory: one game object per game-object element of
// the level scene, chosen by the element's template name against a fixed
// table of rows tried in order (the first that matches decides). The
// factory gives each object what it decides itself (name, position,
// heading, team, script, patrol path, attack zone) and adds it to the
// loader's layer; everything else the object reads from the element or its
// definition.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>
#include <vector>

class cGlaElementGameObj;
class zWorld2Layer;

void spawnLevelObjects(zWorld2Layer& layer, cGlaElementGameObj& element);

// One pickup a "Pickup - " element places: its type and its offset from the element.
struct cPickupPlacement {
    int32_t type;
    zVec2f offset;
};
// By the subtype, the template name after "Pickup - "; none for an air strike of another plane than "Lancaster".
std::vector<cPickupPlacement> pickupPlacementsFor(const zString& subtype);
