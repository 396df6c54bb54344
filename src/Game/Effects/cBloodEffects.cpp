/*
 * Both blood effects are sprites that subtract each update's time step from their life and delete
 * their holder object once life reaches zero. Until then the squirt drifts, slows, thins and
 * fades, while the splat only fades.
 */
#include "Game/Effects/cBloodEffects.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cBloodSquirt, zRenderableSprite)
Z_REGISTER_CLASS(cBloodSquirt, nullptr);
Z_DEFINE_CLASS(cSquished, zRenderableSprite)
Z_REGISTER_CLASS(cSquished, nullptr);

namespace {

constexpr float kOpaque = 255.0f;
const zRGBA kRed(255, 0, 0, 255);

zSprite* randomBloodSprite() {
    static const cSpriteList kNone;
    return randomElement(gLevelResources ? gLevelResources->bloodSplatSprites : kNone);
}

// White with the given alpha, clamped to 0-255 before the cast, so an alpha above 255 still gives
// full opacity.
zRGBA whiteAt(float alpha) { return zRGBA(255, 255, 255, (uint8_t)clampFloat(alpha, 0.0f, kOpaque)); }

void endLife(zComponent2& part) {
    if (zWorld2Obj* holder = part.getWorldObj())
        holder->deleteObject();
}

} // namespace

cBloodSquirt::cBloodSquirt(const zVec2f& flight) : zRenderableSprite(randomBloodSprite()), velocity(flight) {
    setScale(scale.x, scale.y);
    // Turned half a turn from the direction of flight.
    setRotation(velocity.angle() + Z_PI);
    setColour(kRed);
    setSortLayer(SORT_LAYER);
    registerEventHandler(addEventHandler(new zEventHandlerT<cBloodSquirt, zEventUpdate>(this, &cBloodSquirt::onUpdate)));
}

void cBloodSquirt::onUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    setOffset(getOffset().x + dt * velocity.x, getOffset().y + dt * velocity.y);
    // The factor applies once per update whatever the time step, to speed and thickness alike.
    velocity = velocity * SLOW_DOWN;
    life -= dt;
    scale.y *= SLOW_DOWN;
    setScale(scale.x, scale.y);
    if (life <= 0.0f) {
        endLife(*this);
        return;
    }
    // Alpha is life times 510: at life 0.25 it is 127.5, cast to 127.
    setColour(whiteAt(life * 2.0f * kOpaque));
}

cSquished::cSquished() : zRenderableSprite(randomBloodSprite()) {
    setScale(SCALE);
    setSortLayer(SORT_LAYER);
    registerEventHandler(addEventHandler(new zEventHandlerT<cSquished, zEventUpdate>(this, &cSquished::onUpdate)));
}

void cSquished::onUpdate(zEventUpdate* event) {
    life -= event->timeStep;
    if (life <= 0.0f) {
        endLife(*this);
        return;
    }
    // Alpha follows the share of the fade left: at life 10, 10 / 20 * 255 = 127.5, cast to 127.
    if (life < FADE_TIME)
        setColour(whiteAt(life / FADE_TIME * kOpaque));
}
