#pragma once
// The HUD panel that announces a new objective: it slides in from the right
// over a second with a cosine ease, holds, slides out again and tells its
// owner (the HUD object) that it is gone. When the held objective has a
// timer, the start of the slide out hands the HUD the objective's countdown.
// The objective's text line is drawn by the objective displays.

#include "Game/Base/cStateMachine.h"
#include "core/zEventUpdate.h"
#include "world2D/zRenderable2.h"

#include <memory>

class cGlaControllerScene;
class cObjective;

class cNewObjectivesPopup : public zRenderable2 {
    Z_DECLARE_CLASS(cNewObjectivesPopup)
public:
    static const char16_t* const SCENE;
    static constexpr float DEFAULT_HOLD_TIME = 5.0f;
    static constexpr float SHOW_HOLD_TIME = 2.0f;

    cNewObjectivesPopup();
    ~cNewObjectivesPopup() override;

    // Any state; none shows the panel without an objective.
    void setObjective(cObjective* newObjective);
    // Slides in (unless already sliding in), holds SHOW_HOLD_TIME, visible.
    void show();

    void render(zGfx2D* gfx) override;

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t stateSlideIn(int32_t phase, int32_t argument);
    int32_t stateHold(int32_t phase, int32_t argument);
    int32_t stateSlideOut(int32_t phase, int32_t argument);

    cObjective* objective = nullptr; // not owned
    // The width of the scene's bounds, read at construction.
    float slideDistance = 0.0f;
    float slideX = 0.0f;
    float slideY = 0.0f;
    std::unique_ptr<cGlaControllerScene> scenePlayer;
    float holdTime = DEFAULT_HOLD_TIME;
    // 0..1 while sliding, seconds while holding.
    float phaseTime = 0.0f;
    cStateMachine<cNewObjectivesPopup> states{this};

private:
    void onUpdate(zEventUpdate* event);
    // slideX for the current phase time.
    void placeSlide();
    void depart();
    float m_timeStep = 0.0f;
};
