#include "core/zObject.h"

#include "core/zScriptScope.h"

zClass* zObject::getStaticClass() {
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

zObject::~zObject() {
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
