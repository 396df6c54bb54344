#pragma once
// Root of the engine's class tree: name, intrusive count and weak references.

#include "core/zClass.h"
#include "core/zString.h"

#include <cstddef>
#include <cstdint>

class zWeakRef;

class zObject {
public:
    static zClass* getStaticClass();
    virtual zClass* getClass() const;

    zObject() = default;
    // Copies the name only: the copy has count 0 and no weak references.
    zObject(const zObject& other) : m_name(other.m_name) {}
    zObject& operator=(const zObject& other) {
        m_name = other.m_name;
        return *this;
    }
    virtual ~zObject();

    // From the engine's object memory (zObjectMemory). Placement new is
    // declared again, as these hide the global forms.
    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept {}

    virtual zObject* clone() const;
    virtual bool setName(const zString& name);
    const zString& getName() const { return m_name; }

    void addRef() { ++m_refCount; }
    void releaseRef() {
        if (--m_refCount == 0)
            delete this;
    }
    int32_t getRefCount() const { return m_refCount; }

    bool isKindOf(const zClass* wanted) const;
    bool isKindOfClassName(const zString& name) const;

    int getWeakRefCount() const;
    // Newest first; follow zWeakRef::getNext.
    const zWeakRef* getWeakRefHead() const { return m_weakRefs; }

private:
    friend class zWeakRef;

    int32_t m_refCount = 0;
    zString m_name;
    zWeakRef* m_weakRefs = nullptr;
};

// A reference that reads null once its target is destroyed.
class zWeakRef {
public:
    zWeakRef() = default;
    zWeakRef(zObject* target) { assign(target); }
    zWeakRef(const zWeakRef& other) { assign(other.m_target); }
    zWeakRef& operator=(const zWeakRef& other) {
        assign(other.m_target);
        return *this;
    }
    zWeakRef& operator=(zObject* target) {
        assign(target);
        return *this;
    }
    ~zWeakRef() { release(); }

    // Inline: contact records take and drop many every physics step.
    void assign(zObject* target);
    void release() { assign(nullptr); }
    zObject* get() const { return m_target; }
    const zWeakRef* getNext() const { return m_next; }

private:
    zObject* m_target = nullptr;
    zWeakRef* m_previous = nullptr;
    zWeakRef* m_next = nullptr;
};

// Leaves the old target's list, then joins the new target's at its head.
inline void zWeakRef::assign(zObject* target) {
    if (target == m_target)
        return;
    if (m_target) {
        if (m_target->m_weakRefs == this)
            m_target->m_weakRefs = m_next;
        if (m_previous)
            m_previous->m_next = m_next;
        if (m_next)
            m_next->m_previous = m_previous;
        m_previous = nullptr;
        m_next = nullptr;
    }
    m_target = target;
    if (m_target) {
        m_next = m_target->m_weakRefs;
        if (m_next)
            m_next->m_previous = this;
        m_target->m_weakRefs = this;
    }
}

// Typed form: answers the target as the class the holder expects.
template <typename T>
class zWeakRefT : public zWeakRef {
public:
    zWeakRefT() = default;
    zWeakRefT(T* target) : zWeakRef(target) {}
    zWeakRefT& operator=(T* target) {
        assign(target);
        return *this;
    }
    T* get() const { return static_cast<T*>(zWeakRef::get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
};
