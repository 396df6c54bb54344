#pragma once
// The game-complete sequence, a world object in the "HUD" layer that the
// flow adds when the last level has been won: the picture layers zoom in and
// settle, the spotlights swing, the figure plays, the sixteen logo letters
// bang in with impact sounds and sparks, and confetti falls for as long as
// it lives. After six seconds a click shows the loading screen and asks for
// the main menu. Its scenes, images and sounds are the game-end resources'.

#include "gla/tween/cTweener.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>

class cBGGlaAnimRenderable;
class cPeanutGlaAnimRenderable;
class zEventUpdate;
class zEventWorldInitialise;
class zRenderableParticleSystem;

class cGameCompleteScreen : public zWorld2Obj, public tween::ITweenListener {
    Z_DECLARE_CLASS(cGameCompleteScreen)
public:
    static constexpr int32_t CONFETTI_CAPACITY = 128;
    static constexpr int32_t SPARK_CAPACITY = 256;
    // Seconds after which a click leaves.
    static constexpr float CLICK_AFTER = 6.0f;
    // A confetti piece falls every this many updates.
    static constexpr int32_t CONFETTI_EVERY = 10;
    static constexpr float PLAY_SPEED = 0.5f;
    // Tags of the tweens the screen listens to.
    static constexpr int32_t TAG_FORE_SETTLED = 2;
    static constexpr int32_t TAG_FIRST_LETTER_SCALE = 4;
    static constexpr int32_t TAG_LAST_LETTER_SCALE = 19;
    static constexpr int32_t TAG_CONFETTI_LETTER = 10;
    static constexpr int32_t TAG_FIRST_LETTER_ROTATION = 20;

    cGameCompleteScreen();
    ~cGameCompleteScreen() override;

    void onStart(void* source) override;
    void onStep(void*) override {}
    void onComplete(void* source) override;

    // The particle delay, in updates, of the letter's sparks.
    static int32_t letterParticleDelay(size_t letter);
    // The letter's delay in seconds: 0.1 per letter, summed in single precision.
    static float letterDelay(size_t letter);

    float elapsed = 0.0f;
    cPeanutGlaAnimRenderable* peanut = nullptr;       // a component of this object
    cBGGlaAnimRenderable* background = nullptr;       // a component of this object
    zRenderableParticleSystem* confetti = nullptr;    // a component of this object
    zRenderableParticleSystem* sparks = nullptr;      // a component of this object
    bool confettiOn = false;
    bool textBangStarted = false;
    // Impact sounds started so far.
    int32_t impactSoundsPlayed = 0;

private:
    void eventWorldInitialise(zEventWorldInitialise* event);
    void eventUpdate(zEventUpdate* event);
    void createLayerTweens();
    void createPulseTweens();
    void startTextBang();
    void spawnConfetti();
    void spawnLetterSparks(const zVec2f& at, int32_t delay);
    void leaveOnClick();
    zVec2f screenCentre() const;

    tween::cTweener m_tweener;
    // Updates since world initialise.
    int32_t m_updateCount = 0;
};
