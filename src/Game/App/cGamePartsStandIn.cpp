#include "Game/App/cGamePartsStandIn.h"

#include "Game/Base/Events/cFlowEvents.h"
#include "Game/Base/cCommonResources.h"
#include "Game/Base/cLevelList.h"
#include "Game/Base/cLevelResources.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cWeaponStats.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

namespace {

// Ends the splash sequence as soon as it starts: the main menu is asked for
// at world initialisation.
class SplashStandIn : public zWorld2Obj {
public:
    SplashStandIn() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<SplashStandIn, zEventWorldInitialise>(this, &SplashStandIn::onInitialise)));
    }

private:
    void onInitialise(zEventWorldInitialise*) {
        zWorld2Layer* layer = getLayer();
        if (!layer || !layer->getWorld())
            return;
        cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
        layer->getWorld()->postEvent(&menu);
    }
};

} // namespace

void cGamePartsStandIn::createPlayerStats() {
    delete gPlayerStats;
    gPlayerStats = new cPlayerStats();
    gPlayerStats->load();
}

void cGamePartsStandIn::savePlayerStats() {
    if (gPlayerStats)
        gPlayerStats->save();
}

void cGamePartsStandIn::deletePlayerStats() {
    delete gPlayerStats;
    gPlayerStats = nullptr;
}

void cGamePartsStandIn::unlockAllLevels() {
    if (!gPlayerStats)
        return;
    std::vector<std::unique_ptr<cLevelRecord>>& levels = gPlayerStats->levels;
    for (int32_t i = 0; i < getLevelCount() && i < (int32_t)levels.size(); ++i)
        levels[(size_t)i]->mergeResult(0);
}

zString cGamePartsStandIn::getCurrentLevelName() {
    return gPlayerStats ? gPlayerStats->getCurrentLevelName() : zString();
}

zWorld2Obj* cGamePartsStandIn::createSplash() {
    return new SplashStandIn();
}

void cGamePartsStandIn::loadWeaponStats() {
    cWeaponStats::load();
}

void cGamePartsStandIn::createCommonResources() {
    deleteCommonResources();
    gCommonResources = new cCommonResources();
}

void cGamePartsStandIn::deleteCommonResources() {
    delete gCommonResources;
    gCommonResources = nullptr;
}

void cGamePartsStandIn::createLevelResources() {
    deleteLevelResources();
    gLevelResources = new cLevelResources();
}

void cGamePartsStandIn::deleteLevelResources() {
    delete gLevelResources;
    gLevelResources = nullptr;
}
