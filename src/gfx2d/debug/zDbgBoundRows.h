#pragma once
// Rows bound to a member of an engine or game object (or to a free function):
// pressing them calls it, or they show what it answers. The object must
// outlive the row; its zDbgHelper removes the row when the object goes.

#include "gfx2d/debug/zDbgElement.h"

#include "core/zString.h"

#include <cstdint>
#include <vector>

// The decimal text of a value a read-out row shows.
zString zDbgValueText(uint32_t value);
zString zDbgValueText(int32_t value);
zString zDbgValueText(float value);
inline const zString& zDbgValueText(const zString& value) { return value; }

// The text a read-out row shows after its prefix when it has nothing to call.
extern const char16_t* const DBG_NO_VALUE_TEXT;

template <typename T>
class zDbgButtonMethod : public zDbgButton {
public:
    using Method = void (T::*)();

    zDbgButtonMethod(const zString& label, T* object, Method method)
        : zDbgButton(label), m_object(object), m_method(method) {}

    void onRelease(const zVec2i&) override {
        if (m_object && m_method)
            (m_object->*m_method)();
    }

private:
    T* m_object;
    Method m_method;
};

template <typename T>
class zDbgToggleButtonMethod : public zDbgToggleButton {
public:
    using Method = void (T::*)(bool);

    // Making the row does not call the member.
    zDbgToggleButtonMethod(const zString& label, T* object, Method method, bool state = false)
        : zDbgToggleButton(label, state), m_object(object), m_method(method) {}

    void onRelease(const zVec2i&) override {
        setState(!getState());
        if (m_object && m_method)
            (m_object->*m_method)(getState());
    }

private:
    T* m_object;
    Method m_method;
};

template <typename T, typename A>
class zDbgToggleButtonMethod2 : public zDbgToggleButton {
public:
    using Method = void (T::*)(A, bool);

    zDbgToggleButtonMethod2(const zString& label, T* object, Method method, A argument, bool state = false)
        : zDbgToggleButton(label, state), m_object(object), m_method(method), m_argument(argument) {}

    void onRelease(const zVec2i&) override {
        setState(!getState());
        if (m_object && m_method)
            (m_object->*m_method)(m_argument, getState());
    }

private:
    T* m_object;
    Method m_method;
    A m_argument;
};

// The options of an options row: the text split at every ',' and ';', empty
// pieces skipped; "INVALID" alone when no piece is left.
std::vector<zString> zDbgSplitOptions(const zString& optionText);

// Cycles through its options on each release, calling the member with the
// new index; its label reads "<prefix> : <option>".
template <typename T>
class zDbgButtonMethodOptions : public zDbgButton {
public:
    using Method = void (T::*)(int32_t);

    // The member is not called here.
    zDbgButtonMethodOptions(const zString& prefix, T* object, Method method, const zString& optionText)
        : m_object(object), m_method(method), m_options(zDbgSplitOptions(optionText)), m_prefix(prefix) {
        composeLabel();
    }

    void onRelease(const zVec2i&) override {
        if (++m_index >= (int32_t)m_options.size())
            m_index = 0;
        if (m_object && m_method)
            (m_object->*m_method)(m_index);
        composeLabel();
    }

    int32_t getIndex() const { return m_index; }
    const std::vector<zString>& getOptions() const { return m_options; }

private:
    void composeLabel() { setLabel(m_prefix + u" : " + m_options[(size_t)m_index]); }

    T* m_object;
    Method m_method;
    std::vector<zString> m_options;
    int32_t m_index = 0;
    zString m_prefix;
};

// Shows the prefix and what the member answers, read at every draw.
template <typename T, typename R>
class zDbgMethod : public zDbgText {
public:
    using Method = R (T::*)() const;

    zDbgMethod(const zString& prefix, T* object, Method method)
        : m_method(method), m_object(object), m_prefix(prefix) {
        refreshLabel();
    }

    void draw(zGfx2D& gfx) override {
        refreshLabel();
        zDbgText::draw(gfx);
    }

    void refreshLabel() {
        if (m_object && m_method)
            setLabel(m_prefix + zDbgValueText((m_object->*m_method)()));
        else
            setLabel(m_prefix + DBG_NO_VALUE_TEXT);
    }

private:
    Method m_method;
    T* m_object;
    zString m_prefix;
};

// Shows the prefix and what the function answers, read at every draw.
template <typename R>
class zDbgFunc : public zDbgText {
public:
    using Function = R (*)();

    zDbgFunc(const zString& prefix, Function function) : m_function(function), m_prefix(prefix) {
        refreshLabel();
    }

    void draw(zGfx2D& gfx) override {
        refreshLabel();
        zDbgText::draw(gfx);
    }

    void refreshLabel() {
        if (m_function)
            setLabel(m_prefix + zDbgValueText(m_function()));
        else
            setLabel(m_prefix + DBG_NO_VALUE_TEXT);
    }

private:
    Function m_function;
    zString m_prefix;
};
