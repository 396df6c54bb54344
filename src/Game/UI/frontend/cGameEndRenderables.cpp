#include "Game/UI/frontend/cGameEndRenderables.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gla/cGlaControllerElement.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"

#include <cmath>

Z_DEFINE_CLASS(cBGGlaAnimRenderable, zGlaAnimRenderable)
Z_REGISTER_CLASS(cBGGlaAnimRenderable, nullptr);
Z_DEFINE_CLASS(cPeanutGlaAnimRenderable, zGlaAnimRenderable)
Z_REGISTER_CLASS(cPeanutGlaAnimRenderable, nullptr);

namespace {

constexpr float kOpaque = 255.0f;

// The element controller of that name in the player; a missing one is logged.
cGlaControllerElement* element(const cGlaControllerScene* player, const char16_t* name, const char16_t* where) {
    cGlaController* found = player ? player->findController(name) : nullptr;
    if (found && found->isKindOf(cGlaControllerElement::getStaticClass()))
        return static_cast<cGlaControllerElement*>(found);
    logText(zString(u"Game complete: no element [") + name + u"] in [" + where + u"]");
    return nullptr;
}

// The player of a scene element's nested scene, or none.
cGlaControllerScene* nested(cGlaControllerElement* element) {
    if (!element || !element->isKindOf(cGlaControllerSceneElement::getStaticClass()))
        return nullptr;
    return static_cast<cGlaControllerSceneElement*>(element)->getSceneController();
}

void scaleElement(cGlaControllerElement* element, float scale) {
    if (element) {
        element->scaleX = scale;
        element->scaleY = scale;
    }
}

void placeElement(cGlaControllerElement* element, const zVec2f& position) {
    if (element) {
        element->positionX = position.x;
        element->positionY = position.y;
    }
}

void layerElement(cGlaControllerElement* element, int32_t layer) {
    if (element)
        element->layerOffset = layer;
}

// Registers the handler in place of the base renderable's for the event class.
template <typename Renderable>
void replaceUpdateHandler(Renderable* renderable, void (Renderable::*function)(zEventUpdate*)) {
    renderable->deleteEventHandlers(renderable, zEventUpdate::getStaticClass());
    renderable->registerEventHandler(
        renderable->addEventHandler(new zEventHandlerT<Renderable, zEventUpdate>(renderable, function)));
}

} // namespace

cBGGlaAnimRenderable::cBGGlaAnimRenderable(cGlaSceneState* state) : zGlaAnimRenderable(state) {
    replaceUpdateHandler(this, &cBGGlaAnimRenderable::onSceneUpdate);
    // Without a state (the screen logs the missing scene) there is nothing to drive.
    const cGlaControllerScene* player = getCurrentController();
    if (!player)
        return;
    sky = element(player, u"Sky", u"ForeGround");
    layer3 = element(player, u"ForeGround_3", u"ForeGround");
    const cGlaControllerScene* layer3Scene = nested(layer3);
    if (layer3Scene) {
        back = element(layer3Scene, u"Back", u"ForeGround_3");
        fore = element(layer3Scene, u"Fore", u"ForeGround_3");
    }
    layer2 = element(player, u"ForeGround_2", u"ForeGround");
    layer1 = element(player, u"ForeGround_1", u"ForeGround");
    logo = element(player, u"Logo", u"ForeGround");
    if (const cGlaControllerScene* logoScene = nested(logo)) {
        const auto& controllers = logoScene->getControllers();
        for (size_t i = 0; i < LETTER_COUNT && i < controllers.size(); ++i)
            letters[i].element = controllers[i].get();
        if (controllers.size() < LETTER_COUNT)
            logPrintfNarrow("Game complete: the logo has %d of its %d letters", (int)controllers.size(),
                            (int)LETTER_COUNT);
    }
    const cGlaControllerScene* spotlights = nested(element(player, u"Spotlights", u"ForeGround"));
    if (spotlights) {
        leftSpotlight = element(spotlights, u"Left", u"Spotlights");
        rightSpotlight = element(spotlights, u"Right", u"Spotlights");
    }
    leftSpotlightAngle = leftSpotlight ? leftSpotlight->rotation : 0.0f;
    rightSpotlightAngle = rightSpotlight ? rightSpotlight->rotation : 0.0f;
    apply();
}

void cBGGlaAnimRenderable::onSceneUpdate(zEventUpdate* event) {
    onUpdate(event);
    apply();
}

void cBGGlaAnimRenderable::apply() {
    scaleElement(layer3, backScale);
    scaleElement(layer2, midScale);
    scaleElement(layer1, foreScale);
    scaleElement(sky, skyScale);
    placeElement(layer3, layerOffset3);
    placeElement(layer2, layerOffset2);
    placeElement(layer1, layerOffset1);
    for (Letter& letter : letters) {
        scaleElement(letter.element, letter.scale);
        if (letter.element)
            letter.element->rotation = letter.rotation;
    }
    layerElement(logo, LAYER_LOGO);
    layerElement(layer1, LAYER_FOREGROUND_1);
    layerElement(layer2, LAYER_FOREGROUND_2);
    layerElement(fore, LAYER_FORE);
    layerElement(back, LAYER_BACK);
    layerElement(leftSpotlight, LAYER_SPOTLIGHTS);
    layerElement(rightSpotlight, LAYER_SPOTLIGHTS);
    layerElement(sky, LAYER_SKY);
    const uint8_t alpha = (uint8_t)std::trunc(std::fmin(std::fmax(spotlightAlpha, 0.0f), 1.0f) * kOpaque);
    if (leftSpotlight) {
        leftSpotlight->rotation = leftSpotlightAngle;
        leftSpotlight->setAlpha(alpha);
    }
    if (rightSpotlight) {
        rightSpotlight->rotation = rightSpotlightAngle;
        rightSpotlight->setAlpha(alpha);
    }
}

cPeanutGlaAnimRenderable::cPeanutGlaAnimRenderable(cGlaSceneState* state) : zGlaAnimRenderable(state) {
    replaceUpdateHandler(this, &cPeanutGlaAnimRenderable::onSceneUpdate);
    const cGlaControllerScene* player = getCurrentController();
    if (!player)
        return;
    peanutElement = element(player, u"Peanut", u"PeanutOn");
    glowElement = element(player, u"PeanutGlow", u"PeanutOn");
}

void cPeanutGlaAnimRenderable::onSceneUpdate(zEventUpdate* event) {
    const cGlaControllerScene* player = getCurrentController();
    if (player && player->isPlaying()) {
        onUpdate(event);
        if (!player->isPlaying())
            finished = true;
    }
    layerElement(peanutElement, LAYER_PEANUT);
    layerElement(glowElement, LAYER_GLOW);
}
