#include "core/zScriptScope.h"

#include "core/zClass.h"

void zScriptScope::rootClass(const zClass* record) {
    m_bindings[record->getName()] = Binding{};
    ++m_bindCount;
}

void zScriptScope::subclass(const zClass* record, const zString& parentName) {
    m_bindings[record->getName()] = Binding{parentName};
    ++m_bindCount;
}

const zScriptScope::Binding* zScriptScope::findBinding(const zString& className) const {
    auto it = m_bindings.find(className);
    return it == m_bindings.end() ? nullptr : &it->second;
}

zScriptScope& getScriptScope() {
    static zScriptScope s_scope;
    return s_scope;
}
