#pragma once
// The object as a T when its class is T or derives from it, else none. The
// test walks the class chain from the object's own class record to the base.

#include "core/zObject.h"

template <typename T>
T* zDynamicCast(zObject* object) {
    if (!object)
        return nullptr;
    return object->isKindOf(T::getStaticClass()) ? static_cast<T*>(object) : nullptr;
}
