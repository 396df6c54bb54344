#pragma once
// The HUD panel that announces a new objective: it slides in from the right
// over a second with a cosine ease, holds, slides out again and tells its
// owner (the HUD object) that it is gone. When the held objective has a
// timer, the start of the slide out hands the HUD the objective's countdown.
// The objective's line is drawn centred on the scene's "Text" element and
// held to its box.

#include "Game/Base/cStateMachine.h"
#include "core/math/zRGBA.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zTextLayout.h"
#include "world2D/zRenderable2.h"

#include <memory>

class cGlaControllerScene;
class cGlaSceneState;
class cObjective;
class cObjectiveEntry;

class cNewObjectivesPopup : public zRenderable2 {
    Z_DECLARE_CLASS(cNewObjectivesPopup)
public:
    static const char16_t* const SCENE;
    static const char16_t* const TEXT_ELEMENT;
    static const zRGBA TEXT_COLOUR;
    static constexpr float DEFAULT_HOLD_TIME = 5.0f;
    static constexpr float SHOW_HOLD_TIME = 2.0f;

    cNewObjectivesPopup();
    ~cNewObjectivesPopup() override;

    // Any state: replaces the entry at once; none shows the panel without
    // a line. The line's time left is the objective's at this call.
    void setObjective(cObjective* newObjective);
    // Slides in (unless already sliding in), holds SHOW_HOLD_TIME, visible.
    void show();

    void render(zGfx2D* gfx) override;

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t stateSlideIn(int32_t phase, int32_t argument);
    int32_t stateHold(int32_t phase, int32_t argument);
    int32_t stateSlideOut(int32_t phase, int32_t argument);

    cObjective* objective = nullptr; // not owned
    std::unique_ptr<cObjectiveEntry> entry;
    // The width of the scene's bounds, read at construction.
    float slideDistance = 0.0f;
    float slideX = 0.0f;
    std::unique_ptr<cGlaControllerScene> scenePlayer;
    // The centre of "Text" at frame 0; the scene's centre without it.
    float textCentreX = 0.0f;
    float textCentreY = 0.0f;
    float holdTime = DEFAULT_HOLD_TIME;
    cStateMachine<cNewObjectivesPopup> states{this};

private:
    void onUpdate(zEventUpdate* event);
    // slideX for the current phase time.
    void placeSlide();
    void depart();
    void placeText(const cGlaSceneState& state);
    float m_timeStep = 0.0f;

    float m_slideY = 0.0f;
    // The line's box: "Text", else the scene's bounds.
    int32_t m_textWidth = zTextLayout::kNoWidthLimit;
    int32_t m_textHeight = zTextLayout::kNoHeightLimit;
    // 0..1 while sliding, seconds while holding.
    float m_phaseTime = 0.0f;
};
