#include "Game/Units/cGoodyPlanes.h"

#include "Game/Units/cCommandoDrop.h"
#include "Game/Units/cSupplyDrop.h"
#include "Game/Units/cUnitHooks.h"
#include "core/zLog.h"
#include "world2D/zWorld2Layer.h"

cGoodyPlaneMakers& getGoodyPlaneMakers() {
    static cGoodyPlaneMakers s_makers;
    return s_makers;
}

zWorld2Obj* createTransportPlane(zWorld2Layer& layer, const zString& model, const zVec2f& dropPoint) {
    if (getGoodyPlaneMakers().transport)
        return getGoodyPlaneMakers().transport(layer, model, dropPoint);
    // Stands in for the transport: its canister comes down at the drop point.
    auto* canister = new cSupplyDrop(nullptr);
    canister->setPosition(dropPoint);
    layer.addObject(canister);
    // The canister is added to the layer before it starts falling.
    canister->startFalling();
    return nullptr;
}

zWorld2Obj* createBomberPlane(zWorld2Layer& layer, const zString& model, float heading) {
    // The flag is static, so the line is logged only once per program run, however many runs
    // follow.
    static bool s_reported = false;
    if (getGoodyPlaneMakers().bomber)
        return getGoodyPlaneMakers().bomber(layer, model, heading);
    if (!s_reported)
        logPrintf(u"Powers: no cPlane yet, the [%s] bombing run makes nothing", model.c_str());
    s_reported = true;
    return nullptr;
}

zWorld2Obj* createTroopPlane(zWorld2Layer& layer, const zVec2f& dropPoint, int32_t soldierType) {
    if (getGoodyPlaneMakers().troopCarrier)
        return getGoodyPlaneMakers().troopCarrier(layer, dropPoint, soldierType);
    // Stands in for the transport: its commandos come down a unit apart across the drop point.
    const int32_t count = commandosPerTroopPlane();
    // The loop stops at the first commando that can't be made, keeping those already added.
    for (int32_t i = 0; i < count; ++i) {
        cVorlashObject* commando = createCommandoDrop(0, soldierType);
        if (!commando)
            break;
        commando->setTeam(cVorlashObject::TEAM_ENEMY);
        // The commandos are centred on the drop point, so three commandos land at x offsets of -1,
        // 0 and 1.
        commando->setPosition(dropPoint + zVec2f((float)i - 0.5f * (float)(count - 1), 0.0f));
        layer.addObject(commando);
    }
    return nullptr;
}
