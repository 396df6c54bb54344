#pragma once
// Events of zones, objectives and the level's end. All are sent, never
// posted. Scripts know the zone events, cEventObjectiveTimedOut,
// cEventObjectiveComplete, cEventObjectiveFailed, cEventShowNewObjective and
// cEventActivateObjective by name; the last two can also be made by scripts.

#include "Game/Base/events/cEventClass.h"
#include "core/zObject.h"
#include "core/zString.h"

class cObjective;

class cEventPlayerEnteredZone : public zEvent {
    C_EVENT_CLASS(cEventPlayerEnteredZone)
    cEventPlayerEnteredZone() = default;
};

class cEventPlayerLeftZone : public zEvent {
    C_EVENT_CLASS(cEventPlayerLeftZone)
    cEventPlayerLeftZone() = default;
};

class cEventConvoyEnteredZone : public zEvent {
    C_EVENT_CLASS(cEventConvoyEnteredZone)
    cEventConvoyEnteredZone() = default;
};

class cEventConvoyLeftZone : public zEvent {
    C_EVENT_CLASS(cEventConvoyLeftZone)
    cEventConvoyLeftZone() = default;
};

class cEventObjectiveTimedOut : public zEvent {
    C_EVENT_CLASS(cEventObjectiveTimedOut)
    cEventObjectiveTimedOut() = default;
};

class cEventActivateObjective : public zEvent {
    C_EVENT_CLASS(cEventActivateObjective)
    cEventActivateObjective() = default;
};

class cEventObjectiveActivated : public zEvent {
    C_EVENT_CLASS(cEventObjectiveActivated)
    explicit cEventObjectiveActivated(cObjective* objective);

    cObjective* objective;
};

class cEventShowNewObjective : public zEvent {
    C_EVENT_CLASS(cEventShowNewObjective)
    // No objective, not an extraction: the form scripts make.
    cEventShowNewObjective();
    cEventShowNewObjective(cObjective* objective, bool extraction);

    cObjective* objective;
    bool extraction;
};

class cEventShowObjectiveObjectDestroyed : public zEvent {
    C_EVENT_CLASS(cEventShowObjectiveObjectDestroyed)
    explicit cEventShowObjectiveObjectDestroyed(cObjective* objective);

    cObjective* objective;
};

class cEventObjectiveComplete : public zEvent {
    C_EVENT_CLASS(cEventObjectiveComplete)
    cEventObjectiveComplete(zObject* objective, const zString& text);

    zWeakRef objective;
    zString text; // empty when the script gave none
};

class cEventObjectiveFailed : public zEvent {
    C_EVENT_CLASS(cEventObjectiveFailed)
    cEventObjectiveFailed(zObject* objective, const zString& text);

    zWeakRef objective;
    zString text;
};

class cEventStopObjectiveTimer : public zEvent {
    C_EVENT_CLASS(cEventStopObjectiveTimer)
    explicit cEventStopObjectiveTimer(zObject* objective);

    zWeakRef objective;
};

class cEventNewObjectivePopGone : public zEvent {
    C_EVENT_CLASS(cEventNewObjectivePopGone)
    cEventNewObjectivePopGone() = default;
};

class cEventGotEndingLevel : public zEvent {
    C_EVENT_CLASS(cEventGotEndingLevel)
    explicit cEventGotEndingLevel(bool won);

    bool won; // false: the level was failed
};
