#pragma once
// The declaration every game event class shares: its class record, and for
// the posted ones a clone that keeps the class, the fields and the name.

#include "core/zEvent.h"

#define C_EVENT_CLASS(T) \
    Z_DECLARE_CLASS(T)   \
public:

#define C_EVENT_CLONE(T) \
    zObject* clone() const override { return new T(*this); }
