// The script functions that work on objectives and end the level. Events
// for the HUD go at once to every object of the HUD layer of the
// objective's world; completion and failure texts go there and then to the
// objective's own handlers, where its script listens.

#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"
#include "Game/Level/cObjective.h"
#include "core/zLog.h"
#include "scripting/zScriptText.h"

namespace {

// The limit goes to 0 first, then the tick.
void stopTimer(cObjective& objective) {
    objective.timerLimit = 0.0f;
    objective.removeTimer();
}

void announceAndActivate(cObjective* objective) {
    zWeakRefT<cObjective> alive(objective);
    cEventObjectiveActivated activated(objective);
    sendEventToHudLayer(objective, &activated);
    if (alive)
        objective->activate();
}

// Stops the timer, completes or fails the objective, then tells the HUD
// layer and the objective's own handlers, each with an event of its own.
// The text is held to the bounds of an objective's texts.
template <typename Event>
void finishShown(cObjective* objective, void (cObjective::*finish)(), const char* bytes, size_t length) {
    bool cut = false;
    const zString text = widenBoundedText(bytes, length, cObjective::MOST_TEXT, cut);
    if (cut)
        logPrintfNarrow("Objective: the text of %s is cut to %zu of its %zu bytes",
                        toNarrow(Event::getStaticClass()->getName()).c_str(), text.size(), length);
    zWeakRefT<cObjective> alive(objective);
    stopTimer(*objective);
    (objective->*finish)();
    Event toHud(objective, text);
    sendEventToHudLayer(objective, &toHud);
    if (!alive)
        return;
    Event toOwnHandlers(objective, text);
    objective->sendEvent(&toOwnHandlers);
}

// Stops the timer and completes or fails the objective; the HUD drops its
// timer display, and shows nothing more.
void finishQuietly(cObjective* objective, void (cObjective::*finish)()) {
    stopTimer(*objective);
    (objective->*finish)();
    cEventStopObjectiveTimer stopped(objective);
    sendEventToHudLayer(objective, &stopped);
}

void showNew(cObjective* objective, bool extraction) {
    cEventShowNewObjective shown(objective, extraction);
    sendEventToHudLayer(objective, &shown);
}

void endLevel(cObjective* objective, bool won) {
    cEventGotEndingLevel ending(won);
    sendEventToHudLayer(objective, &ending);
}

} // namespace

namespace gameScript {

int activateObjective(lua_State* state) {
    if (cObjective* objective = scriptCallingObjective(state))
        announceAndActivate(objective);
    return 0;
}

// Target [, withDestroyEffect]: the effect unless a second argument says no.
int addObjectiveTarget(lua_State* state) {
    cObjective* objective = scriptCallingObjective(state);
    cVorlashObject* target = castToVorlashObject(scriptObjectArg(state, 1));
    if (objective && target)
        objective->addTarget(target, scriptArgCount(state) < 2 || scriptTruthArg(state, 2));
    return 0;
}

int removeObjectiveTarget(lua_State* state) {
    cObjective* objective = scriptCallingObjective(state);
    cVorlashObject* target = castToVorlashObject(scriptObjectArg(state, 1));
    if (objective && target)
        objective->removeTarget(target);
    return 0;
}

// Seconds. Only a limit set before activation starts a tick; 0 stops it.
int setObjectiveTimer(lua_State* state) {
    if (!scriptNumbersFit(state, "setObjectiveTimer", {{1, ScriptNumber::SECONDS}}))
        return 0;
    cObjective* objective = scriptCallingObjective(state);
    if (!objective || !scriptIsNumberArg(state, 1))
        return 0;
    objective->timerLimit = scriptFloatArg(state, 1);
    if (objective->timerLimit == 0.0f)
        objective->removeTimer();
    return 0;
}

// Objective.
int stopObjectiveTimer(lua_State* state) {
    cObjective* objective = asObjective(scriptObjectArg(state, 1));
    if (!objective)
        return 0;
    stopTimer(*objective);
    cEventStopObjectiveTimer stopped(objective);
    sendEventToHudLayer(objective, &stopped);
    return 0;
}

// [objective]: none makes the caller current; more than one does nothing.
int setCurrentObjective(lua_State* state) {
    cObjective* objective = nullptr;
    switch (scriptArgCount(state)) {
    case 0:
        objective = scriptCallingObjective(state);
        break;
    case 1:
        objective = asObjective(scriptObjectArg(state, 1));
        break;
    default:
        break;
    }
    if (objective)
        gCurrentObjective = objective;
    return 0;
}

int setOptionalObjective(lua_State* state) {
    if (cObjective* objective = scriptCallingObjective(state))
        objective->optional = true;
    return 0;
}

// [text]
int showObjectiveComplete(lua_State* state) {
    cObjective* objective = scriptCallingObjective(state);
    if (!objective)
        return 0;
    size_t length = 0;
    const char* text = scriptTextArg(state, 1, length);
    finishShown<cEventObjectiveComplete>(objective, &cObjective::complete, text, length);
    return 0;
}

// [text]
int showObjectiveFailed(lua_State* state) {
    cObjective* objective = scriptCallingObjective(state);
    if (!objective)
        return 0;
    size_t length = 0;
    const char* text = scriptTextArg(state, 1, length);
    finishShown<cEventObjectiveFailed>(objective, &cObjective::setFailed, text, length);
    return 0;
}

int showNewObjective(lua_State* state) {
    if (cObjective* objective = scriptCallingObjective(state))
        showNew(objective, false);
    return 0;
}

int showExtractionObjective(lua_State* state) {
    if (cObjective* objective = scriptCallingObjective(state))
        showNew(objective, true);
    return 0;
}

int showObjectDestroyed(lua_State* state) {
    if (cObjective* objective = scriptCallingObjective(state)) {
        cEventShowObjectiveObjectDestroyed destroyed(objective);
        sendEventToHudLayer(objective, &destroyed);
    }
    return 0;
}

// Objective.
int setObjectiveComplete(lua_State* state) {
    if (cObjective* objective = asObjective(scriptObjectArg(state, 1)))
        finishQuietly(objective, &cObjective::complete);
    return 0;
}

// Objective.
int setObjectiveFailed(lua_State* state) {
    if (cObjective* objective = asObjective(scriptObjectArg(state, 1)))
        finishQuietly(objective, &cObjective::setFailed);
    return 0;
}

// The objective's timer keeps running.
int showLevelEndMenu(lua_State* state) {
    cObjective* objective = scriptCallingObjective(state);
    if (!objective)
        return 0;
    objective->complete();
    endLevel(objective, true);
    return 0;
}

int showLevelFailedMenu(lua_State* state) {
    cObjective* objective = scriptCallingObjective(state);
    if (!objective)
        return 0;
    objective->setFailed();
    endLevel(objective, false);
    return 0;
}

} // namespace gameScript
