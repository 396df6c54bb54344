/*
 * Plays the game-complete sequence from the game-end resources. On world initialise it builds the
 * confetti and spark particle systems and the peanut and background animations, then starts the
 * layer zoom and spotlight tweens. The tweener reports back by tag through onStart and onComplete.
 * When the tween tagged TAG_FORE_SETTLED completes, the peanut plays and the layers pulse. Once
 * the peanut is finished, eventUpdate starts the per-letter text bang with sparks and impact
 * sounds. Completing the tween tagged TAG_CONFETTI_LETTER turns confetti on. A click after
 * CLICK_AFTER seconds shows a loading screen and posts a return to the main menu.
 */
#include "Game/UI/frontend/cGameCompleteScreen.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/UI/menu/cBaseMenu.h"
#include "Game/UI/frontend/cGameEndRenderables.h"
#include "Game/UI/frontend/cGameEndResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gfx2d/zParticle.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerElement.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zWorld2.h"

#include <cmath>

Z_DEFINE_CLASS(cGameCompleteScreen, zWorld2Obj)
Z_REGISTER_CLASS(cGameCompleteScreen, nullptr);

using namespace tween;

namespace {
// Seconds between the start of one letter of the text bang and the next.
constexpr float kLetterStep = 0.1f;
// Converts seconds into particle update counts in letterParticleDelay.
constexpr double kUpdatesPerSecond = 60.0;

// Layers: zoom to 0.9 with an overshoot, then settle at 1.0.
constexpr float kZoomStart = 3.0f;
constexpr float kZoomMiddle = 0.9f;
constexpr float kZoomEnd = 1.0f;
constexpr float kZoomTime = 0.6f;
// Each of the four layers starts its zoom this many seconds after the one before.
constexpr float kLayerStagger = 0.1f;
constexpr float kPulseChange = -0.03f;
constexpr float kPulseTime = 0.5f;
constexpr float kPulseStagger = 0.2f;
constexpr float kSpotlightTime = 2.0f;
constexpr float kSpotlightStagger = 0.1f;
constexpr float kBangTime = 0.4f;
constexpr float kSpotlightFadeTime = 1.0f;

// Confetti.
constexpr float kConfettiWidth = 1280.0f;
constexpr float kConfettiTop = -50.0f;
constexpr float kConfettiDrift = 20.0f;
constexpr float kConfettiFall = 60.0f;
constexpr float kConfettiFallSpread = 10.0f;
constexpr float kConfettiLifeRate = 0.05f;
constexpr int32_t kConfettiLayer = 1;
constexpr int32_t kConfettiShadowLayer = 2;
constexpr float kConfettiHeightSpeed = 1.0f;
constexpr float kFlutterRate = 0.015f;
constexpr float kFlutterSpread = 0.01f;
constexpr float kHeightOffsetFactor = 20.0f;
constexpr float kHeightScaleAt = 8.0f;

// Sparks.
constexpr float kJitter = 20.0f;
constexpr float kFlashLifeRate = 10.0f;
constexpr float kFlashSizeSpread = 0.3f;
constexpr float kRingLife = 0.4f;
constexpr float kRingLifeSpread = 0.3f;
constexpr float kRingEndSize = 2.0f;
constexpr int32_t kSparkLayer = -1;
// Each letter gets this many falling sparks, besides one flash and one ring.
constexpr int32_t kSparkCount = 5;
constexpr float kSparkDrift = 200.0f;
constexpr float kSparkSpeed = 250.0f;
constexpr float kSparkFall = 200.0f;
constexpr float kSparkSize = 0.5f;

const zRGBA kOpaqueWhite(255, 255, 255, 255);
constexpr int32_t kImpactPriority = 2;
constexpr int kImpactSoundCount = 5;

// A fresh engine random number in 0 to 1.
float unit() { return randomUnit(); }

// The vector turned by the angle.
zVec2f turned(const zVec2f& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return zVec2f(v.x * c - v.y * s, v.x * s + v.y * c);
}

// Turns at u + 0.5 radians a second, the other way when a fresh number
// modulo 10 is above 5.
float randomSpin() {
    // spin lies in 0.5 to 1.5. The sign flips only for remainders 6 to 9, so a negative randomInt
    // keeps the positive spin.
    const float spin = unit() + 0.5f;
    return randomInt() % 10 > 5 ? -spin : spin;
}

// An index past the list gives null instead of reading out of range, so a short sprite list leaves
// those particles without a sprite.
zSprite* at(const cSpriteList& sprites, size_t index) { return index < sprites.size() ? sprites[index] : nullptr; }

// Endless, ping-pong and relative: set after the tween was made.
void makeSwing(cTween* made) {
    if (!made)
        return;
    made->setRelative(true);
    made->setYoyo(true);
    made->setRepeatCount(0);
}

cGlaSceneState* firstState(const char16_t* sceneName) {
    cGlaSet* set = gGameEndResources ? gGameEndResources->glaSet : nullptr;
    cGlaScene* scene = set ? set->findScene(sceneName) : nullptr;
    // A scene with no states counts as missing and is logged; callers get null and must cope with
    // it.
    if (!scene || scene->getStates().empty()) {
        logText(zString(u"Game complete: no scene [") + sceneName + u"] in the game-end set");
        return nullptr;
    }
    return scene->getStates().front().get();
}

} // namespace

cGameCompleteScreen::cGameCompleteScreen() {
    // Confetti waits for a tween completion and the text bang waits for the peanut to finish.
    confettiOn = false;
    textBangStarted = false;
    registerEventHandler(addEventHandler(new zEventHandlerT<cGameCompleteScreen, zEventWorldInitialise>(
        this, &cGameCompleteScreen::eventWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cGameCompleteScreen, zEventUpdate>(this, &cGameCompleteScreen::eventUpdate)));
}

// The tweens were made with addresses of fields of the background and with this object as
// listener, so they are cleared before this object goes.
cGameCompleteScreen::~cGameCompleteScreen() { m_tweener.clear(); }

zVec2f cGameCompleteScreen::screenCentre() const {
    return zVec2f(cBaseMenu::getScreenWidth() * 0.5f, cBaseMenu::getScreenHeight() * 0.5f);
}

float cGameCompleteScreen::letterDelay(size_t letter) {
    // Adds kLetterStep once per earlier letter in float instead of multiplying; the rounding of
    // these sums is what the particle delay below depends on.
    float delay = 0.0f;
    for (size_t i = 0; i < letter; ++i)
        delay += kLetterStep;
    return delay;
}

// The particle delay in updates is one letter step behind the tween delay. Letter 1 gives (0.1 -
// 0.1) × 60 = 0, and letter 2 gives trunc((0.2f - 0.1f) × 60) = 6.
int32_t cGameCompleteScreen::letterParticleDelay(size_t letter) {
    // In double, from the single-precision delay and step: letter 5 gets 23.
    return (int32_t)std::trunc(((double)letterDelay(letter) - (double)kLetterStep) * kUpdatesPerSecond);
}

// ---- World initialise ---------------------------------------------------------

void cGameCompleteScreen::eventWorldInitialise(zEventWorldInitialise*) {
    // Only the confetti system gets the height offset and scale settings; the spark system keeps
    // its defaults.
    confetti = new zRenderableParticleSystem(CONFETTI_CAPACITY);
    zParticleSystem* pieces = confetti->getSystem();
    pieces->enableHeight();
    pieces->setHeightOffset(kHeightOffsetFactor);
    pieces->setHeightScale(1.0f, 1.0f, kHeightScaleAt);
    addComponent(confetti);
    sparks = new zRenderableParticleSystem(SPARK_CAPACITY);
    addComponent(sparks);

    const zVec2f centre = screenCentre();
    // firstState may return null after logging; the renderables are still built with that state.
    peanut = new cPeanutGlaAnimRenderable(firstState(u"PeanutOn"));
    peanut->setOffset(centre.x, centre.y);
    addComponent(peanut);
    // Added hidden; onComplete shows it when the TAG_FORE_SETTLED tween completes.
    peanut->setVisible(false);

    background = new cBGGlaAnimRenderable(firstState(u"ForeGround"));
    background->setOffset(centre.x, centre.y);
    addComponent(background);
    const cGlaSceneState* state = background->getState();
    // Only an animated state is played; a null or static state just sits at the centre.
    if (state && state->isAnimated())
        background->play(false, PLAY_SPEED);

    // The tweens are made after the background exists, because they take addresses of its scale
    // and spotlight fields.
    createLayerTweens();
    // elapsed restarts here, so the CLICK_AFTER wait counts from world initialise.
    elapsed = 0.0f;
}

void cGameCompleteScreen::createLayerTweens() {
    float* const layers[] = {&background->backScale, &background->midScale, &background->foreScale,
                             &background->skyScale};
    const char* const names[] = {"gcBackLayerScale", "gcMidLayerScale", "gcForeLayerScale", "gcSkyScale"};
    for (int32_t i = 0; i < 4; ++i) {
        // Layer i starts i × 0.1 seconds late. Layer 3 zooms from 0.3 s and settles from 0.6 + 0.3
        // = 0.9 s.
        const float stagger = (float)i * kLayerStagger;
        createTween(names[i], &m_tweener, layers[i], kZoomStart, kZoomMiddle, kZoomTime, stagger, EASE_OUT,
                    TRANSITION_BACK, 0, true);
        // Only the settle tweens get this object as listener. Their tags are the layer index 0 to
        // 3, and onComplete acts on the one equal to TAG_FORE_SETTLED.
        if (cTween* settle = createTween(names[i], &m_tweener, layers[i], kZoomMiddle, kZoomEnd, kZoomTime,
                                         kZoomTime + stagger, EASE_OUT, TRANSITION_BACK, i, false))
            settle->addListener(this);
    }
    // Each spotlight swings between its current angle and the end value with makeSwing's relative,
    // ping-pong and endless settings; the right one starts 0.1 s later.
    makeSwing(createTween("leftSpotlight", &m_tweener, &background->leftSpotlightAngle, background->leftSpotlightAngle,
                          Z_PI, kSpotlightTime, 0.0f, EASE_IN_OUT, TRANSITION_SINE, 0, true));
    makeSwing(createTween("rightSpotlight", &m_tweener, &background->rightSpotlightAngle,
                          background->rightSpotlightAngle, -Z_PI, kSpotlightTime, kSpotlightStagger, EASE_IN_OUT,
                          TRANSITION_SINE, 0, true));
}

void cGameCompleteScreen::createPulseTweens() {
    // The sky layer is left out of the pulse.
    float* const layers[] = {&background->backScale, &background->midScale, &background->foreScale};
    const char* const names[] = {"gcBackLayerPulseScale", "gcMidLayerPulseScale", "gcForeLayerPulseScale"};
    // Each pulse starts from the layer's scale at the moment it is created, and the three pulses
    // start 0.2 s apart.
    for (int32_t i = 0; i < 3; ++i)
        makeSwing(createTween(names[i], &m_tweener, layers[i], *layers[i], kPulseChange, kPulseTime,
                              (float)i * kPulseStagger, EASE_IN_OUT, TRANSITION_SINE, 0, true));
}

// ---- Updates ------------------------------------------------------------------

void cGameCompleteScreen::eventUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    m_tweener.step(dt);
    // Reads elapsed before this update's dt is added to it.
    leaveOnClick();
    elapsed += dt;
    ++m_updateCount;
    // Intervals count on m_updateCount rather than from the moment confettiOn turned true, so the
    // first piece can come sooner than a full interval.
    if (confettiOn && m_updateCount % CONFETTI_EVERY == 0)
        spawnConfetti();
    // textBangStarted is set inside startTextBang, so the bang starts only once.
    if (peanut && peanut->finished && !textBangStarted)
        startTextBang();
}

void cGameCompleteScreen::leaveOnClick() {
    const zEngine* engine = zEngine::getInstance();
    // Needs button 0 pressed strictly after CLICK_AFTER seconds; without an engine nothing
    // happens.
    if (!engine || !engine->isMouseButtonPressed(0) || elapsed <= CLICK_AFTER)
        return;
    // The loading screen becomes a visible component of this object at once; the main-menu load is
    // posted only when there is a world.
    auto* loading = new cLoadingScreen(false);
    loading->setVisible(true);
    addComponent(loading);
    if (zWorld2* world = getWorld()) {
        cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
        world->postEvent(&menu);
    }
}

void cGameCompleteScreen::startTextBang() {
    textBangStarted = true;
    const zVec2f centre = screenCentre();
    for (size_t i = 0; i < cBGGlaAnimRenderable::LETTER_COUNT; ++i) {
        // Letter i's tweens and sparks are held back by letterDelay(i) seconds and
        // letterParticleDelay(i) updates.
        cBGGlaAnimRenderable::Letter& letter = background->letters[i];
        const float delay = letterDelay(i);
        const int32_t tag = (int32_t)i;
        // Scale tags run from TAG_FIRST_LETTER_SCALE, one per letter; onStart plays impact sounds
        // for tags from there up to TAG_LAST_LETTER_SCALE.
        if (cTween* scale = createTween("gcTextBangScale", &m_tweener, &letter.scale, 0.0f, 1.0f, kBangTime, delay,
                                        EASE_OUT, TRANSITION_ELASTIC, tag + TAG_FIRST_LETTER_SCALE, true))
            scale->addListener(this);
        // The start angle is in -1 to 1 radians and springs back to 0.
        const float turn = 2.0f * unit() - 1.0f;
        if (cTween* rotation = createTween("gcTextBangRotation", &m_tweener, &letter.rotation, turn, 0.0f, kBangTime,
                                           delay, EASE_OUT, TRANSITION_ELASTIC, tag + TAG_FIRST_LETTER_ROTATION, true))
            rotation->addListener(this);
        // A letter's element position is relative to the screen centre; a letter without an
        // element sparks at the centre.
        const zVec2f place = letter.element ? zVec2f(letter.element->positionX + centre.x,
                                                     letter.element->positionY + centre.y)
                                            : centre;
        spawnLetterSparks(place, letterParticleDelay(i));
    }
    // The spotlights fade in over one second from the start of the bang, with no listener.
    createTween("spotlightAlpha", &m_tweener, &background->spotlightAlpha, 0.0f, 1.0f, kSpotlightFadeTime, 0.0f,
                EASE_IN, TRANSITION_LINEAR, 0, true);
}

// ---- Tween listener -----------------------------------------------------------

void cGameCompleteScreen::onStart(void* source) {
    // The source is cast to a cTween, since this object is only added as listener to tweens.
    const int32_t tag = static_cast<cTween*>(source)->getTag();
    if (tag < TAG_FIRST_LETTER_SCALE || tag > TAG_LAST_LETTER_SCALE || !gGameEndResources)
        return;
    const cSoundList& sounds = gGameEndResources->impactSounds;
    // Picks one of five sounds. A remainder outside the list, a negative one turned huge by the
    // size_t cast, or a null entry plays nothing and is not counted.
    const int index = randomInt() % kImpactSoundCount;
    // The pitch varies between 0.9 and 1.1.
    const float pitch = 0.9f + 0.2f * unit();
    if ((size_t)index < sounds.size() && sounds[(size_t)index]) {
        playSound(sounds[(size_t)index], kImpactPriority, 1.0f, pitch, true);
        ++impactSoundsPlayed;
    }
}

void cGameCompleteScreen::onComplete(void* source) {
    const int32_t tag = static_cast<cTween*>(source)->getTag();
    // Showing the peanut and starting the pulses both wait for this one settle tween.
    if (tag == TAG_FORE_SETTLED) {
        peanut->setVisible(true);
        const cGlaSceneState* state = peanut->getState();
        if (state && state->isAnimated())
            peanut->play(false, PLAY_SPEED);
        createPulseTweens();
    } else if (tag == TAG_CONFETTI_LETTER) {
        // Confetti stays on from here; nothing shown here turns it off again.
        confettiOn = true;
    }
}

// ---- Particles ----------------------------------------------------------------

void cGameCompleteScreen::spawnConfetti() {
    zParticle* piece = confetti->getSystem()->spawnParticle();
    // When no particle is available, this interval produces no piece.
    if (!piece)
        return;
    const cSpriteList* images = gGameEndResources ? &gGameEndResources->confettiSprites : nullptr;
    // Picks one of the first three confetti sprites; at gives null if fewer are loaded.
    const int pick = randomInt() % 3;
    piece->sprite = images ? at(*images, (size_t)pick) : nullptr;
    piece->position = zVec2f(kConfettiWidth * unit(), kConfettiTop);
    // Sideways drift is in -10 to 10 and fall speed is in 60 to 70.
    const float drift = kConfettiDrift * unit() - kConfettiDrift * 0.5f;
    piece->velocity = zVec2f(drift, kConfettiFall + kConfettiFallSpread * unit());
    piece->drag = 0.0f;
    piece->ageRate = kConfettiLifeRate;
    piece->startSize = piece->endSize = zVec2f(1.0f, 1.0f);
    piece->startColour = piece->endColour = kOpaqueWhite;
    piece->kind = PARTICLE_SPRITE;
    piece->layer = kConfettiLayer;
    piece->shadowLayer = kConfettiShadowLayer;
    piece->verticalVelocity = kConfettiHeightSpeed;
    piece->rotation = Z_TWO_PI * unit();
    piece->angularVelocity = randomSpin();
    piece->wobbleAxis = PARTICLE_WOBBLE_X;
    piece->wobbleRate = kFlutterRate + kFlutterSpread * unit();
    piece->start(0);
}

void cGameCompleteScreen::spawnLetterSparks(const zVec2f& place, int32_t delay) {
    zParticleSystem* system = sparks->getSystem();
    const cSpriteList* images = gGameEndResources ? &gGameEndResources->sparkSprites : nullptr;
    const auto image = [images](size_t index) { return images ? at(*images, index) : nullptr; };
    const auto jittered = [&place]() {
        // Each axis gets an offset in -10 to 10 around the letter's point.
        const float x = kJitter * unit() - kJitter * 0.5f;
        const float y = kJitter * unit() - kJitter * 0.5f;
        return zVec2f(place.x + x, place.y + y);
    };

    // Each letter makes one flash, one ring and up to kSparkCount sparks, all held back by the
    // same delay.
    if (zParticle* flash = system->spawnParticle()) {
        flash->kind = PARTICLE_SPRITE;
        flash->delay = delay;
        flash->sprite = image(cGameEndResources::BIG_SPARK_FLASH);
        flash->position = jittered();
        // At rate 10 against the ring's 1 / (0.4 to 0.7), the flash ages fastest of the three.
        flash->ageRate = kFlashLifeRate;
        const float size = 1.0f + kFlashSizeSpread * unit();
        flash->startSize = flash->endSize = zVec2f(size, size);
        flash->startColour = flash->endColour = kOpaqueWhite;
        flash->layer = kSparkLayer;
        flash->rotation = Z_TWO_PI * unit();
        flash->angularVelocity = 0.0f;
        flash->start(0);
    }
    if (zParticle* ring = system->spawnParticle()) {
        ring->kind = PARTICLE_SPRITE;
        ring->delay = delay;
        ring->sprite = image(cGameEndResources::BIG_SPARK_RING);
        ring->position = jittered();
        // The rate is 1 / life with life in 0.4 to 0.7; a life of 0.5 gives a rate of 2.
        ring->ageRate = 1.0f / (kRingLife + kRingLifeSpread * unit());
        // The ring grows from nothing to twice full size.
        ring->startSize = zVec2f(0.0f, 0.0f);
        ring->endSize = zVec2f(kRingEndSize, kRingEndSize);
        ring->layer = kSparkLayer;
        ring->rotation = Z_TWO_PI * unit();
        ring->angularVelocity = randomSpin();
        ring->start(0);
    }
    // One shared drift of length 200 in a random direction is added to every spark of this letter,
    // so the whole burst moves off together.
    const zVec2f drift = turned(zVec2f(0.0f, kSparkDrift), Z_TWO_PI * unit());
    for (int32_t i = 0; i < kSparkCount; ++i) {
        zParticle* spark = system->spawnParticle();
        if (!spark)
            continue;
        // Each spark adds its own burst of length 250 in a random direction.
        const zVec2f burst = turned(zVec2f(0.0f, kSparkSpeed), Z_TWO_PI * unit());
        spark->kind = PARTICLE_SPRITE;
        spark->delay = delay;
        spark->velocity = zVec2f(drift.x + burst.x, drift.y + burst.y);
        spark->drag = 0.0f;
        // A constant acceleration along positive y, the same for every spark.
        spark->acceleration = zVec2f(0.0f, kSparkFall);
        spark->sprite = image(cGameEndResources::SPARK);
        spark->position = place;
        spark->startColour = spark->endColour = kOpaqueWhite;
        spark->ageRate = 1.0f;
        // The start size is 0.5 to 1.5 and shrinks to zero over the spark's life.
        const float size = kSparkSize + unit();
        spark->startSize = zVec2f(size, size);
        spark->endSize = zVec2f(0.0f, 0.0f);
        // Layer 0, unlike the flash and the ring, which sit on kSparkLayer.
        spark->layer = 0;
        spark->rotation = Z_TWO_PI * unit();
        spark->angularVelocity = randomSpin();
        spark->start(0);
    }
}
