#pragma once
// The countdown of a timed objective at the top centre of the HUD. It slides
// down into view over a second and only then lets the objective's timer
// run; it shows the time left as mm:ss and flashes at 30, 20 and 15 seconds
// and every second from 10 down. The new-objective popup makes it and hands
// it to the HUD object, which owns it as a component and drops it when the
// objective's timer stops.

#include "gla/zGlaAnimRenderable.h"

#include <cstdint>

class cGlaControllerSprite;
class cGlaControllerTextBox;
class cObjective;

class cObjectiveTimer : public zGlaAnimRenderable {
    Z_DECLARE_CLASS(cObjectiveTimer)
public:
    static const char16_t* const TEXT_ELEMENT;
    static const char16_t* const FLASH_ELEMENT;
    static constexpr int32_t SORT_LAYER = 1;
    static constexpr float SLIDE_SECONDS = 1.0f;
    // The flash's alpha falls this much per update.
    static constexpr uint8_t FLASH_FADE = 5;
    // Whole seconds left from which every change flashes.
    static constexpr int32_t FLASH_EVERY_SECOND_FROM = 10;

    // On the HUD set's countdown scene, above the screen's top edge.
    explicit cObjectiveTimer(cObjective* objective);

    cObjective* objective; // not owned
    cGlaControllerTextBox* textBox = nullptr;
    cGlaControllerSprite* flash = nullptr;
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    // 0 .. 1 over the slide.
    float progress = 0.0f;
    float stateHeight = 0.0f;
    int32_t lastSeconds = 0;

private:
    void onUpdate(zEventUpdate* event);
    void slide(float dt);
    void fadeFlash();
    void triggerFlash(int32_t seconds);
};
