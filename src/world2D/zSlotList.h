#pragma once
// A list of items kept in one array, oldest first. Every item knows its
// handle (its slot member, -1 while not in the list), which the list maps to
// the item's place, and carries a sort key that the list keeps beside it, so
// that the owner can reorder the items without reading them. Removal takes
// constant time and leaves the place empty until the order is next set, so
// walks run by index over contiguous memory: a walk survives the removal of
// any item (the current one included) and reaches the items added meanwhile.
// The items are not owned.
// Runs: after setOrder the owner may mark consecutive runs of the ordered
// items; reverseRuns then turns each run round without touching the handles
// (they are mapped to the places through the runs).

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

template <typename T, int32_t T::*Slot>
class zSlotList {
public:
    static constexpr int32_t kNoSlot = -1;

    // An item with its key and handle; a null item is an empty place.
    struct Entry {
        T* item;
        int32_t key;
        int32_t handle;
    };

    zSlotList() = default;
    zSlotList(const zSlotList&) = delete;
    zSlotList& operator=(const zSlotList&) = delete;

    int32_t getCount() const { return m_count; }

    void push(T* item, int32_t key = 0) {
        assert(item->*Slot == kNoSlot);
        int32_t handle;
        if (m_freeHandles.empty()) {
            handle = (int32_t)m_places.size();
            m_places.push_back(0);
        } else {
            handle = m_freeHandles.back();
            m_freeHandles.pop_back();
        }
        m_places[(size_t)handle] = (int32_t)m_items.size();
        item->*Slot = handle;
        m_items.push_back(Entry{item, key, handle});
        ++m_count;
    }

    void remove(T* item) {
        const int32_t handle = item->*Slot;
        if (handle == kNoSlot)
            return;
        Entry& entry = m_items[(size_t)placeOf(item)];
        assert(entry.item == item);
        entry.item = nullptr;
        m_freeHandles.push_back(handle);
        item->*Slot = kNoSlot;
        --m_count;
    }

    // The item's key changes; the order stays until the owner sets it.
    void setKey(const T* item, int32_t key) { m_items[(size_t)placeOf(item)].key = key; }

    // Takes every item out (their places go too).
    void clear() {
        for (const Entry& entry : m_items)
            if (entry.item)
                entry.item->*Slot = kNoSlot;
        m_items.clear();
        m_places.clear();
        m_freeHandles.clear();
        m_count = 0;
        m_runEnds.clear();
        m_runsReversed = false;
    }

    // Where a walk meets the item, counting empty places; the item must be
    // in the list.
    int32_t placeOf(const T* item) const { return throughRuns(m_places[(size_t)(item->*Slot)]); }

    // Calls the function for every item, oldest first.
    template <typename Function>
    void forEach(Function function) {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (T* item = m_items[i].item)
                function(item);
    }

    // forEach that also shows `early` the item `earlyDistance` places ahead
    // and `late` the one `lateDistance` ahead, when there is one: a walk
    // that prefetches what the items will need.
    template <typename Function, typename Early, typename Late>
    void forEachLookingAhead(size_t earlyDistance, Early early, size_t lateDistance, Late late, Function function) {
        forEachWithHandleLookingAhead(
            earlyDistance, [&early](T* item, int32_t) { early(item); }, lateDistance,
            [&late](T* item, int32_t) { late(item); }, [&function](T* item, int32_t) { function(item); });
    }

    // The same walk that shows every function the item's handle beside it.
    template <typename Function, typename Early, typename Late>
    void forEachWithHandleLookingAhead(size_t earlyDistance, Early early, size_t lateDistance, Late late,
                                       Function function) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (i + earlyDistance < m_items.size())
                if (T* ahead = m_items[i + earlyDistance].item)
                    early(ahead, m_items[i + earlyDistance].handle);
            if (i + lateDistance < m_items.size())
                if (T* ahead = m_items[i + lateDistance].item)
                    late(ahead, m_items[i + lateDistance].handle);
            const Entry entry = m_items[i];
            if (entry.item)
                function(entry.item, entry.handle);
        }
    }

    template <typename Function, typename Ahead>
    void forEachLookingAhead(size_t distance, Ahead ahead, Function function) {
        forEachLookingAhead(distance, ahead, distance, [](T*) {}, function);
    }

    // Appends the entries of the items in order to the vector.
    void collect(std::vector<Entry>& out) const {
        for (const Entry& entry : m_items)
            if (entry.item)
                out.push_back(entry);
    }

    // The vector, holding exactly the list's entries, becomes the order; the
    // empty places go, and so do the runs. A walk running meanwhile goes on
    // by position.
    void setOrder(const std::vector<Entry>& entries) {
        assert((int32_t)entries.size() == m_count);
        m_items.assign(entries.begin(), entries.end());
        for (size_t i = 0; i < m_items.size(); ++i)
            m_places[(size_t)m_items[i].handle] = (int32_t)i;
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
    // The place now of what was at the place when the order was last set.
    int32_t throughRuns(int32_t place) const {
        if (!m_runsReversed || m_runEnds.empty() || place >= m_runEnds.back())
            return place;
        const auto end = std::upper_bound(m_runEnds.begin(), m_runEnds.end(), place);
        const int32_t start = end == m_runEnds.begin() ? 0 : *(end - 1);
        return start + *end - 1 - place;
    }

    std::vector<Entry> m_items;
    // Per handle, the item's place as of its push or the last setOrder.
    std::vector<int32_t> m_places;
    std::vector<int32_t> m_freeHandles;
    int32_t m_count = 0;
    std::vector<int32_t> m_runEnds;
    bool m_runsReversed = false;
};
