/*
 * Works out the listed level in play: a loaded map's name looked up in the level list, otherwise
 * the stats' current level. Listed titles are prefixed with a one-based number, so index 4 gives
 * "5. ".
 */
#include "Game/UI/level/cLevelInPlay.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Map/cMapControl.h"

int32_t getListedLevelInPlay() {
    if (gMapControl)
        return findLevelIndex(gMapControl->getLevelName());
    return gPlayerStats ? gPlayerStats->currentLevel : 0;
}

zString getLevelTitleInPlay() {
    const int32_t listed = getListedLevelInPlay();
    if (listed >= 0)
        return formatString(u"%d. ", (int)(listed + 1)) + getLevelTitle(listed);
    if (!gMapControl)
        return zString();
    const zString& own = gMapControl->getLevelTitle();
    return own.empty() ? gMapControl->getLevelName() : own;
}
