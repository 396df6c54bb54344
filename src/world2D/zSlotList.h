#pragma once
// A list of items kept in one array, oldest first, in which every item knows
// its place (its slot member, -1 while not in the list). Removal takes
// constant time and leaves the place empty until the order is next set, so
// walks run by index over contiguous memory: a walk survives the removal of
// any item (the current one included) and reaches the items added meanwhile.
// The items are not owned.
// Runs: after setOrder the owner may mark consecutive runs of the ordered
// items; reverseRuns then turns each run round without touching the items
// (their slot numbers stay, and are mapped to their places through the runs).

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

template <typename T, int32_t T::*Slot>
class zSlotList {
public:
    static constexpr int32_t kNoSlot = -1;

    zSlotList() = default;
    zSlotList(const zSlotList&) = delete;
    zSlotList& operator=(const zSlotList&) = delete;

    int32_t getCount() const { return m_count; }

    void push(T* item) {
        assert(item->*Slot == kNoSlot);
        item->*Slot = (int32_t)m_items.size();
        m_items.push_back(item);
        ++m_count;
    }

    void remove(T* item) {
        const int32_t slot = item->*Slot;
        if (slot == kNoSlot)
            return;
        const int32_t place = placeOf(slot);
        assert(m_items[(size_t)place] == item);
        m_items[(size_t)place] = nullptr;
        item->*Slot = kNoSlot;
        --m_count;
    }

    // Calls the function for every item, oldest first.
    template <typename Function>
    void forEach(Function function) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (T* item = m_items[i])
                function(item);
    }

    // forEach that also shows `early` the item `earlyDistance` places ahead
    // and `late` the one `lateDistance` ahead, when there is one: a walk
    // that prefetches what the items will need.
    template <typename Function, typename Early, typename Late>
    void forEachLookingAhead(size_t earlyDistance, Early early, size_t lateDistance, Late late, Function function) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i + earlyDistance < m_items.size())
                if (T* ahead = m_items[i + earlyDistance])
                    early(ahead);
            if (i + lateDistance < m_items.size())
                if (T* ahead = m_items[i + lateDistance])
                    late(ahead);
            if (T* item = m_items[i])
                function(item);
        }
    }

    template <typename Function, typename Ahead>
    void forEachLookingAhead(size_t distance, Ahead ahead, Function function) {
        forEachLookingAhead(distance, ahead, distance, [](T*) {}, function);
    }

    // Appends the items in order to the vector.
    void collect(std::vector<T*>& out) const {
        for (T* item : m_items)
            if (item)
                out.push_back(item);
    }

    // The vector, holding exactly the list's items, becomes the order; the
    // empty places go, and so do the runs. A walk running meanwhile goes on
    // by position.
    void setOrder(const std::vector<T*>& items) {
        assert((int32_t)items.size() == m_count);
        m_items.assign(items.begin(), items.end());
        for (size_t i = 0; i < m_items.size(); ++i)
            m_items[i]->*Slot = (int32_t)i;
        m_runEnds.clear();
        m_runsReversed = false;
    }

    // The runs of the order just set: each run ends where the next starts,
    // the first starts at 0; the items pushed later belong to none.
    void setRuns(std::vector<int32_t>& runEnds) {
        assert(!m_runsReversed && std::is_sorted(runEnds.begin(), runEnds.end()));
        assert(runEnds.empty() || runEnds.back() <= (int32_t)m_items.size());
        m_runEnds.swap(runEnds);
    }

    // Turns every run round in place (empty places included).
    void reverseRuns() {
        int32_t start = 0;
        for (int32_t end : m_runEnds) {
            std::reverse(m_items.begin() + start, m_items.begin() + end);
            start = end;
        }
        m_runsReversed = !m_runsReversed;
    }

private:
    int32_t placeOf(int32_t slot) const {
        if (!m_runsReversed || m_runEnds.empty() || slot >= m_runEnds.back())
            return slot;
        const auto end = std::upper_bound(m_runEnds.begin(), m_runEnds.end(), slot);
        const int32_t start = end == m_runEnds.begin() ? 0 : *(end - 1);
        return start + *end - 1 - slot;
    }

    std::vector<T*> m_items;
    int32_t m_count = 0;
    std::vector<int32_t> m_runEnds;
    bool m_runsReversed = false;
};
