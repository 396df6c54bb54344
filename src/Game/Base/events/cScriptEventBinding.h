#pragma once
// Registration hooks of the event classes that scripts know by name: each is
// bound under its own name with zEvent's script class as its base and no
// members; some can also be made by calling the class's script table.

#include "core/zScriptScope.h"

inline void bindEventForScripts(zClass* record) {
    getScriptScope().subclass(record, u"zEvent");
}

// The script call makes a new event with every field empty.
template <typename T>
void bindEventWithConstructor(zClass* record) {
    getScriptScope().subclass(record, u"zEvent")->template constructor<T>();
}
