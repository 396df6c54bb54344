#pragma once
// The tutorial card of the HUD on the scene "TutorialScreen" of the HUD set:
// a title, a page of text and a "Next" button. Shown, it stops the game
// layer, slides in from the right over a third of a second, waits for
// "Next" (or, after the program's first few ticks of cards, Space or the A
// or B button of a pad), slides out and lets the game layer run again.

#include "Game/Base/cStateMachine.h"
#include "core/math/zRGBA.h"
#include "core/zString.h"
#include "gfx2d/zTextLayout.h"
#include "world2D/zRenderable2.h"

#include <memory>

class cGlaControllerScene;
class zEventUpdate;
class zFont;

class cTutorialPopup : public zRenderable2 {
    Z_DECLARE_CLASS(cTutorialPopup)
public:
    static const char16_t* const SCENE;
    static const char16_t* const NEXT_ACTION;
    // The scene's rectangle that holds the page text.
    static const char16_t* const TEXT_RECTANGLE;
    // Ticks a card of the program's run shows before Space or a pad closes it.
    static constexpr int32_t KEY_GRACE_TICKS = 5;
    // A slide takes 1 / SLIDE_RATE seconds.
    static constexpr float SLIDE_RATE = 3.0f;
    static const zRGBA TEXT_COLOUR;

    // The page text is laid out in the font.
    explicit cTutorialPopup(zFont* textFont);
    ~cTutorialPopup() override;

    void setPage(const zString& pageTitle, const zString& pageText);
    // Slides in (unless already sliding in) and stops the game layer.
    void show();

    void render(zGfx2D* gfx) override;

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t stateSlideIn(int32_t phase, int32_t argument);
    int32_t stateShown(int32_t phase, int32_t argument);
    int32_t stateSlideOut(int32_t phase, int32_t argument);

    // Ticks spent shown over the program's run, up to KEY_GRACE_TICKS.
    static int32_t shownTicks;

    float slideDistance = 0.0f;
    float slideX = 0.0f;
    float centreY = 0.0f;
    std::unique_ptr<cGlaControllerScene> scenePlayer;
    // The top-left corner of the "Text" rectangle.
    float textX = 0.0f;
    float textY = 0.0f;
    zTextLayout body;
    zString title;
    zString text;
    zFont* font; // not owned
    cStateMachine<cTutorialPopup> states{this};

private:
    void onUpdate(zEventUpdate* event);
    void placeSlide();
    // Space, or A or B of a pad, pressed this step.
    static bool isCloseKeyPressed();
    void setGameLayerRunning(bool run);
    float m_timeStep = 0.0f;

    float m_phaseTime = 0.0f;

    zRGBA m_textColour = TEXT_COLOUR;
};
