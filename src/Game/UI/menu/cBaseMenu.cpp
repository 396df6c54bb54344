#include "Game/UI/menu/cBaseMenu.h"

#include "Game/Base/Resources/cCommonResources.h"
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
// Where a backdrop region's fractions sit inside its first and past its last pixel.
constexpr float kRegionStart = 0.25f;
constexpr float kRegionEnd = 0.75f;

void showSprite(cGlaControllerScene& scene, const zString& name, bool shown) {
    if (cGlaControllerSprite* sprite = scene.findSpriteController(name))
        sprite->visible = shown;
}

// The rectangle an unturned whole sprite covers in its scene; false for any other.
bool spriteRect(const cGlaControllerSprite& sprite, zRect2f& rect) {
    if (!sprite.visible || !sprite.sprite || sprite.hasRegion || sprite.rotation != 0.0f)
        return false;
    const float halfWidth = std::fabs(sprite.scaleX) * (float)sprite.sprite->getWidth() * 0.5f;
    const float halfHeight = std::fabs(sprite.scaleY) * (float)sprite.sprite->getHeight() * 0.5f;
    const float x = sprite.positionX - sprite.pivotX;
    const float y = sprite.positionY - sprite.pivotY;
    rect = zRect2f(x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);
    return true;
}

// Pixels of a picture: columns x0 to x1 and rows y0 to y1, the ends outside.
struct PixelRect {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pixels of the backdrop's picture that the largest opaque picture of
// the scene, drawn over the same origin and in front of the backdrop (on the
// backdrop's layer offset or a smaller one), wholly covers; false when it
// covers none.
bool hiddenBackdrop(const cGlaControllerScene& scene, const cGlaControllerSprite& backdrop, int32_t backdropLayer,
                    PixelRect& hidden) {
    zRect2f back;
    if (!spriteRect(backdrop, back) || back.x1 <= back.x0 || back.y1 <= back.y0)
        return false;
    const float width = (float)backdrop.sprite->getWidth();
    const float height = (float)backdrop.sprite->getHeight();
    const auto column = [&](float x, bool up) {
        const float pixel = (x - back.x0) / (back.x1 - back.x0) * width;
        return (int32_t)std::clamp(up ? std::ceil(pixel) : std::floor(pixel), 0.0f, width);
    };
    const auto row = [&](float y, bool up) {
        const float pixel = (y - back.y0) / (back.y1 - back.y0) * height;
        return (int32_t)std::clamp(up ? std::ceil(pixel) : std::floor(pixel), 0.0f, height);
    };
    int64_t largest = 0;
    for (const auto& controller : scene.getControllers()) {
        if (!controller->isKindOf(cGlaControllerSprite::getStaticClass()))
            continue;
        const auto& cover = static_cast<const cGlaControllerSprite&>(*controller);
        zRect2f rect;
        if (cover.blendMode != 0 || cover.layerOffset > backdropLayer || !spriteRect(cover, rect))
            continue;
        const PixelRect part{column(rect.x0, true), row(rect.y0, true), column(rect.x1, false), row(rect.y1, false)};
        const int64_t area = (int64_t)(part.x1 - part.x0) * (part.y1 - part.y0);
        if (part.x1 > part.x0 && part.y1 > part.y0 && area > largest) {
            largest = area;
            hidden = part;
        }
    }
    return largest > 0;
}

} // namespace

cBaseMenu::cBaseMenu(cGlaSet* set) { init(set); }

cBaseMenu::cBaseMenu() { init(menuHooks::frontEndSet()); }

cBaseMenu::cBaseMenu(cMenuScreenHost* owner) {
    init(menuHooks::frontEndSet());
    frontEnd = owner;
    screenValue = 0;
}

cBaseMenu::~cBaseMenu() = default;

void cBaseMenu::init(cGlaSet* set) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBaseMenu, zEventWorldInitialise>(this, &cBaseMenu::eventWorldInitialise)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cBaseMenu, zEventUpdate>(this, &cBaseMenu::eventUpdate)));
    glaSet = set;
    fadeInStep = DEFAULT_FADE_IN_STEP;
    active = true;
    scene.reset();
    alpha = OPAQUE_ALPHA;
    setColour(zRGBA(255, 255, 255, 255));
    nextScreen = NO_SCREEN;
    frontEnd = nullptr;
    backgroundLayerOffset = 0;
    slideInFromLeft = slideInFromRight = slideOutLeft = slideOutRight = false;
    drawBackground = blueBackground = dimmed = false;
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
    if (!shown)
        logPrintfNarrow("Menu: no scene \"%s\" to show", toNarrow(name).c_str());
    scene.reset(new cGlaControllerScene(nullptr, shown));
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
    stateMachine.setState(&cBaseMenu::stateRunning);
}

void cBaseMenu::eventUpdate(zEventUpdate*) {
    updateStateMachine();
}

bool cBaseMenu::updateStateMachine() {
    stateMachine.update();
    if (!m_removePending)
        return true;
    removeFromOwner();
    return false;
}

void cBaseMenu::removeFromWorldObject() {
    zWorld2Layer* layer = getLayer();
    if (layer && layer->isIterating())
        removeFromOwner();
    else
        m_removePending = true;
}

int32_t cBaseMenu::popMachine() {
    if (stateMachine.getStackDepth() == 0) {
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
    if (phase == cStatePhase::LEAVE)
        onSubMenuClosed();
    else if (phase == cStatePhase::TICK)
        stepFadeIn();
    return 0;
}

void cBaseMenu::pushStateAndForward() {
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
    if (blueBackground) {
        showSprite(*background, kBlueBackground, true);
        showSprite(*background, kPlainBackground, false);
    }
    const zVec2f centre(getScreenWidth() * 0.5f, getScreenHeight() * 0.5f);
    const int32_t layer = getSortLayer() + backgroundLayerOffset;
    // Where an opaque picture of the scene hides the backdrop, only the parts
    // around it are drawn: the software renderer fills no pixel twice.
    cGlaControllerSprite* backdrop =
        background->findSpriteController(blueBackground ? kBlueBackground : kPlainBackground);
    PixelRect hidden;
    if (backdrop && scene && getOffset() == centre && hiddenBackdrop(*scene, *backdrop, backgroundLayerOffset, hidden)) {
        const bool hadRegion = backdrop->hasRegion;
        const float region[] = {backdrop->regionLeft, backdrop->regionRight, backdrop->regionTop,
                                backdrop->regionBottom};
        const int32_t width = backdrop->sprite->getWidth();
        const int32_t height = backdrop->sprite->getHeight();
        // A region in whole pixels: its fractions sit between pixel edges, so
        // that the region's rounding down lands on the pixels meant.
        const auto drawPart = [&](int32_t left, int32_t top, int32_t right, int32_t bottom) {
            if (right <= left || bottom <= top)
                return;
            backdrop->hasRegion = true;
            backdrop->regionLeft = ((float)left + kRegionStart) / (float)width;
            backdrop->regionRight = ((float)right + kRegionEnd) / (float)width;
            backdrop->regionTop = ((float)top + kRegionStart) / (float)height;
            backdrop->regionBottom = ((float)bottom + kRegionEnd) / (float)height;
            drawScene(gfx, *background, layer, centre);
        };
        drawPart(0, 0, width, hidden.y0);
        drawPart(0, hidden.y1, width, height);
        drawPart(0, hidden.y0, hidden.x0, hidden.y1);
        drawPart(hidden.x1, hidden.y0, width, hidden.y1);
        backdrop->hasRegion = hadRegion;
        backdrop->regionLeft = region[0];
        backdrop->regionRight = region[1];
        backdrop->regionTop = region[2];
        backdrop->regionBottom = region[3];
    } else {
        drawScene(gfx, *background, layer, centre);
    }
    if (blueBackground) {
        showSprite(*background, kBlueBackground, false);
        showSprite(*background, kPlainBackground, true);
    }
}

void cBaseMenu::drawScene(zGfx2D* gfx, cGlaControllerScene& shown, int32_t layer, const zVec2f& at) const {
    gfx->pushState();
    gfx->colour = zRGBA::modulate(gfx->colour, getColour());
    gfx->layer = layer;
    gfx->translate(at.x, at.y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    shown.notifyChildControllersWithValue(gfx);
    gfx->popState();
}
