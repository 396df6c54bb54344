/*
 * Holds two update-driven countdown components. cTimedDestroy sends a plain destroy to its owner's
 * family when its delay runs out, and cTimedKillAll calls killAll on its cZone owner. Each then
 * removes itself unless that action has already taken it away.
 */
#include "Game/Level/cTimedDestroy.h"

#include "Game/Level/cZone.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"

Z_DEFINE_CLASS(cTimedDestroy, zComponent2)
Z_REGISTER_CLASS(cTimedDestroy, nullptr);
Z_DEFINE_CLASS(cTimedKillAll, zComponent2)
Z_REGISTER_CLASS(cTimedKillAll, nullptr);

namespace {

// Counts the step off; true once the delay is used up.
bool countDown(float& remaining, const zEventUpdate& event) {
    remaining -= event.timeStep;
    // A delay of 0.5 with steps of 0.2 fires on the third tick, at -0.1; a zero or negative delay
    // fires on the first tick that has an owner.
    return remaining <= 0.0f;
}

// Removes the component from its owner unless what it set off took it away already.
void removeAfterFiring(zComponent2& component, const zWeakRef& self) {
    // The weak reference reads null once the component is gone, so removeFromOwner runs only on a
    // live component.
    if (self.get())
        component.removeFromOwner();
}

} // namespace

cTimedDestroy::cTimedDestroy(float delay) : m_remaining(delay) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cTimedDestroy, zEventUpdate>(this, &cTimedDestroy::onUpdate)));
}

void cTimedDestroy::onUpdate(zEventUpdate* event) {
    zWorld2Obj* owner = getWorldObj();
    if (!owner || !countDown(m_remaining, *event))
        return;
    // The weak reference is taken before the destroy, since that destroy may take this component
    // away along with its owner.
    const zWeakRef self(this);
    sendPlainDestroyToFamily(*owner);
    removeAfterFiring(*this, self);
}

cTimedKillAll::cTimedKillAll(float delay) : m_remaining(delay) {
    // Restricting the owner to cZone is what makes the cast in onUpdate valid.
    setRequiredOwnerClass(cZone::getStaticClass());
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cTimedKillAll, zEventUpdate>(this, &cTimedKillAll::onUpdate)));
}

void cTimedKillAll::onUpdate(zEventUpdate* event) {
    auto* zone = static_cast<cZone*>(getWorldObj());
    if (!zone || !countDown(m_remaining, *event))
        return;
    const zWeakRef self(this);
    zone->killAll();
    removeAfterFiring(*this, self);
}
