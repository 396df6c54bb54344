/*
 * Adds a supply-drop plane power that is committed before it joins the layer, so its launch
 * countdown starts without any aiming.
 */
#include "Game/Units/powers/cSupplyPlanePower.h"

#include "Game/Units/powers/cGoodyPlaneAttack.h"
#include "world2D/zWorld2Layer.h"

void addSupplyPlanePower(zWorld2Layer& layer, const zVec2f& position) {
    auto* power = new cGoodyPlaneAttack(cPowerAttack::ITEM_SUPPLY_DROP);
    power->setPosition(position);
    power->commit();
    layer.addObject(power);
}
