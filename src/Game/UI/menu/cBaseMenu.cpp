/*
 * Implements the menu base. Construction registers world-initialise and update handlers and resets
 * every field. World initialise records the home position, places the menu for a slide in, finds a
 * pad and enters stateRunning. Each update ticks the state machine and then carries out a removal
 * that was put off. Rendering draws the optional shared background and then the scene. Parts of
 * opaque sprites hidden behind larger opaque ones are skipped through menuCover, and a full-screen
 * opaque backdrop lets the batcher drop what lies behind it.
 */
#include "Game/UI/menu/cBaseMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/menu/cMenuCover.h"
#include "Game/UI/menu/cMenuHooks.h"
#include "Game/UI/menu/cMenuScreenHost.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "platform/zJoystick.h"
#include "render/zSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

Z_DEFINE_CLASS(cBaseMenu, zRenderable2)

namespace {

const zString kPlainBackground = u"Background";
const zString kBlueBackground = u"BackgroundBlue";

// A name the scene lacks is ignored.
void showSprite(cGlaControllerScene& scene, const zString& name, bool shown) {
    if (cGlaControllerSprite* sprite = scene.findSpriteController(name))
        sprite->visible = shown;
}

// The scene's opaque sprites drawn in front of a picture on that layer offset
// (drawn later in the list when on the same one); with `after` none, every
// one on that layer offset or a smaller one.
std::vector<const cGlaControllerSprite*> opaqueInFront(const cGlaControllerScene& scene, int32_t layerOffset,
                                                      const cGlaControllerElement* after) {
    std::vector<const cGlaControllerSprite*> front;
    // With no `after`, sprites on the same layer offset count from the start of the list.
    bool past = after == nullptr;
    for (const auto& controller : scene.getControllers()) {
        // The `after` sprite itself is never counted; only same-offset sprites listed later count.
        if (controller.get() == after) {
            past = true;
            continue;
        }
        if (!controller->isKindOf(cGlaControllerSprite::getStaticClass()))
            continue;
        const auto& sprite = static_cast<const cGlaControllerSprite&>(*controller);
        // A sprite on a smaller layer offset counts wherever it sits in the list.
        const bool inFront = sprite.layerOffset < layerOffset || (past && sprite.layerOffset == layerOffset);
        if (inFront && menuCover::isOpaque(sprite))
            front.push_back(&sprite);
    }
    return front;
}

} // namespace

cBaseMenu::cBaseMenu(cGlaSet* set) { init(set); }

cBaseMenu::cBaseMenu() { init(menuHooks::frontEndSet()); }

cBaseMenu::cBaseMenu(cMenuScreenHost* owner) {
    init(menuHooks::frontEndSet());
    // Set after init, because init resets frontEnd to null.
    frontEnd = owner;
    screenValue = 0;
}

cBaseMenu::~cBaseMenu() = default;

void cBaseMenu::init(cGlaSet* set) {
    // Subclasses swap these handlers out through replaceHandler.
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBaseMenu, zEventWorldInitialise>(this, &cBaseMenu::eventWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBaseMenu, zEventUpdate>(this, &cBaseMenu::eventUpdate)));
    glaSet = set;
    fadeInStep = DEFAULT_FADE_IN_STEP;
    active = true;
    // There is no scene until makeScene; render and handleActions then skip it.
    scene.reset();
    alpha = OPAQUE_ALPHA;
    setColour(zRGBA(255, 255, 255, 255));
    nextScreen = NO_SCREEN;
    frontEnd = nullptr;
    backgroundLayerOffset = 0;
    slideInFromLeft = slideInFromRight = slideOutLeft = slideOutRight = false;
    drawBackground = blueBackground = dimmed = false;
    // Null without common resources; render then never draws the background.
    background = gCommonResources ? gCommonResources->menuBackground.get() : nullptr;
}

float cBaseMenu::getScreenWidth() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (float)engine->getScreenWidth() : 0.0f;
}

float cBaseMenu::getScreenHeight() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (float)engine->getScreenHeight() : 0.0f;
}

cGlaControllerScene* cBaseMenu::makeScene(const zString& name) {
    cGlaScene* shown = glaSet ? glaSet->findScene(name) : nullptr;
    // A missing scene is logged, but a player is still made over a null scene.
    if (!shown)
        logPrintfNarrow("Menu: no scene \"%s\" to show", toNarrow(name).c_str());
    scene.reset(new cGlaControllerScene(nullptr, shown));
    // Starts the player at the menu's current offset, so touches line up before any move.
    scene->positionX = getOffset().x;
    scene->positionY = getOffset().y;
    return scene.get();
}

void cBaseMenu::moveTo(const zVec2f& position) {
    setOffset(position.x, position.y);
    // Touches reach the controls relative to the scene's position.
    if (scene) {
        scene->positionX = position.x;
        scene->positionY = position.y;
    }
}

// ---- Handlers -----------------------------------------------------------------

void cBaseMenu::eventWorldInitialise(zEventWorldInitialise*) {
    // Home is the offset at this moment, so a subclass must move the menu before calling this
    // body. A slide in starts one screen width to the side, and stepSlide brings it back.
    homePosition = getOffset();
    if (slideInFromRight)
        moveTo(zVec2f(homePosition.x + getScreenWidth(), homePosition.y));
    else if (slideInFromLeft)
        moveTo(zVec2f(homePosition.x - getScreenWidth(), homePosition.y));
    else
        moveTo(homePosition);
    const zEngine* engine = zEngine::getInstance();
    pad = engine ? engine->getActiveJoystick() : nullptr;
    if (pad)
        pad->enable();
    hasPad = pad != nullptr;
    // Nothing else happens until the next update ticks this state.
    stateMachine.setState(&cBaseMenu::stateRunning);
}

void cBaseMenu::eventUpdate(zEventUpdate*) {
    updateStateMachine();
}

bool cBaseMenu::updateStateMachine() {
    stateMachine.update();
    if (!m_removePending)
        return true;
    // The menu is gone after this call; returning false tells the caller not to touch it.
    removeFromOwner();
    return false;
}

void cBaseMenu::removeFromWorldObject() {
    zWorld2Layer* layer = getLayer();
    // While the layer is iterating, removeFromOwner is called now; otherwise the flag defers
    // removal to the end of the next updateStateMachine.
    if (layer && layer->isIterating())
        removeFromOwner();
    else
        m_removePending = true;
}

int32_t cBaseMenu::popMachine() {
    if (stateMachine.getStackDepth() == 0) {
        // An empty stack is logged only once per menu; the call answers 0 and the state stays.
        if (!m_emptyPopLogged)
            logPrintfNarrow("Menu %s: nothing to return to; the state stays", toNarrow(getClass()->getName()).c_str());
        m_emptyPopLogged = true;
        return 0;
    }
    return stateMachine.popState();
}

int32_t cBaseMenu::popState() {
    return popMachine();
}

int32_t cBaseMenu::onNotify(int32_t phase, int32_t) {
    // Through stateForward, leaving that state reports that the sub menu closed, and each tick
    // there keeps fading the menu in.
    if (phase == cStatePhase::LEAVE)
        onSubMenuClosed();
    else if (phase == cStatePhase::TICK)
        stepFadeIn();
    return 0;
}

void cBaseMenu::pushStateAndForward() {
    // The current state is pushed with argument 0, so a later pop returns to it; until then each
    // phase goes to onNotify.
    stateMachine.pushState(stateMachine.getCurrentState(), 0);
    stateMachine.setState(&cBaseMenu::stateForward);
}

void cBaseMenu::handleActions() {
    if (!scene)
        return;
    // The player hands out the newest action first.
    std::vector<zString> actions;
    while (scene->hasMessages())
        actions.push_back(scene->popMessage().action);
    for (auto action = actions.rbegin(); action != actions.rend(); ++action)
        onButton(*action);
}

// ---- Drawing ------------------------------------------------------------------

void cBaseMenu::render(zGfx2D* gfx) {
    if (drawBackground && background)
        drawBackgroundScene(gfx);
    if (scene)
        drawScene(gfx, *scene, getSortLayer(), getOffset());
}

void cBaseMenu::drawBackgroundScene(zGfx2D* gfx) {
    // The blue backdrop is shown only for this draw; the visibility is swapped back at the end.
    if (blueBackground) {
        showSprite(*background, kBlueBackground, true);
        showSprite(*background, kPlainBackground, false);
    }
    const zVec2f centre(getScreenWidth() * 0.5f, getScreenHeight() * 0.5f);
    const int32_t layer = getSortLayer() + backgroundLayerOffset;
    // Where an opaque picture of the scene hides the backdrop, only the parts
    // around it are drawn.
    cGlaControllerSprite* backdrop =
        background->findSpriteController(blueBackground ? kBlueBackground : kPlainBackground);
    menuCover::PixelRect hidden;
    // The cut-out is used only when the menu sits at the screen centre, which is the origin the
    // background is drawn at. While sliding, the whole backdrop is drawn.
    if (backdrop && scene && getOffset() == centre &&
        menuCover::hiddenPart(*backdrop, opaqueInFront(*scene, backgroundLayerOffset, nullptr), hidden))
        menuCover::drawAround(*backdrop, hidden, [&] { drawScene(gfx, *background, layer, centre); });
    else
        drawScene(gfx, *background, layer, centre);
    // An opaque backdrop over the whole screen hides what lies further back
    // than it and the scene's picture that it is drawn around.
    if (backdrop && coversScreen(gfx, *backdrop, centre))
        gfx->hideBehind(std::max(layer, layer + backdrop->layerOffset));
    if (blueBackground) {
        showSprite(*background, kBlueBackground, false);
        showSprite(*background, kPlainBackground, true);
    }
}

bool cBaseMenu::coversScreen(zGfx2D* gfx, const cGlaControllerSprite& backdrop, const zVec2f& at) const {
    zRect2f rect;
    if (!menuCover::isOpaque(backdrop) || !menuCover::spriteRect(backdrop, rect))
        return false;
    // The transform is taken and popped, so the batcher is left unchanged.
    gfx->pushTransform();
    place(gfx, at);
    const zTransform2f placed = gfx->getTransform();
    gfx->popTransform();
    // Turned, it is not checked.
    if (placed.matrix.m[1] != 0.0f || placed.matrix.m[2] != 0.0f)
        return false;
    const zVec2f a = placed.transform(zVec2f(rect.x0, rect.y0));
    const zVec2f b = placed.transform(zVec2f(rect.x1, rect.y1));
    // min and max allow for a flipping scale. On an 800x600 screen, corners mapped to (-10,-5) and
    // (810,605) cover the screen.
    return std::min(a.x, b.x) <= 0.0f && std::min(a.y, b.y) <= 0.0f && std::max(a.x, b.x) >= getScreenWidth() &&
           std::max(a.y, b.y) >= getScreenHeight();
}

void cBaseMenu::place(zGfx2D* gfx, const zVec2f& at) const {
    gfx->translate(at.x, at.y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
}

void cBaseMenu::drawScene(zGfx2D* gfx, cGlaControllerScene& shown, int32_t layer, const zVec2f& at) const {
    gfx->pushState();
    // The menu colour carries the fade alpha set by stepFadeIn.
    gfx->colour = zRGBA::modulate(gfx->colour, getColour());
    gfx->layer = layer;
    place(gfx, at);
    // An opaque sprite under a larger opaque one of the scene is drawn around it.
    shown.notifyChildControllersWithValue(
        gfx, [&shown](cGlaControllerElement& controller, const cGlaDrawContext& context) {
            menuCover::PixelRect hidden;
            if (controller.isKindOf(cGlaControllerSprite::getStaticClass())) {
                auto& sprite = static_cast<cGlaControllerSprite&>(controller);
                if (menuCover::isOpaque(sprite) &&
                    menuCover::hiddenPart(sprite, opaqueInFront(shown, sprite.layerOffset, &sprite), hidden)) {
                    menuCover::drawAround(sprite, hidden, [&] { sprite.draw(context); });
                    return;
                }
            }
            controller.draw(context);
        });
    gfx->popState();
}
