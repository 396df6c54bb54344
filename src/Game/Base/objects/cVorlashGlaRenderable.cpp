/*
 * Adds a damage flash to the GLA animated renderable: damage raises a flash level and updates
 * lower it. render draws the scene normally, then, while the level is above zero, draws it again
 * additively at an opacity taken from the level. Both constructors replace the base's update
 * handler with this class's own, which runs the base update first.
 */
#include "Game/Base/objects/cVorlashGlaRenderable.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaController.h"
#include "gla/cGlaControllerScene.h"
#include "render/zRenderEnums.h"

#include <algorithm>

Z_DEFINE_CLASS(cVorlashGlaRenderable, zGlaAnimRenderable)
Z_REGISTER_CLASS(cVorlashGlaRenderable, nullptr);

namespace {

constexpr float kFullAlpha = 255.0f;

// The level resource set's flash effect; none (the default effect) without one.
zShader* flashEffect() { return gLevelResources ? gLevelResources->showDamageShader : nullptr; }

} // namespace

cVorlashGlaRenderable::cVorlashGlaRenderable() { registerFlashHandlers(); }

cVorlashGlaRenderable::cVorlashGlaRenderable(cGlaScene* scene) : zGlaAnimRenderable(scene) {
    registerFlashHandlers();
}

void cVorlashGlaRenderable::registerFlashHandlers() {
    // The update handler takes the place of the base's: it does the base's
    // work and then fades the flash.
    deleteEventHandlers(this, zEventUpdate::getStaticClass());
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cVorlashGlaRenderable, zEventUpdate>(this, &cVorlashGlaRenderable::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cVorlashGlaRenderable, cEventBeenDamaged>(
        this, &cVorlashGlaRenderable::onBeenDamaged)));
}

void cVorlashGlaRenderable::addFlash(float damage) {
    // Damage 1 at scale 1 takes the level from 0 to 0.5; a further hit of 3 would give 2 and is
    // capped to 1.
    flashLevel = std::min(MAX_FLASH_LEVEL, flashLevel + damage * FLASH_PER_DAMAGE * flashScale);
}

void cVorlashGlaRenderable::onBeenDamaged(cEventBeenDamaged* event) { addFlash(event->damage); }

void cVorlashGlaRenderable::onUpdate(zEventUpdate* event) {
    zGlaAnimRenderable::onUpdate(event);
    // With fading off the level holds until something else changes it.
    if (!flashFades || !(flashLevel > 0.0f))
        return;
    // At 5 per second a full flash fades out within 0.2 seconds.
    flashLevel -= FLASH_FADE_PER_SECOND * event->timeStep;
    // Below one step of opacity the pass would add nothing: the flash is
    // over. This also ends it on time where float steps leave a residue.
    if (flashLevel * kFullAlpha < 1.0f)
        flashLevel = 0.0f;
}

void cVorlashGlaRenderable::drawScene(zGfx2D* gfx, bool keepBlendMode, bool useNormalMaps) const {
    // Without a current controller neither the normal nor the flash pass draws anything.
    cGlaControllerScene* controller = getCurrentController();
    if (!controller)
        return;
    cGlaDrawContext context;
    context.renderer = gfx;
    context.keepBlendMode = keepBlendMode;
    context.useNormalMaps = useNormalMaps;
    controller->notifyChildControllers(context);
}

void cVorlashGlaRenderable::render(zGfx2D* gfx) {
    // Layer, transform and colour are pushed here and popped in reverse order at the end, so this
    // renderable's changes do not reach later draws.
    gfx->pushLayer();
    gfx->pushTransform();
    gfx->pushColour();
    gfx->colour = zRGBA::modulate(gfx->colour, getColour());
    gfx->layer = getSortLayer();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    // The normal pass uses normal maps; the flash pass keeps the additive blend mode set below and
    // draws without normal maps.
    drawScene(gfx, false, true);
    if (flashLevel > 0.0f) {
        // The blend mode is saved and restored, and the shader is reset to none, so the flash
        // settings end with this draw.
        const int32_t blendMode = gfx->getBlendMode();
        gfx->setShader(flashEffect());
        gfx->setBlendMode(BLEND_MODE_ADDITIVE);
        // Level 0.5 gives an alpha of 127; level 1 gives 255.
        gfx->colour = zRGBA(flashColour.r, flashColour.g, flashColour.b, (uint8_t)(flashLevel * kFullAlpha));
        drawScene(gfx, true, false);
        gfx->setShader(nullptr);
        gfx->setBlendMode(blendMode);
    }
    gfx->popColour();
    gfx->popTransform();
    gfx->popLayer();
}
