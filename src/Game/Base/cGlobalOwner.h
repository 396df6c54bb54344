#pragma once
// The owner of the one object behind a program-wide pointer (gPlayerStats,
// gLevelResources, ...): making the object sets the pointer, resetting or
// destroying the owner deletes the object and clears the pointer while it
// still names that object. Whoever makes a global keeps its owner.

#include <memory>
#include <utility>

template <typename T>
class cGlobalOwner {
public:
    explicit cGlobalOwner(T*& global) : m_global(global) {}
    ~cGlobalOwner() { reset(); }
    cGlobalOwner(const cGlobalOwner&) = delete;
    cGlobalOwner& operator=(const cGlobalOwner&) = delete;

    // Replaces an object made before.
    template <typename... Args>
    T& make(Args&&... args) {
        reset();
        m_owned = std::make_unique<T>(std::forward<Args>(args)...);
        m_global = m_owned.get();
        return *m_owned;
    }
    void reset() {
        if (m_owned && m_global == m_owned.get())
            m_global = nullptr;
        m_owned.reset();
    }
    T* get() const { return m_owned.get(); }

private:
    T*& m_global;
    std::unique_ptr<T> m_owned;
};
