#pragma once
// The supply-plane power that a supply-drop pickup calls: added committed
// to the layer at the position.

#include "core/math/zVec2f.h"

class zWorld2Layer;

void addSupplyPlanePower(zWorld2Layer& layer, const zVec2f& position);
