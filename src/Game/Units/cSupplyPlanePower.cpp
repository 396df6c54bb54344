#include "Game/Units/cSupplyPlanePower.h"

#include "core/zLog.h"

// Stands in until the supply planes exist: one line per run.
void addSupplyPlanePower(zWorld2Layer&, const zVec2f&) {
    static bool s_reported = false;
    if (!s_reported)
        logPrintf(u"Pickups: no cGoodyPlaneAttack yet, the supply drop calls no planes");
    s_reported = true;
}
