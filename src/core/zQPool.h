#pragma once
// A fixed pool of at most max elements: memory for all of them and a stack of
// free element pointers. Taking one constructs the next free element, or
// gives null when every element is in use; giving one back destroys it.
// Giving back anything the pool did not hand out is reported as a failed
// assertion and ignored. Elements still in use when the pool goes are
// destroyed with it. Not locked.

#include "core/zLog.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

template <typename T, uint32_t max>
class zQPool {
public:
    zQPool() {
        // Element 0 on top: the first one handed out.
        for (uint32_t i = 0; i < max; ++i)
            m_freeStack[i] = elementAt(max - 1 - i);
    }
    ~zQPool() {
        for (uint32_t i = 0; i < max; ++i)
            if (m_inUse[i])
                elementAt(i)->~T();
    }
    zQPool(const zQPool&) = delete;
    zQPool& operator=(const zQPool&) = delete;

    template <typename... Args>
    T* alloc(Args&&... args) {
        if (currentIndex >= max)
            return nullptr;
        T* element = m_freeStack[freeCount() - 1];
        ++currentIndex;
        m_inUse[indexOf(element)] = true;
        return new (element) T(std::forward<Args>(args)...);
    }

    void free(T* obj) {
        Z_ASSERT(currentIndex>0, u"Return to an empty pool.");
        Z_ASSERT((unsigned char*)obj >= &elementMem[0], u"Element not from this pool.");
        Z_ASSERT((unsigned char*)obj < (&elementMem[max*sizeof(T)]), u"Element not from this pool.");
        if (currentIndex == 0 || !inRange(obj))
            return;
        const bool atElementStart = offsetOf(obj) % sizeof(T) == 0;
        Z_ASSERT(atElementStart, u"Element not from this pool.");
        if (!atElementStart)
            return;
        const uint32_t index = indexOf(obj);
        Z_ASSERT(m_inUse[index], u"Element returned twice.");
        if (!m_inUse[index])
            return;
        obj->~T();
        m_inUse[index] = false;
        --currentIndex;
        m_freeStack[freeCount() - 1] = obj;
    }

    uint32_t getUsedCount() const { return currentIndex; }
    static constexpr uint32_t capacity() { return max; }

private:
    uint32_t freeCount() const { return max - currentIndex; }
    T* elementAt(uint32_t index) { return reinterpret_cast<T*>(&elementMem[index * sizeof(T)]); }
    size_t offsetOf(const T* obj) const { return (size_t)((const unsigned char*)obj - &elementMem[0]); }
    uint32_t indexOf(const T* obj) const { return (uint32_t)(offsetOf(obj) / sizeof(T)); }
    bool inRange(const T* obj) const {
        const unsigned char* at = (const unsigned char*)obj;
        return at >= &elementMem[0] && at < &elementMem[max * sizeof(T)];
    }

    alignas(T) unsigned char elementMem[max * sizeof(T)];
    T* m_freeStack[max];
    bool m_inUse[max] = {};
    // Elements handed out; the free ones are the first max - currentIndex
    // entries of the free stack.
    uint32_t currentIndex = 0;
};
