#pragma once
// One portion of explosion damage on its way to one object: attached to the
// object, it counts its timer down on the object's updates, then sends the
// object a single cEventTakeDamage and removes itself. Dies undelivered with
// its owner. Instances live in a pool of 64-element blocks that grows when
// every element is in use and keeps its blocks until the program ends.

#include "core/math/zVec2f.h"
#include "core/zComponent2.h"

#include <cstddef>
#include <cstdint>

class zEventUpdate;

class cExplosionDamageComponent : public zComponent2 {
    Z_DECLARE_CLASS(cExplosionDamageComponent)
public:
    static constexpr float DEFAULT_DELAY = 0.2f;

    cExplosionDamageComponent(const zVec2f& point, const zVec2f& direction, float amount, int32_t flags);

    static void* operator new(size_t size);
    static void operator delete(void* memory);
    static size_t getPoolBlockCount();
    static size_t getPoolUsedCount();

    // Seconds until delivery; the creator may set it before attaching.
    float timer = DEFAULT_DELAY;
    float amount;
    zVec2f direction;
    // The hit position on the event.
    zVec2f point;
    int32_t kind;
    int32_t flags;

private:
    void onUpdate(zEventUpdate* event);

    bool m_delivered = false;
};
