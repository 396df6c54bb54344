/*
 * Gives a height-simulated object its per-update motion and its landing puff. The constructor
 * registers the update and world-initialise handlers and attaches the dust particle system as a
 * component. onWorldInitialise picks which renderable pair is active and sets the shadow's fixed
 * scale. onUpdate then drifts the object, steps the fall, grows the sprite and offsets the shadow
 * from the new height, and applies the position last. emitDustPuff is not called here; subclasses
 * fire it, for instance from onLanded.
 */
#include "Game/Base/objects/cDepthObject.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gfx2d/zParticleSystem.h"
#include "world2D/zRenderable2.h"
#include "world2D/zRenderableParticleSystem.h"

#include <cmath>

Z_DEFINE_CLASS(cDepthObject, cVorlashObject)
Z_REGISTER_CLASS(cDepthObject, nullptr);

namespace {

constexpr float kPuffTurn = Z_TWO_PI / 10.0f;
const zRGBA kLightStart(255, 255, 255, 128);
const zRGBA kLightEnd(255, 255, 255, 0);
const zRGBA kDarkStart(0, 0, 0, 128);
const zRGBA kDarkEnd(0, 0, 0, 0);
const zVec2f kPuffStartSize(1.5f, 1.5f);
const zVec2f kPuffEndSize(2.0f, 2.0f);
const zVec2f kDarkDrift(0.5f, 0.5f);
constexpr int32_t kLightLayer = 20;
constexpr int32_t kDarkLayer = 54;

} // namespace

cDepthObject::cDepthObject() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cDepthObject, zEventUpdate>(this, &cDepthObject::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cDepthObject, zEventWorldInitialise>(this, &cDepthObject::onWorldInitialise)));
    m_dust = new zRenderableParticleSystem(DUST_PARTICLES);
    m_dust->setSortLayer(DUST_SORT_LAYER);
    addComponent(m_dust);
}

bool cDepthObject::expire() {
    // Answering true makes onUpdate return at once, so a deleted object is not moved that update.
    deleteObject();
    return true;
}

void cDepthObject::onWorldInitialise(zEventWorldInitialise*) {
    // The choice is made once, at world initialisation: a first sprite set later does not switch
    // the pair back.
    if (!sprite)
        useSecondPair = true;
    // The shadow keeps the base scale; only the sprite grows with height each update.
    if (zRenderable2* pairShadow = activeShadow())
        pairShadow->setScale(baseScale, baseScale);
}

void cDepthObject::onUpdate(zEventUpdate* event) {
    // Expiry comes before any movement; an override that answers false lets the rest of the update
    // run.
    if (expireRequested && expire())
        return;
    const float dt = event->timeStep;

    // Drift with drag, from the position before this update.
    const zVec2f acceleration = driftVelocity * -drag;
    // Drift (2,0), drag 0.5, dt 0.1: the acceleration is (-1,0), the object moves 0.2 - 0.005 =
    // 0.195 along x and the velocity becomes 1.9.
    const zVec2f position = getPosition() + driftVelocity * dt + acceleration * (dt * dt * 0.5f);
    driftVelocity = driftVelocity + acceleration * dt;

    zRenderable2* pairSprite = activeSprite();
    zRenderable2* pairShadow = activeShadow();
    // The shadow follows the sprite's rotation, and is marked changed only when the two differ.
    if (pairSprite && pairShadow && pairShadow->getRotation() != pairSprite->getRotation()) {
        pairShadow->setRotation(pairSprite->getRotation());
        pairShadow->markChanged();
    }

    if (falling) {
        // Height 10, speed 0, gravity -9.81, dt 0.1: the height becomes about 9.951 and the speed
        // -0.981.
        height = height + verticalSpeed * dt + gravity * dt * dt * 0.5f;
        verticalSpeed = verticalSpeed + gravity * dt;
        // Landing needs a height strictly below the ground. Clearing falling makes onLanded run
        // once; startFalling arms the next fall.
        if (groundHeight > height) {
            height = groundHeight;
            falling = false;
            onLanded();
        }
    }

    // The height after this update's fall step drives both the scale and the shadow. At height 2,
    // heightSq is 4 and the sprite's scale is 0.00625 + 4 x 0.05 = 0.20625.
    const float heightSq = height * height;
    if (pairSprite) {
        const float scale = baseScale + heightSq * scalePerHeightSq;
        pairSprite->setScale(scale, scale);
    }
    if (pairShadow) {
        zVec2f offset;
        // At height 2 the offset is (40, 120) before turning; turning it by minus the object's
        // angle keeps the shadow pointing the same way in the world while the object rotates.
        zVec2f(shadowFactorX * heightSq, shadowFactorY * heightSq).rotated(-getAngle(), offset);
        if (offset != pairShadow->getOffset()) {
            pairShadow->setOffset(offset.x, offset.y);
            pairShadow->markChanged();
        }
    }
    // An object deleted during onLanded keeps its old transform.
    if (!isDeleted())
        setTransform(position, getAngle());
}

void cDepthObject::emitDustPuff() {
    zParticleSystem& system = *m_dust->getSystem();
    // Without level resources the particles have no sprite.
    zSprite* puff = gLevelResources ? gLevelResources->dustCloudSprite : nullptr;
    // Each pair's angle is a tenth of a turn further round; angle 0 moves the particles along
    // (0,-1).
    for (int32_t i = 0; i < DUST_PUFF_PAIRS; ++i) {
        const float angle = (float)i * kPuffTurn;
        zParticle* light = system.spawnParticle();
        // A pool with no free particle gives none: the whole pair is skipped, or only its dark
        // half.
        if (!light)
            continue;
        light->sprite = puff;
        light->ageRate = 1.0f;
        light->startColour = kLightStart;
        light->endColour = kLightEnd;
        light->startSize = kPuffStartSize;
        light->endSize = kPuffEndSize;
        light->layer = kLightLayer;
        light->rotation = angle;
        light->velocity = zVec2f(std::sin(angle), -std::cos(angle));
        light->drag = 0.0f;
        light->start(0);
        zParticle* dark = system.spawnParticle();
        if (!dark)
            continue;
        // The dark particle starts as a copy of the light one. It then drifts by an extra (0.5,
        // 0.5), fades from half-opaque black, and is drawn on layer 54 instead of 20.
        dark->copySettings(*light);
        dark->velocity = light->velocity + kDarkDrift;
        dark->startColour = kDarkStart;
        dark->endColour = kDarkEnd;
        dark->layer = kDarkLayer;
        dark->start(0);
    }
}
