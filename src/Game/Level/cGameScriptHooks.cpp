/*
 * Calls the hooks that other classes install in one shared table, and for each call with no hook
 * set does nothing but log once. Each wrapper keeps its own reported flag, so the two prop
 * wrappers may each log once under the same name.
 */
#include "Game/Level/cGameScriptHooks.h"

#include "core/zLog.h"

namespace {

// One line per missing hook and run.
void reportMissing(bool& reported, const char16_t* what) {
    // The flag keeps later calls silent until the program restarts.
    if (reported)
        return;
    reported = true;
    logPrintf(u"Game scripts: no %s yet, the call changes nothing", what);
}

} // namespace

// Built on first use, so hooks may be installed before or after other statics start.
cGameScriptHooks& getGameScriptHooks() {
    static cGameScriptHooks s_hooks;
    return s_hooks;
}

void startPropMove(zWorld2Obj& object, const cPropMove& move) {
    static bool s_reported = false;
    if (getGameScriptHooks().startPropMove)
        getGameScriptHooks().startPropMove(object, move);
    else
        reportMissing(s_reported, u"cMoverController");
}

void setPropFire(zWorld2Obj& object, float delay, float duration, cPropFireMode mode) {
    static bool s_reported = false;
    if (getGameScriptHooks().setPropFire)
        getGameScriptHooks().setPropFire(object, delay, duration, mode);
    else
        reportMissing(s_reported, u"cMoverController");
}

// Without a hook this answers false, the same as for a train without an AI controller.
bool setTrainAiEnabled(cTrain& train, bool enabled) {
    static bool s_reported = false;
    if (getGameScriptHooks().setTrainAiEnabled)
        return getGameScriptHooks().setTrainAiEnabled(train, enabled);
    reportMissing(s_reported, u"cControllerTrain");
    return false;
}

cVorlashObject* createRollingBomb() {
    static bool s_reported = false;
    if (getGameScriptHooks().createRollingBomb)
        return getGameScriptHooks().createRollingBomb();
    // Without a hook callers get null and must place nothing.
    reportMissing(s_reported, u"cRollingBomb");
    return nullptr;
}
