/*
 * Maps commando soldier types to the scene names of the level's object set, then builds the named
 * soldier where the drop stands.
 */
#include "Game/Units/cCommandoLanding.h"

#include "Game/Base/cBaddyFactory.h"
#include "Game/Base/cLevelResources.h"
#include "Game/Base/cVorlashObject.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2Layer.h"

namespace {

constexpr int32_t kFirstCommandoType = 4;
const char16_t* const kCommandoNames[] = {u"Jerry - Rifle",       u"Jerry - Grenade", u"Jerry - Bazooka",
                                          u"Jerry - Flamethrower", u"SS - Bazooka",   u"SS - Dynamite",
                                          u"SS - Flamethrower",   u"SS - Rifle"};
// The count comes from the table itself, so adding a name extends the valid range of types.
constexpr int32_t kCommandoTypeCount = (int32_t)(sizeof(kCommandoNames) / sizeof(kCommandoNames[0]));

} // namespace

zString commandoSoldierName(int32_t soldierType) {
    const int32_t index = soldierType - kFirstCommandoType;
    // Type 6 gives index 2, "Jerry - Bazooka". Types below 4 or above 11 give an empty name.
    return index >= 0 && index < kCommandoTypeCount ? zString(kCommandoNames[index]) : zString();
}

cVorlashObject* landCommando(cVorlashObject& drop, const zString& soldierName) {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    // An empty name skips the lookup, so it leads to the same logged error as a name that doesn't
    // exist.
    cGlaScene* scene = definitions && !soldierName.empty() ? definitions->findScene(soldierName) : nullptr;
    if (!scene) {
        logPrintf(u"ERROR: Spawn failed: Object Named [%s] has does not exist in [objects.cgla] file.",
                  soldierName.c_str());
        return nullptr;
    }
    zWorld2Layer* layer = drop.getLayer();
    // With no layer there is nowhere to add the soldier. It is not built, and no error is logged.
    if (!layer)
        return nullptr;
    cVorlashObject* soldier =
        createBaddyFromDef(scene, drop.getPosition(), drop.getAngle(), cVorlashObject::TEAM_ENEMY);
    if (soldier)
        layer->addObject(soldier);
    return soldier;
}
