/*
 * Provides deferred setters for a world object's enabled flag, active flag and activation mode.
 * Each job copies its value at construction and keeps the object as the base job's weakly held
 * target. Execute therefore applies the value only if the object still exists, and otherwise does
 * nothing.
 */
#pragma once
// Jobs that change the state of a world object. Templates over the object
// class: the world instantiates them with zWorld2Obj (aliases below), whose
// setEnabled, setActive and setActivationMode they call.

#include "core/zJob.h"

#include <cstdint>

// The object becomes the job's target, so getObject reads null once the object is destroyed. The
// value is stored unchanged until execute.
template <typename Object, typename Value>
class zJobObjectValue : public zJob {
public:
    zJobObjectValue(Object* object, Value value) : zJob(object), m_value(value) {}

protected:
    // The cast holds because the constructor only ever stores an Object as the target.
    Object* getObject() const { return static_cast<Object*>(getTarget()); }
    Value getValue() const { return m_value; }

private:
    Value m_value;
};

// Enabled and active share bool as the value type and differ only in which setter execute calls.
template <typename Object>
class zJobSetEnabledT : public zJobObjectValue<Object, bool> {
public:
    using zJobObjectValue<Object, bool>::zJobObjectValue;
    void execute() override {
        if (Object* object = this->getObject())
            object->setEnabled(this->getValue());
    }
};

template <typename Object>
class zJobSetActiveT : public zJobObjectValue<Object, bool> {
public:
    using zJobObjectValue<Object, bool>::zJobObjectValue;
    void execute() override {
        if (Object* object = this->getObject())
            object->setActive(this->getValue());
    }
};

// The mode travels as a 32-bit signed integer and is passed to setActivationMode unchanged.
template <typename Object>
class zJobChangeActivationModeT : public zJobObjectValue<Object, int32_t> {
public:
    using zJobObjectValue<Object, int32_t>::zJobObjectValue;
    void execute() override {
        if (Object* object = this->getObject())
            object->setActivationMode(this->getValue());
    }
};

class zWorld2Obj;
using zJobSetEnabled = zJobSetEnabledT<zWorld2Obj>;
using zJobSetActive = zJobSetActiveT<zWorld2Obj>;
using zJobChangeActivationMode = zJobChangeActivationModeT<zWorld2Obj>;
