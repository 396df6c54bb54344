/*
 * Defines and registers the fourteen objective event classes, then the constructors of those with
 * fields. Seven are bound for scripts with bindEventForScripts: the zone entry and exit events,
 * timeout, completion and failure. Two use bindEventWithConstructor: cEventActivateObjective and
 * cEventShowNewObjective. The other five register nullptr. Constructors copy pointers and text as
 * given, without ownership.
 */
#include "Game/Base/events/cObjectiveEvents.h"

#include "Game/Base/events/cScriptEventBinding.h"

Z_DEFINE_CLASS(cEventPlayerEnteredZone, zEvent)
Z_REGISTER_CLASS(cEventPlayerEnteredZone, bindEventForScripts);
Z_DEFINE_CLASS(cEventPlayerLeftZone, zEvent)
Z_REGISTER_CLASS(cEventPlayerLeftZone, bindEventForScripts);
Z_DEFINE_CLASS(cEventConvoyEnteredZone, zEvent)
Z_REGISTER_CLASS(cEventConvoyEnteredZone, bindEventForScripts);
Z_DEFINE_CLASS(cEventConvoyLeftZone, zEvent)
Z_REGISTER_CLASS(cEventConvoyLeftZone, bindEventForScripts);
Z_DEFINE_CLASS(cEventObjectiveTimedOut, zEvent)
Z_REGISTER_CLASS(cEventObjectiveTimedOut, bindEventForScripts);
// Registered with a constructor binding for its own type.
Z_DEFINE_CLASS(cEventActivateObjective, zEvent)
Z_REGISTER_CLASS(cEventActivateObjective, bindEventWithConstructor<cEventActivateObjective>);
Z_DEFINE_CLASS(cEventObjectiveActivated, zEvent)
Z_REGISTER_CLASS(cEventObjectiveActivated, nullptr);
// The constructor binding pairs with the no-argument constructor defined below.
Z_DEFINE_CLASS(cEventShowNewObjective, zEvent)
Z_REGISTER_CLASS(cEventShowNewObjective, bindEventWithConstructor<cEventShowNewObjective>);
Z_DEFINE_CLASS(cEventShowObjectiveObjectDestroyed, zEvent)
Z_REGISTER_CLASS(cEventShowObjectiveObjectDestroyed, nullptr);
Z_DEFINE_CLASS(cEventObjectiveComplete, zEvent)
Z_REGISTER_CLASS(cEventObjectiveComplete, bindEventForScripts);
Z_DEFINE_CLASS(cEventObjectiveFailed, zEvent)
Z_REGISTER_CLASS(cEventObjectiveFailed, bindEventForScripts);
Z_DEFINE_CLASS(cEventStopObjectiveTimer, zEvent)
Z_REGISTER_CLASS(cEventStopObjectiveTimer, nullptr);
Z_DEFINE_CLASS(cEventNewObjectivePopGone, zEvent)
Z_REGISTER_CLASS(cEventNewObjectivePopGone, nullptr);
Z_DEFINE_CLASS(cEventGotEndingLevel, zEvent)
Z_REGISTER_CLASS(cEventGotEndingLevel, nullptr);

cEventObjectiveActivated::cEventObjectiveActivated(cObjective* objective) : objective(objective) {}

// The no-argument form delegates with a null objective and no extraction.
cEventShowNewObjective::cEventShowNewObjective() : cEventShowNewObjective(nullptr, false) {}

cEventShowNewObjective::cEventShowNewObjective(cObjective* objective, bool extraction)
    : objective(objective), extraction(extraction) {}

cEventShowObjectiveObjectDestroyed::cEventShowObjectiveObjectDestroyed(cObjective* objective)
    : objective(objective) {}

// The objective is a plain zObject here, unlike the cObjective of the activation events. Only the
// text is copied.
cEventObjectiveComplete::cEventObjectiveComplete(zObject* objective, const zString& text)
    : objective(objective), text(text) {}

cEventObjectiveFailed::cEventObjectiveFailed(zObject* objective, const zString& text)
    : objective(objective), text(text) {}

// Only the pointer is kept; the event does not reach the timer.
cEventStopObjectiveTimer::cEventStopObjectiveTimer(zObject* objective) : objective(objective) {}

// Stores the outcome only: true for a won level.
cEventGotEndingLevel::cEventGotEndingLevel(bool won) : won(won) {}
