#pragma once
// The global binding scope through which class-registration hooks expose
// classes to scripts. Until the Lua state exists it keeps the table of bound
// classes (name and script parent), which the Lua binding will read.

#include "core/zString.h"

#include <map>

class zClass;

class zScriptScope {
public:
    struct Binding {
        zString parent; // empty for the root class
    };

    // Binds the root script class.
    void rootClass(const zClass* record);
    // Binds a class as a subclass of an already bound parent class.
    void subclass(const zClass* record, const zString& parentName);

    bool isBound(const zString& className) const { return m_bindings.count(className) != 0; }
    const Binding* findBinding(const zString& className) const;
    int getBindCount() const { return m_bindCount; }

private:
    std::map<zString, Binding> m_bindings;
    int m_bindCount = 0;
};

zScriptScope& getScriptScope();
