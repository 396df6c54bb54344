/*
 * Implements the pooled delayed-damage component. Its operator new and delete route every instance
 * through one static block pool, and the constructor registers an update handler. Each update
 * subtracts the time step from the timer, and once the timer reaches zero the component sends one
 * cEventTakeDamage to its owner and detaches.
 */
#include "Game/Effects/explosions/cExplosionDamageComponent.h"

#include "Game/Base/events/cDamageEvents.h"
#include "core/zBlockPool.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cExplosionDamageComponent, zComponent2)
Z_REGISTER_CLASS(cExplosionDamageComponent, nullptr);

namespace {

constexpr uint32_t kStartBlocks = 1;

// Freed at exit, after every world: components never outlive their worlds.
zBlockPool& componentPool() {
    static zBlockPool pool(sizeof(cExplosionDamageComponent), kStartBlocks);
    return pool;
}

// The first block is made at program start.
const zBlockPool& gStartupPool = componentPool();

} // namespace

void* cExplosionDamageComponent::operator new(size_t size) {
    // The pool hands out elements of exactly this class's size, so a derived class with extra
    // members cannot be allocated through it.
    Z_ASSERT(size == sizeof(cExplosionDamageComponent), u"Pooled damage components have one size.");
    return componentPool().allocate(size);
}

void cExplosionDamageComponent::operator delete(void* memory) {
    componentPool().free(memory);
}

size_t cExplosionDamageComponent::getPoolBlockCount() {
    return componentPool().getBlockCount();
}

size_t cExplosionDamageComponent::getPoolUsedCount() {
    return componentPool().getUsedCount();
}

cExplosionDamageComponent::cExplosionDamageComponent(const zVec2f& point, const zVec2f& direction, float amount,
                                                     int32_t flags)
    : amount(amount), direction(direction), point(point), kind(cEventTakeDamage::KIND_EXPLOSION), flags(flags) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cExplosionDamageComponent, zEventUpdate>(this, &cExplosionDamageComponent::onUpdate)));
}

void cExplosionDamageComponent::onUpdate(zEventUpdate* event) {
    zWorld2Obj* owner = getWorldObj();
    // An unowned component does not count down. After delivery the flag turns any later update
    // into a no-op.
    if (m_delivered || !owner)
        return;
    // Example: with the default 0.2 s and 0.016 s steps, 0.008 s is left after 12 updates, so
    // delivery happens on the 13th; a timer of 0 delivers on the first update.
    timer -= event->timeStep;
    if (timer > 0.0f)
        return;
    m_delivered = true;
    // The owner's handlers may destroy the owner, and this component with it.
    zWeakRef self(this);
    cEventTakeDamage damage(amount, direction, point, 0.0f, 0.0f, kind, flags);
    owner->sendEvent(&damage);
    // Removing the component after the owner destroyed it would touch freed memory, so removal
    // waits on the weak reference.
    if (self.get())
        removeFromOwner();
}
