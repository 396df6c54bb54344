/*
 * Two scene renderables for the game-complete sequence, each replacing its base update handler
 * with its own. The background renderable finds its picture layers, logo letters and spotlights
 * once, in its constructor. After every base update, apply writes the public scale, angle and
 * alpha fields back into those elements, so the screen's values win over what the scene animation
 * set that frame. The figure renderable advances its scene only while it plays and raises finished
 * on the update where play stops. Both reassert their draw layers on every update, and any element
 * that was not found stays null and is skipped.
 */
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

// The alpha byte of a fully opaque element; apply scales the 0..1 spotlightAlpha by it.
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

// This setter and the two below ignore a null element, so apply can write every field without
// checking which lookups failed.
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
    // Deleting first removes the handler the base class registered for zEventUpdate, so the base
    // onUpdate runs only when the replacement calls it rather than as well.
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
    m_sky = element(player, u"Sky", u"ForeGround");
    layer3 = element(player, u"ForeGround_3", u"ForeGround");
    // Back and Fore live inside ForeGround_3's nested scene, so they are looked up only when that
    // layer is a scene element.
    const cGlaControllerScene* layer3Scene = nested(layer3);
    if (layer3Scene) {
        m_back = element(layer3Scene, u"Back", u"ForeGround_3");
        m_fore = element(layer3Scene, u"Fore", u"ForeGround_3");
    }
    m_layer2 = element(player, u"ForeGround_2", u"ForeGround");
    m_layer1 = element(player, u"ForeGround_1", u"ForeGround");
    m_logo = element(player, u"Logo", u"ForeGround");
    if (const cGlaControllerScene* logoScene = nested(m_logo)) {
        const auto& controllers = logoScene->getControllers();
        // Letters are taken by position in the logo scene's controller list, not by name: with
        // fewer than 16 controllers the rest keep a null element and apply skips them, and with
        // more the extras are ignored.
        for (size_t i = 0; i < LETTER_COUNT && i < controllers.size(); ++i)
            letters[i].element = controllers[i].get();
        if (controllers.size() < LETTER_COUNT)
            logPrintfNarrow("Game complete: the logo has %d of its %d letters", (int)controllers.size(),
                            (int)LETTER_COUNT);
    }
    const cGlaControllerScene* spotlights = nested(element(player, u"Spotlights", u"ForeGround"));
    if (spotlights) {
        m_leftSpotlight = element(spotlights, u"Left", u"Spotlights");
        m_rightSpotlight = element(spotlights, u"Right", u"Spotlights");
    }
    // The start angles are read from the scene so the first apply leaves the spotlights where the
    // scene placed them; a missing spotlight starts at 0.
    leftSpotlightAngle = m_leftSpotlight ? m_leftSpotlight->rotation : 0.0f;
    rightSpotlightAngle = m_rightSpotlight ? m_rightSpotlight->rotation : 0.0f;
    // Applying at once makes the first frame show the START_SCALE of 3 and letters at scale 0, not
    // the scene's own values.
    apply();
}

void cBGGlaAnimRenderable::onSceneUpdate(zEventUpdate* event) {
    // The scene advances first and apply then overwrites it, so for every piece apply touches the
    // fields take precedence over the animation.
    onUpdate(event);
    apply();
}

void cBGGlaAnimRenderable::apply() {
    scaleElement(layer3, backScale);
    scaleElement(m_layer2, midScale);
    scaleElement(m_layer1, foreScale);
    scaleElement(m_sky, skyScale);
    placeElement(layer3, m_layerOffset3);
    placeElement(m_layer2, m_layerOffset2);
    placeElement(m_layer1, m_layerOffset1);
    for (Letter& letter : letters) {
        scaleElement(letter.element, letter.scale);
        if (letter.element)
            letter.element->rotation = letter.rotation;
    }
    // Layers are reset every update; a smaller number draws in front, so the logo at 0 is
    // frontmost and the sky at 35 is at the back.
    layerElement(m_logo, LAYER_LOGO);
    layerElement(m_layer1, LAYER_FOREGROUND_1);
    layerElement(m_layer2, LAYER_FOREGROUND_2);
    layerElement(m_fore, LAYER_FORE);
    layerElement(m_back, LAYER_BACK);
    layerElement(m_leftSpotlight, LAYER_SPOTLIGHTS);
    layerElement(m_rightSpotlight, LAYER_SPOTLIGHTS);
    layerElement(m_sky, LAYER_SKY);
    // Clamped to 0..1 before scaling: 0.5 gives 127.5, truncated to 127; 1.2 gives 255; -0.3 gives
    // 0. The clamp keeps the value inside the uint8_t range.
    const uint8_t alpha = (uint8_t)std::trunc(std::fmin(std::fmax(spotlightAlpha, 0.0f), 1.0f) * kOpaque);
    if (m_leftSpotlight) {
        m_leftSpotlight->rotation = leftSpotlightAngle;
        m_leftSpotlight->setAlpha(alpha);
    }
    if (m_rightSpotlight) {
        m_rightSpotlight->rotation = rightSpotlightAngle;
        m_rightSpotlight->setAlpha(alpha);
    }
}

cPeanutGlaAnimRenderable::cPeanutGlaAnimRenderable(cGlaSceneState* state) : zGlaAnimRenderable(state) {
    replaceUpdateHandler(this, &cPeanutGlaAnimRenderable::onSceneUpdate);
    const cGlaControllerScene* player = getCurrentController();
    if (!player)
        return;
    // The figure's scene has no nested scenes, so both elements are looked up directly and logged
    // against "PeanutOn" when missing.
    m_peanutElement = element(player, u"Peanut", u"PeanutOn");
    m_glowElement = element(player, u"PeanutGlow", u"PeanutOn");
}

void cPeanutGlaAnimRenderable::onSceneUpdate(zEventUpdate* event) {
    const cGlaControllerScene* player = getCurrentController();
    // finished is set only on the update in which a playing scene stops; a scene that has no state
    // or never played never sets it.
    if (player && player->isPlaying()) {
        onUpdate(event);
        if (!player->isPlaying())
            finished = true;
    }
    // The layers are set whether or not the scene is playing.
    layerElement(m_peanutElement, LAYER_PEANUT);
    layerElement(m_glowElement, LAYER_GLOW);
}
