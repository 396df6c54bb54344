/*
 * Gives zObject its class record and routes every allocation of it and its subclasses through the
 * object pool when pooling is on. It also clears all weak references when an object is destroyed.
 */
#include "core/zObject.h"

#include "core/zObjectMemory.h"
#include "core/zScriptScope.h"

#include <new>

zClass* zObject::getStaticClass() {
    // As a function-local static, the record is built on first use, independent of static
    // initialisation order.
    static zClass s_record(zString("zObject"), zClass::FLAG_ABSTRACT, (int32_t)sizeof(zObject), nullptr);
    return &s_record;
}

zClass* zObject::getClass() const {
    return getStaticClass();
}

static void bindObjectClass(zClass* record) {
    getScriptScope().rootClass(record);
}
Z_REGISTER_CLASS(zObject, bindObjectClass);

void* zObject::operator new(size_t size) {
    return zObjectMemory::isPoolingObjects() ? zObjectMemory::objects().allocate(size) : ::operator new(size);
}

// This must match the choice made by operator new. isPoolingObjects is fixed at build time, so the
// two always agree.
void zObject::operator delete(void* memory, size_t size) {
    if (zObjectMemory::isPoolingObjects())
        zObjectMemory::objects().free(memory, size);
    else
        ::operator delete(memory);
}

zObject::~zObject() {
    // Each release unlinks the head reference and nulls its target, so the loop ends and every
    // holder reads null afterwards.
    while (m_weakRefs)
        m_weakRefs->release();
}

zObject* zObject::clone() const {
    return new zObject(*this);
}

bool zObject::setName(const zString& name) {
    m_name = name;
    return true;
}

bool zObject::isKindOf(const zClass* wanted) const {
    return getClass()->isA(wanted);
}

bool zObject::isKindOfClassName(const zString& name) const {
    const zClass* wanted = zClass::findClass(name);
    return wanted && isKindOf(wanted);
}

int zObject::getWeakRefCount() const {
    int count = 0;
    for (const zWeakRef* r = m_weakRefs; r; r = r->getNext())
        ++count;
    return count;
}
