#pragma once
// A list of items kept in one array, oldest first, in which every item knows
// its place (its slot member, -1 while not in the list). Removal takes
// constant time and leaves the place empty until the order is next set, so
// walks run by index over contiguous memory: a walk survives the removal of
// any item (the current one included) and reaches the items added meanwhile.
// The items are not owned.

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
        assert(m_items[(size_t)slot] == item);
        m_items[(size_t)slot] = nullptr;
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

    // Appends the items in order to the vector.
    void collect(std::vector<T*>& out) const {
        for (T* item : m_items)
            if (item)
                out.push_back(item);
    }

    // The vector, holding exactly the list's items, becomes the order; the
    // empty places go. A walk running meanwhile goes on by position.
    void setOrder(const std::vector<T*>& items) {
        assert((int32_t)items.size() == m_count);
        m_items.assign(items.begin(), items.end());
        for (size_t i = 0; i < m_items.size(); ++i)
            m_items[i]->*Slot = (int32_t)i;
    }

private:
    std::vector<T*> m_items;
    int32_t m_count = 0;
};
