/*
 * Subtracts each update's time step from the delay and, once the delay is zero or below, deletes
 * the attached world object, if there is one.
 */
#include "scripting/cTimedDelete.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cTimedDelete, zComponent2)
Z_REGISTER_CLASS(cTimedDelete, nullptr);

cTimedDelete::cTimedDelete(float delay) : m_delay(delay) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cTimedDelete, zEventUpdate>(this, &cTimedDelete::onUpdate)));
}

void cTimedDelete::onUpdate(zEventUpdate* event) {
    m_delay -= event->timeStep;
    // A delay of 0, the default, is spent on the first update.
    if (m_delay > 0.0f)
        return;
    // Later updates of the dying object find it deleted already.
    if (zWorld2Obj* object = getWorldObj())
        object->deleteObject();
}
