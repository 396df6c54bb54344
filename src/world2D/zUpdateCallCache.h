#pragma once
// The layer's copy of its active objects' update calls, kept per handle of
// the active list beside the list itself, so that the update walk calls the
// components straight from dense memory instead of reading each object's
// dispatcher. An object's dispatcher tells its object of every change to
// those calls, which drops the copy; the next send goes through the
// dispatcher and copies the calls again. A walk over a copy delivers exactly
// as the dispatcher would: when the calls change or the object leaves the
// active list during one of its calls, the dispatcher makes the rest.

#include "core/zEventCall.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class zEvent;
class zWorld2Layer;
class zWorld2Obj;

class zUpdateCallCache {
public:
    explicit zUpdateCallCache(const zWorld2Layer* layer) : m_layer(layer) {}

    // Objects with more update calls than this are sent to through their dispatcher.
    static constexpr int32_t kCachedCalls = 2;

    // The handle's object is new to the active list: nothing copied yet.
    void reset(int32_t handle);
    // The calls of the slot changed for the handle's object.
    void forget(int32_t handle, int32_t slot);
    bool isCached(int32_t handle) const;

    // Sends the update event (of a direct-slot class) to the object that
    // holds the handle in the active list, through the copy when there is one.
    void send(zWorld2Obj* object, int32_t handle, zEvent* event);

    // For the walk's look-ahead: first the handle's copy, later what its calls reach.
    void prefetchRecord(int32_t handle) const;
    void prefetchTargets(zWorld2Obj* object, int32_t handle) const;

    // From the object's dispatcher watch and the active list: a walk now
    // calling the object from a copy hands the rest to the dispatcher.
    static void noteCallsChanged(const zWorld2Obj* object, int32_t slot, ptrdiff_t erased);
    static void noteLeftActiveList(const zWorld2Obj* object);
    // A walk is calling one of the object's handlers from a copy.
    static bool isCalling(const zWorld2Obj* object);

    // Sends the event (of a direct-slot class) to the object whose only call
    // for it is the given copy, as its dispatcher would: when the calls
    // change during the call, the dispatcher makes the rest.
    static void sendThroughOnlyCall(zWorld2Obj* object, int32_t slot, const zEventCall& call, zEvent* event);

private:
    static constexpr int32_t kNotCached = -1;

    struct Record {
        int32_t count = kNotCached;
        int32_t slot = -1;
        zEventCall calls[kCachedCalls];
    };
    // The send of one object from a copy; sends nest, innermost first.
    struct Walk {
        const zWorld2Obj* object;
        int32_t slot;
        ptrdiff_t index;
        bool handedOver;
        Walk* outer;
    };

    Record& recordOf(int32_t handle);
    void copyCalls(zWorld2Obj* object, int32_t handle, int32_t slot);

    const zWorld2Layer* m_layer;
    std::vector<Record> m_records;
    static Walk* s_innermostWalk;
};
