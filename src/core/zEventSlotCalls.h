#pragma once
// The calls of a dispatcher's handlers of the event classes that have a
// direct slot, in one array grouped by slot, each group in the order of its
// handler list. The dispatcher keeps each group equal to its list, so that a
// send walks the calls instead of the handlers. As many calls as there are
// slots live in the dispatcher itself (most objects have no more: one
// handler per class); beyond them all move to the heap.

#include "core/zEventCall.h"
#include "core/zPrefetch.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

template <int32_t Slots>
class zEventSlotCalls {
public:
    zEventSlotCalls() = default;
    // The calls point into the object itself.
    zEventSlotCalls(const zEventSlotCalls&) = delete;
    zEventSlotCalls& operator=(const zEventSlotCalls&) = delete;

    size_t size(int32_t slot) const { return (size_t)(m_ends[slot] - begin(slot)); }
    const zEventCall& at(int32_t slot, size_t index) const {
        assert(index < size(slot));
        return data()[(size_t)begin(slot) + index];
    }

    void insert(int32_t slot, size_t index, const zEventCall& call) {
        assert(index <= size(slot));
        const size_t place = (size_t)begin(slot) + index;
        const size_t count = (size_t)m_ends[Slots - 1];
        if (m_heap.empty() && count < kInlineCalls) {
            std::copy_backward(m_inline + place, m_inline + count, m_inline + count + 1);
            m_inline[place] = call;
        } else {
            if (m_heap.empty())
                m_heap.assign(m_inline, m_inline + count);
            m_heap.insert(m_heap.begin() + (ptrdiff_t)place, call);
            m_calls = m_heap.data();
        }
        for (int32_t later = slot; later < Slots; ++later)
            ++m_ends[later];
    }
    void set(int32_t slot, size_t index, const zEventCall& call) {
        assert(index < size(slot));
        data()[(size_t)begin(slot) + index] = call;
    }
    void erase(int32_t slot, size_t index) {
        assert(index < size(slot));
        const size_t place = (size_t)begin(slot) + index;
        if (m_heap.empty()) {
            std::copy(m_inline + place + 1, m_inline + m_ends[Slots - 1], m_inline + place);
        } else {
            m_heap.erase(m_heap.begin() + (ptrdiff_t)place);
            m_calls = m_heap.empty() ? m_inline : m_heap.data();
        }
        for (int32_t later = slot; later < Slots; ++later)
            --m_ends[later];
    }
    // Starts loading where the calls are and the first calls kept inside
    // (reading nothing).
    void prefetchInline() const {
        zPrefetch(&m_calls);
        zPrefetch(m_inline);
        zPrefetch(&m_inline[kPrefetchedCalls - 1].function[zEventCall::kFunctionSize - 1]);
    }
    void clear() {
        m_heap.clear();
        m_calls = m_inline;
        std::fill(std::begin(m_ends), std::end(m_ends), 0);
    }

    // One call per slot fits inside: an object with a body and a contact
    // handler has five (update, transform, physics pose, activation, contact).
    static constexpr size_t kInlineCalls = (size_t)Slots;

private:
    // The calls an object's update most often has: two behaviours.
    static constexpr size_t kPrefetchedCalls = 2;

    int32_t begin(int32_t slot) const { return slot == 0 ? 0 : m_ends[slot - 1]; }
    zEventCall* data() { return m_calls; }
    const zEventCall* data() const { return m_calls; }

    // The inline calls or, once they moved to the heap, the heap's until it
    // empties; beside the ends, so that a send reads one line before the calls.
    zEventCall* m_calls = m_inline;
    // Where each slot's group ends among the calls.
    int32_t m_ends[Slots] = {};
    zEventCall m_inline[kInlineCalls];
    std::vector<zEventCall> m_heap;
};
