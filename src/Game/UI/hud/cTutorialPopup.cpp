/*
 * Drives the tutorial card: a renderable that plays the HUD set's tutorial scene, slides it across
 * the screen horizontally and pauses the world's first layer while it is up. The constructor loads
 * the scene, measures its text rectangle and registers onUpdate. Each update stores the time step,
 * steps the state machine and moves the scene to the current slide offset. The states run idle,
 * slide-in, shown and slide-out in turn: show starts the slide-in, the shown state waits for a
 * Next message or a close key, and slide-out hides the card and restarts the layer. render draws
 * the scene, the title and the wrapped page text.
 */
#include "Game/UI/hud/cTutorialPopup.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "Game/UI/cKeyCodes.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/menu/cPadInput.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "platform/zJoystick.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

Z_DEFINE_CLASS(cTutorialPopup, zRenderable2)

const char16_t* const cTutorialPopup::SCENE = u"TutorialScreen";
const char16_t* const cTutorialPopup::NEXT_ACTION = u"Next";
const char16_t* const cTutorialPopup::TEXT_RECTANGLE = u"Text";
const zRGBA cTutorialPopup::TEXT_COLOUR(242, 234, 204, 255);

// Static, so the grace count runs across all cards: after the first KEY_GRACE_TICKS shown ticks of
// the run, a close key works from a card's first shown tick.
int32_t cTutorialPopup::shownTicks = 0;

namespace {
const char16_t* const kTitleRectangle = u"Title";
const char16_t* const kButtonLabel = u"close";

// Zero without an engine, so the card then has no slide distance and sits at x = 0.
float screenWidth() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (float)engine->getScreenWidth() : 0.0f;
}

float screenHeight() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (float)engine->getScreenHeight() : 0.0f;
}

} // namespace

cTutorialPopup::cTutorialPopup(zFont* textFont) : font(textFont) {
    // Without the scene there is no player: later lookups find nothing, the shown state reads no
    // messages and render draws nothing.
    if (cGlaSceneState* state = cResourceLoader::firstState(gHudResources ? gHudResources->hudSet : nullptr, SCENE))
        scenePlayer = std::make_unique<cGlaControllerScene>(nullptr, state);
    // The card starts one screen width to the right; e.g. on a 1024-wide screen slideX = 1024, so
    // onUpdate puts the scene centre at 1024 + 512 = 1536.
    slideDistance = screenWidth();
    slideX = slideDistance;
    centreY = screenHeight() * 0.5f;
    body.setFont(textFont);
    const auto* textBox = scenePlayer ? scenePlayer->findRectangle(TEXT_RECTANGLE) : nullptr;
    if (textBox && textBox->getElement()) {
        // The element's first rect gives the text box in scene coordinates; its min corner is
        // where render draws the text, and its width wraps the lines.
        const zAABB2f area = textBox->getElement()->getRect(0);
        textX = area.minX;
        textY = area.minY;
        body.setMaxWidth((int32_t)(area.maxX - area.minX));
    } else if (scenePlayer) {
        logPrintfNarrow("Tutorial card: the scene has no rectangle \"%s\"", toNarrow(TEXT_RECTANGLE).c_str());
    }
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cTutorialPopup, zEventUpdate>(this, &cTutorialPopup::onUpdate)));
    // Starts idle; the idle state's ENTER sets the colour to opaque white.
    states.setState(&cTutorialPopup::stateIdle);
}

cTutorialPopup::~cTutorialPopup() = default;

void cTutorialPopup::setPage(const zString& pageTitle, const zString& pageText) {
    cGlaControllerButton* next = scenePlayer ? scenePlayer->findButton(NEXT_ACTION) : nullptr;
    if (next) {
        // Every look of the Next button has its "close" text box restyled; looks without one are
        // skipped.
        for (const auto& look : next->getLooks()) {
            auto* label = look ? look->findElementAs<cGlaControllerTextBox>(kButtonLabel) : nullptr;
            if (!label)
                continue;
            label->setFont(gCommonResources ? gCommonResources->fontBold30 : nullptr);
            // m_textColour starts as TEXT_COLOUR, and nothing here changes it.
            label->setColour(m_textColour);
        }
    }
    title = pageTitle;
    text = pageText;
    // Only the page text goes into the layout; render draws the title straight from title.
    body.setText(pageText);
}

void cTutorialPopup::show() {
    states.setState(&cTutorialPopup::stateSlideIn);
    // slideX is still slideDistance from construction or the last slide-out, so the card turns
    // visible off to the right.
    setVisible(true);
    setGameLayerRunning(false);
}

void cTutorialPopup::setGameLayerRunning(bool run) {
    zWorld2* world = getWorld();
    // The world's first layer is taken as the game layer; with no world or no layers nothing
    // changes.
    if (world && !world->getLayers().empty())
        world->getLayers().front()->setUpdateEnabled(run);
}

void cTutorialPopup::onUpdate(zEventUpdate* event) {
    // Stored before the states tick, because the slide states scale their progress by it.
    m_timeStep = event->timeStep;
    states.update();
    if (scenePlayer) {
        // The scene follows slideX on every update, also while idle, and stays at half the screen
        // height.
        scenePlayer->positionX = slideX + screenWidth() * 0.5f;
        scenePlayer->positionY = centreY;
    }
}

void cTutorialPopup::placeSlide() {
    // Cosine ease from phase 0 to 1: phase 0 gives slideDistance, phase 1 gives 0; e.g. width 1024
    // and phase 0.5 give 1024 + 1024 * (0 - 1) * 0.5 = 512.
    slideX = slideDistance + slideDistance * (std::cos(Z_PI * m_phaseTime) - 1.0f) * 0.5f;
}

bool cTutorialPopup::isCloseKeyPressed() {
    const zEngine* engine = zEngine::getInstance();
    if (!engine)
        return false;
    // Space is checked first and needs no pad.
    if (engine->isKeyPressed(keyCode::SPACE))
        return true;
    const zJoystick* pad = engine->getActiveJoystick();
    // A pad counts only when isPlayPad accepts it, and then for A or B.
    return padInput::isPlayPad(pad) && (pad->wasPressed(padInput::A) || pad->wasPressed(padInput::B));
}

// ---- States -------------------------------------------------------------------

int32_t cTutorialPopup::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        setColour(zRGBA(255, 255, 255, 255));
    return 0;
}

int32_t cTutorialPopup::stateSlideIn(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_phaseTime = 0.0f;
    } else if (phase == cStatePhase::TICK) {
        // At SLIDE_RATE 3 and a 1/60 s step the phase grows by 0.05 a tick, so the slide takes 20
        // ticks.
        m_phaseTime += SLIDE_RATE * m_timeStep;
        if (m_phaseTime >= 1.0f) {
            // Clamped so that placeSlide puts the card exactly at slideX = 0 on the last tick.
            m_phaseTime = 1.0f;
            states.setState(&cTutorialPopup::stateShown);
        }
        placeSlide();
    }
    return 0;
}

int32_t cTutorialPopup::stateShown(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        setColour(zRGBA(255, 255, 255, 255));
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    zWorld2* world = getWorld();
    // Stops the game layer again on any tick that finds it running, so it stays paused while the
    // card is shown.
    if (world && !world->getLayers().empty() && world->getLayers().front()->isUpdateEnabled())
        world->getLayers().front()->setUpdateEnabled(false);
    if (scenePlayer) {
        scenePlayer->updateInput();
        // All queued messages are drained each tick; a Next action starts the slide-out, and a
        // repeated one only sets the same state again.
        while (scenePlayer->hasMessages())
            if (scenePlayer->popMessage().action == NEXT_ACTION)
                states.setState(&cTutorialPopup::stateSlideOut);
    }
    // The count grows only while it is below KEY_GRACE_TICKS and then stays there for the rest of
    // the run, so from then on the close key is read on every tick.
    if (shownTicks >= KEY_GRACE_TICKS) {
        if (isCloseKeyPressed())
            states.setState(&cTutorialPopup::stateSlideOut);
    } else {
        ++shownTicks;
    }
    return 0;
}

int32_t cTutorialPopup::stateSlideOut(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // Starts from fully shown, whatever value the phase had before.
        m_phaseTime = 1.0f;
    } else if (phase == cStatePhase::TICK) {
        m_phaseTime -= SLIDE_RATE * m_timeStep;
        if (m_phaseTime <= 0.0f) {
            m_phaseTime = 0.0f;
            states.setState(&cTutorialPopup::stateIdle);
            // The card is hidden and the game layer restarted only once it is back at slideX =
            // slideDistance.
            setVisible(false);
            setGameLayerRunning(true);
        }
        placeSlide();
    }
    return 0;
}

// ---- Drawing ------------------------------------------------------------------

void cTutorialPopup::render(zGfx2D* gfx) {
    if (!scenePlayer)
        return;
    // The blend mode is saved here and set back by hand after popState.
    const int32_t blendMode = gfx->getBlendMode();
    gfx->pushState();
    // The same origin onUpdate gives the scene, so positions in scene coordinates land on the
    // card.
    gfx->translate(slideX + screenWidth() * 0.5f, centreY);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    gfx->colour = getColour();
    // The scene draws with the card's colour, which the idle and shown states set to opaque white.
    scenePlayer->notifyChildControllersWithValue(gfx);
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->colour = m_textColour;
    if (zFont* titleFont = gCommonResources ? gCommonResources->fontTypewriter24 : nullptr) {
        gfx->setFont(titleFont);
        // The title is centred on the Title rectangle's position; without that rectangle or the
        // font no title is drawn.
        if (const cGlaController* place = scenePlayer->findRectangle(kTitleRectangle))
            gfx->drawTextAt(zVec2f(place->positionX, place->positionY), ALIGN_CENTRE, title);
    }
    // Added to the card-centre translation, so textX and textY from the Text rectangle act as
    // offsets from the card centre.
    gfx->translate(textX, textY);
    gfx->drawTextLayout(ALIGN_LEFT_TOP, &body, 0.0f);
    gfx->popState();
    gfx->setBlendMode(blendMode);
}
