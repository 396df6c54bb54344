#pragma once
// The object as a T when its class is T or derives from it, else none. The
// test walks the class chain from the object's own class record to the base.

#include "core/zObject.h"

#include <cstddef>

template <typename T>
T* zDynamicCast(zObject* object) {
    if (!object)
        return nullptr;
    return object->isKindOf(T::getStaticClass()) ? static_cast<T*>(object) : nullptr;
}

template <typename T>
const T* zDynamicCast(const zObject* object) {
    if (!object)
        return nullptr;
    return object->isKindOf(T::getStaticClass()) ? static_cast<const T*>(object) : nullptr;
}

template <typename T>
T* zDynamicCast(std::nullptr_t) {
    return nullptr;
}
