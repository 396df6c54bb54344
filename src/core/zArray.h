#pragma once
// Fixed-capacity array whose element access checks its bound in every build:
// an index out of range is reported as a failed assertion and reaches the last
// element, never memory outside the array.

#include "core/zLog.h"

#include <cstdint>

template <typename T, uint32_t max_elements>
class zArray {
public:
    T& operator[](uint32_t i) { return m_items[checked(i)]; }
    const T& operator[](uint32_t i) const { return m_items[checked(i)]; }
    static constexpr uint32_t size() { return max_elements; }
    T* data() { return m_items; }
    const T* data() const { return m_items; }

private:
    static uint32_t checked(uint32_t i) {
        Z_ASSERT(i<max_elements, u"Index %u of a fixed array of %u elements.", i, max_elements);
        return i < max_elements ? i : max_elements - 1;
    }

    T m_items[max_elements] = {};
};
