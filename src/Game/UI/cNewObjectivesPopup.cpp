/*
 * Drives the new-objective panel through a state machine that each update event ticks: idle, slide
 * in, hold, slide out, then idle again. show starts the slide in. The end of the hold calls
 * depart, which starts the slide out and gives a HUD owner a countdown for a timed objective.
 * render shifts the scene by slideX, which placeSlide derives from phaseTime.
 */
#include "Game/UI/cNewObjectivesPopup.h"

#include "Game/Base/Events/cObjectiveEvents.h"
#include "Game/Base/cResourceLoader.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/cHud.h"
#include "Game/UI/cHudResources.h"
#include "Game/UI/cObjectiveTimer.h"
#include "core/zEventHandlerT.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

Z_DEFINE_CLASS(cNewObjectivesPopup, zRenderable2)

const char16_t* const cNewObjectivesPopup::SCENE = u"NewObjectivePopup";

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

cNewObjectivesPopup::cNewObjectivesPopup() {
    if (cGlaSceneState* state =
            cResourceLoader::firstState(gHudResources ? gHudResources->hudSet : nullptr, SCENE)) {
        scenePlayer = std::make_unique<cGlaControllerScene>(nullptr, state);
        // The slide spans the scene's width; with no scene it stays 0 and the panel never moves.
        slideDistance = state->bounds.maxX - state->bounds.minX;
    }
    // The panel starts at the slide in's opening offset, where phaseTime 0 puts it.
    slideX = slideDistance;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cNewObjectivesPopup, zEventUpdate>(this, &cNewObjectivesPopup::onUpdate)));
    states.setState(&cNewObjectivesPopup::stateIdle);
}

cNewObjectivesPopup::~cNewObjectivesPopup() = default;

void cNewObjectivesPopup::setObjective(cObjective* newObjective) { objective = newObjective; }

void cNewObjectivesPopup::show() {
    holdTime = SHOW_HOLD_TIME;
    states.setState(&cNewObjectivesPopup::stateSlideIn);
    setVisible(true);
}

void cNewObjectivesPopup::onUpdate(zEventUpdate* event) {
    // The step is stored before update, because the TICK phases read m_timeStep.
    m_timeStep = event->timeStep;
    states.update();
}

void cNewObjectivesPopup::placeSlide() {
    // Eases by cosine from slideDistance at phaseTime 0 to 0 at phaseTime 1; for a width of 200,
    // phaseTime 0.5 gives 200 + 200·(0 − 1)·0.5 = 100.
    slideX = slideDistance + slideDistance * (std::cos(kPi * phaseTime) - 1.0f) * 0.5f;
}

int32_t cNewObjectivesPopup::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        setColour(zRGBA(255, 255, 255, 255));
    return 0;
}

int32_t cNewObjectivesPopup::stateSlideIn(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        phaseTime = 0.0f;
    } else if (phase == cStatePhase::TICK) {
        phaseTime += m_timeStep;
        // Clamping at 1 makes this tick's placeSlide land exactly at offset 0 as the hold begins.
        if (phaseTime >= 1.0f) {
            phaseTime = 1.0f;
            states.setState(&cNewObjectivesPopup::stateHold);
        }
        placeSlide();
    }
    return 0;
}

int32_t cNewObjectivesPopup::stateHold(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        phaseTime = 0.0f;
        setColour(zRGBA(255, 255, 255, 255));
    } else if (phase == cStatePhase::TICK) {
        phaseTime += m_timeStep;
        // Here phaseTime counts seconds until it reaches holdTime, 2 after show.
        if (holdTime <= phaseTime)
            depart();
    }
    return 0;
}

int32_t cNewObjectivesPopup::stateSlideOut(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // Starts at 1, the resting place, and counts down, so the same ease runs in reverse.
        phaseTime = 1.0f;
    } else if (phase == cStatePhase::TICK) {
        phaseTime -= m_timeStep;
        // At 0 the owner hears the gone event before the panel turns idle and hides.
        if (phaseTime <= 0.0f) {
            phaseTime = 0.0f;
            if (zWorld2Obj* owner = getWorldObj()) {
                cEventNewObjectivePopGone gone;
                owner->sendEvent(&gone);
            }
            states.setState(&cNewObjectivesPopup::stateIdle);
            setVisible(false);
        }
        placeSlide();
    }
    return 0;
}

void cNewObjectivesPopup::depart() {
    states.setState(&cNewObjectivesPopup::stateSlideOut);
    // The slide out starts either way; only a held objective with a timer limit other than 0 gets
    // a countdown.
    if (!objective || objective->timerLimit == 0.0f)
        return;
    zWorld2Obj* owner = getWorldObj();
    // The countdown is made only for a HUD owner.
    if (!owner || !owner->isKindOf(cHud::getStaticClass()))
        return;
    auto* hud = static_cast<cHud*>(owner);
    auto* timer = new cObjectiveTimer(objective);
    hud->objectiveTimer = timer;
    hud->addComponent(timer);
}

void cNewObjectivesPopup::render(zGfx2D* gfx) {
    if (!scenePlayer)
        return;
    // The blend mode is saved here and restored after popState.
    const int32_t blendMode = gfx->getBlendMode();
    gfx->pushState();
    // slideX shifts the scene away from the renderable's offset; no code in this file changes
    // slideY.
    gfx->translate(getOffset().x + slideX, getOffset().y + slideY);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    gfx->colour = getColour();
    scenePlayer->notifyChildControllersWithValue(gfx);
    gfx->popState();
    gfx->setBlendMode(blendMode);
}
