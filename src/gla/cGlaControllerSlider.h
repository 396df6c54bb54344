#pragma once
// A slider: a background, an overlay filled up to the value and a knob, taken
// from the sprites of the state its element names ("Slider"). A touch that
// goes down inside the hit rectangle drags the value along the track (0 to
// 1, optionally in segments); every change sends {action, name, none, value}
// with the value as a float.

#include "core/zObject.h"
#include "gla/cGlaControllerGuiObject.h"

class zSprite;

class cGlaControllerSlider : public cGlaControllerGuiObject {
    Z_DECLARE_CLASS(cGlaControllerSlider)
public:
    cGlaControllerSlider(cGlaController* parent, cGlaElementGameObj* element);

    void init() override;
    void updateInput() override;
    void draw(const cGlaDrawContext& context) override;

    // The stored value; with n segments it is snapped up to a whole segment,
    // at least one.
    void setValue(float value);
    // 0 to 1; with n segments over the segments above the first.
    float getValue() const;
    float getStoredValue() const { return m_value; }
    // The grab sound, held weakly.
    void setSound(zSound* sound);
    zSound* getSound() const;

    const zString& getActionName() const { return m_actionName; }
    int32_t getSegmentCount() const { return m_segmentCount; }
    float trackMinX = 0.0f;
    float trackMinY = 0.0f;
    float trackMaxX = 0.0f;
    float trackMaxY = 0.0f;

private:
    void playGrabSound() const;

    zSprite* m_background = nullptr;
    zSprite* m_overlay = nullptr;
    zSprite* m_knob = nullptr;
    int32_t m_segmentCount = 0;
    bool m_highlightSegmentOnly = false;
    zString m_actionName;
    float m_value = 0.0f;
    float m_knobY = 0.0f;
    zWeakRef m_grabSound;
};
