#pragma once
// Fixed-capacity array whose element access checks its bound. Without
// assertions an index out of range reaches the last element, never memory
// outside the array.

#include <cassert>
#include <cstdint>

template <typename T, uint32_t max_elements>
class zArray {
public:
    T& operator[](uint32_t i) {
        assert(i<max_elements);
        return m_items[i < max_elements ? i : max_elements - 1];
    }
    const T& operator[](uint32_t i) const {
        assert(i<max_elements);
        return m_items[i < max_elements ? i : max_elements - 1];
    }
    static constexpr uint32_t size() { return max_elements; }
    T* data() { return m_items; }
    const T* data() const { return m_items; }

private:
    T m_items[max_elements] = {};
};
