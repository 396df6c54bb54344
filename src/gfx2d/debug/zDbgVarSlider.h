#pragma once
// A slider row: a label in the page's label column, a track with a fill bar
// and the value, then minus and plus buttons. Values travel through one
// bound member that answers {operation, value} records.

#include "gfx2d/debug/zDbgElement.h"

#include "core/math/zRecti.h"

#include <cstdint>

// The record a slider's bound member answers.
struct zDbgVarSliderValue {
    enum Op : int32_t { OP_MIN = 0, OP_MAX = 1, OP_STEP = 2, OP_GET = 3, OP_SET = 4 };

    int32_t op = OP_GET;
    float value = 0.0f;
};

class zDbgVarSliderBase : public zDbgElement {
public:
    enum DragMode : int32_t { DRAG_NONE = -1, DRAG_TRACK = 0, DRAG_MINUS = 1, DRAG_PLUS = 2 };

    explicit zDbgVarSliderBase(const zString& label) : m_label(label) {}

    void draw(zGfx2D& gfx) override;
    void onPress(const zVec2i& position) override;
    void onRelease(const zVec2i& position) override;
    void onDrag(const zVec2i& position) override;
    int32_t getExtraWidth() const override;

    virtual void setValue(float) {}
    virtual float getValue() { return 0.0f; }
    virtual float getStep() { return 0.0f; }
    virtual float getMin() { return 0.0f; }
    virtual float getMax() { return 0.0f; }

    // The parts for the page's label column and the screen width.
    void layout();
    const zRecti& getLabelRect() const { return m_labelRect; }
    const zRecti& getTrackRect() const { return m_trackRect; }
    const zRecti& getMinusRect() const { return m_minusRect; }
    const zRecti& getPlusRect() const { return m_plusRect; }
    int32_t getDragMode() const { return m_dragMode; }
    bool isMinusPressed() const { return m_minusPressed; }
    bool isPlusPressed() const { return m_plusPressed; }
    // The value rounded to the nearest step (none for step 0).
    static float roundToStep(float value, float step);
    // The fill bar's width for the value within [min, max] along a track of
    // the given inner width: 0 when the range is empty.
    static int32_t getFillWidth(float value, float min, float max, int32_t innerWidth);

private:
    // Inside: right and bottom edges outside, y relative to the row.
    bool inside(const zRecti& rect, const zVec2i& position) const;
    void drawSign(zGfx2D& gfx, const zRecti& rect, bool pressed, bool vertical);

    zString m_label;
    zRecti m_labelRect;
    zRecti m_trackRect;
    zRecti m_minusRect;
    zRecti m_plusRect;
    int32_t m_dragMode = DRAG_NONE;
    bool m_minusPressed = false;
    bool m_plusPressed = false;
};

template <typename T>
class zDbgVarSliderMethod : public zDbgVarSliderBase {
public:
    using Method = void (T::*)(zDbgVarSliderValue*);

    zDbgVarSliderMethod(const zString& label, T* object, Method method)
        : zDbgVarSliderBase(label), m_object(object), m_method(method) {}

    void setValue(float value) override { ask(zDbgVarSliderValue::OP_SET, value); }
    float getValue() override { return ask(zDbgVarSliderValue::OP_GET, 0.0f); }
    float getStep() override { return ask(zDbgVarSliderValue::OP_STEP, 0.0f); }
    float getMin() override { return ask(zDbgVarSliderValue::OP_MIN, 0.0f); }
    float getMax() override { return ask(zDbgVarSliderValue::OP_MAX, 0.0f); }

private:
    float ask(int32_t op, float value) {
        zDbgVarSliderValue record;
        record.op = op;
        record.value = value;
        if (m_object && m_method)
            (m_object->*m_method)(&record);
        return record.value;
    }

    T* m_object;
    Method m_method;
};
