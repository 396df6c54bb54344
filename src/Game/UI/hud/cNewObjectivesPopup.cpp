/*
 * Drives the panel that announces a new objective. Construction finds the "NewObjectivePopup"
 * scene in the HUD set, sizes the slide to the scene's width and takes the line's box from its
 * "Text" rectangle; setObjective builds the entry drawn in that box, and show starts the slide in.
 * Each update stores the time step and ticks the state machine through idle, slide in, hold and
 * slide out. At the start of the slide out, a timed objective's countdown goes to the owning HUD;
 * at the end, the owner gets a gone event and the panel hides. render draws the scene shifted by
 * slideX, then the entry on top of it.
 */
#include "Game/UI/hud/cNewObjectivesPopup.h"

#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/hud/cObjectiveEntry.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

Z_DEFINE_CLASS(cNewObjectivesPopup, zRenderable2)

const char16_t* const cNewObjectivesPopup::SCENE = u"NewObjectivePopup";
const char16_t* const cNewObjectivesPopup::TEXT_ELEMENT = u"Text";
const zRGBA cNewObjectivesPopup::TEXT_COLOUR(47, 46, 38, 255);

cNewObjectivesPopup::cNewObjectivesPopup() {
    if (cGlaSceneState* state =
            cResourceLoader::firstState(gHudResources ? gHudResources->hudSet : nullptr, SCENE)) {
        scenePlayer = std::make_unique<cGlaControllerScene>(nullptr, state);
        // The panel slides by its own width, so at slideX == slideDistance it sits exactly one
        // panel width right of its resting place.
        slideDistance = state->bounds.maxX - state->bounds.minX;
        placeText(*state);
    }
    // Starts off to the right. Without a scene the distance is 0, so the panel never moves.
    slideX = slideDistance;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cNewObjectivesPopup, zEventUpdate>(this, &cNewObjectivesPopup::onUpdate)));
    // Idle on entry sets the colour to opaque white.
    states.setState(&cNewObjectivesPopup::stateIdle);
}

cNewObjectivesPopup::~cNewObjectivesPopup() = default;

void cNewObjectivesPopup::placeText(const cGlaSceneState& state) {
    // A text box is a rectangle too.
    const cGlaControllerRectangle* text = scenePlayer->findRectangle(TEXT_ELEMENT);
    // Frame 0 of "Text" gives the box. For example, minX 10 and maxX 110 give a centre x of 60 and
    // a width of 100.
    const zAABB2f area = text && text->getElement() ? text->getElement()->getRect(0) : state.bounds;
    if (!text || !text->getElement())
        logPrintfNarrow("New-objective popup: the scene \"%s\" has no rectangle \"%s\"; the line is centred",
                        toNarrow(SCENE).c_str(), toNarrow(TEXT_ELEMENT).c_str());
    textCentreX = (area.minX + area.maxX) * 0.5f;
    textCentreY = (area.minY + area.maxY) * 0.5f;
    // The casts truncate, so a fractional box edge loses up to one pixel of width or height.
    m_textWidth = (int32_t)(area.maxX - area.minX);
    m_textHeight = (int32_t)(area.maxY - area.minY);
}

void cNewObjectivesPopup::setObjective(cObjective* newObjective) {
    // The old entry goes first, so a null objective leaves no line to draw.
    entry.reset();
    objective = newObjective;
    if (!newObjective)
        return;
    entry = std::make_unique<cObjectiveEntry>();
    entry->setObjective(newObjective);
    entry->setFont(gCommonResources ? gCommonResources->fontTypewriter18 : nullptr);
    entry->setCentred();
    // The line wraps and cuts to the "Text" box that placeText measured. setObjective therefore
    // relies on the constructor having found the scene, or the limits stay at none.
    entry->description.setMaxWidth(m_textWidth);
    entry->description.setMaxHeight(m_textHeight);
    // The timer row's "Time Left" is formatted here from the objective's time left now, and it is
    // not refreshed while the panel shows.
    entry->updateText();
    // Jumps straight to the target colour rather than fading in from the entry's default.
    entry->snapColour();
}

void cNewObjectivesPopup::show() {
    // show always holds for 2 s and overrides the 5 s default.
    holdTime = SHOW_HOLD_TIME;
    states.setState(&cNewObjectivesPopup::stateSlideIn);
    setVisible(true);
}

void cNewObjectivesPopup::onUpdate(zEventUpdate* event) {
    // The states read the step from m_timeStep, because the state callbacks take no time argument.
    m_timeStep = event->timeStep;
    states.update();
}

void cNewObjectivesPopup::placeSlide() {
    // A cosine ease of slideX from slideDistance at t = 0 to 0 at t = 1. With D = 200: t 0 gives
    // 200, t 0.5 gives 100, t 1 gives 0.
    slideX = slideDistance + slideDistance * (std::cos(Z_PI * m_phaseTime) - 1.0f) * 0.5f;
}

int32_t cNewObjectivesPopup::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        setColour(zRGBA(255, 255, 255, 255));
    return 0;
}

int32_t cNewObjectivesPopup::stateSlideIn(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_phaseTime = 0.0f;
    } else if (phase == cStatePhase::TICK) {
        m_phaseTime += m_timeStep;
        // Clamping to 1 lands the slide exactly at rest. The placeSlide below still runs this tick
        // with t = 1.
        if (m_phaseTime >= 1.0f) {
            m_phaseTime = 1.0f;
            states.setState(&cNewObjectivesPopup::stateHold);
        }
        placeSlide();
    }
    return 0;
}

int32_t cNewObjectivesPopup::stateHold(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_phaseTime = 0.0f;
        setColour(zRGBA(255, 255, 255, 255));
    } else if (phase == cStatePhase::TICK) {
        m_phaseTime += m_timeStep;
        // Here m_phaseTime counts seconds in the hold, not a 0..1 fraction.
        if (holdTime <= m_phaseTime)
            depart();
    }
    return 0;
}

int32_t cNewObjectivesPopup::stateSlideOut(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_phaseTime = 1.0f;
    } else if (phase == cStatePhase::TICK) {
        m_phaseTime -= m_timeStep;
        // The slide out runs t from 1 back to 0, so the same ease carries the panel back out to
        // slideDistance.
        if (m_phaseTime <= 0.0f) {
            m_phaseTime = 0.0f;
            if (zWorld2Obj* owner = getWorldObj()) {
                cEventNewObjectivePopGone gone;
                // The owner learns the panel is gone only when it is a world object.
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
    // The state switch comes first, so an untimed objective, or a panel with no objective, still
    // slides out.
    if (!objective || objective->timerLimit == 0.0f)
        return;
    zWorld2Obj* owner = getWorldObj();
    // Only a HUD owner can take the countdown; any other owner gets none.
    if (!owner || !owner->isKindOf(cHud::getStaticClass()))
        return;
    static_cast<cHud*>(owner)->setObjectiveTimer(new cObjectiveTimer(objective));
}

void cNewObjectivesPopup::render(zGfx2D* gfx) {
    // The caller's blend mode is read before the push and set back after the pop, so it stays as
    // it was.
    const int32_t blendMode = gfx->getBlendMode();
    gfx->pushState();
    gfx->translate(getOffset().x + slideX, getOffset().y + m_slideY);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    gfx->colour = getColour();
    if (scenePlayer)
        scenePlayer->notifyChildControllersWithValue(gfx);
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    // The translate stacks on the slide, so the text moves with the panel.
    gfx->translate(textCentreX, textCentreY);
    if (entry) {
        // Centred on "Text" both ways.
        gfx->translate(0.0f, -0.5f * (float)entry->height);
        gfx->colour = TEXT_COLOUR;
        entry->draw(gfx);
    }
    gfx->popState();
    gfx->setBlendMode(blendMode);
}
