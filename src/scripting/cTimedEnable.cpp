/*
 * Each update subtracts its time step from the delay; once it is spent, the weakly held target
 * gets the stored flag and this object deletes itself.
 */
#include "scripting/cTimedEnable.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

Z_DEFINE_CLASS(cTimedEnable, zWorld2Obj)
Z_REGISTER_CLASS(cTimedEnable, nullptr);

cTimedEnable::cTimedEnable(zWorld2Obj* target, float delay, bool enable)
    : m_delay(delay), m_enable(enable), m_target(target) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cTimedEnable, zEventUpdate>(this, &cTimedEnable::onUpdate)));
}

void cTimedEnable::onUpdate(zEventUpdate* event) {
    // Without this guard, updates still arriving after deleteObject would set the target again.
    if (isDeleted())
        return;
    m_delay -= event->timeStep;
    if (m_delay > 0.0f)
        return;
    if (zWorld2Obj* target = m_target.get())
        target->setEnabled(m_enable);
    deleteObject();
}
