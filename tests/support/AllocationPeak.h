#pragma once
// The largest single allocation and the bytes allocated in all (frees not
// taken off) while a watch is open. The sanitizer runtime of the test build
// shows the tests every allocation; in builds without it a watch sees none
// and reports 0, so limits on it hold trivially there.

#include <atomic>
#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*))
    __attribute__((weak));

namespace allocationpeak {

inline std::atomic<bool>& recording() {
    static std::atomic<bool> flag{false};
    return flag;
}

inline std::atomic<size_t>& largest() {
    static std::atomic<size_t> size{0};
    return size;
}

inline std::atomic<size_t>& total() {
    static std::atomic<size_t> size{0};
    return size;
}

// Loads of files that are refused before their declared sizes are allocated stay below this.
const size_t kSmallAllocation = 1u << 20;

inline void onMalloc(const volatile void*, size_t size) {
    if (!recording().load(std::memory_order_relaxed))
        return;
    total().fetch_add(size, std::memory_order_relaxed);
    size_t seen = largest().load(std::memory_order_relaxed);
    while (size > seen && !largest().compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

inline void onFree(const volatile void*) {}

inline bool installHooks() {
    return __sanitizer_install_malloc_and_free_hooks && __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
}

class Watch {
public:
    Watch() : m_watching(hooksInstalled()) {
        largest().store(0);
        total().store(0);
        recording().store(true);
    }
    ~Watch() { recording().store(false); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    bool isWatching() const { return m_watching; }
    size_t largestAllocation() const { return largest().load(); }
    size_t totalAllocated() const { return total().load(); }

private:
    static bool hooksInstalled() {
        static const bool installed = installHooks();
        return installed;
    }
    bool m_watching;
};

} // namespace allocationpeak
